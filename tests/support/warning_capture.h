#pragma once

// Collects the warnings Qt logs while it is alive, instead of printing them. Captures nest: the
// newest one collects.

#include <QString>
#include <QStringList>
#include <QtGlobal>

class WarningCapture {
public:
    WarningCapture() : _outer(_current), _previousHandler(qInstallMessageHandler(&WarningCapture::record)) {
        _current = this;
    }
    ~WarningCapture() {
        _current = _outer;
        qInstallMessageHandler(_previousHandler);
    }
    WarningCapture(const WarningCapture&) = delete;
    WarningCapture& operator=(const WarningCapture&) = delete;

    const QStringList& warnings() const { return _warnings; }

private:
    static void record(QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtWarningMsg && _current) _current->_warnings.append(message);
    }

    static inline WarningCapture* _current = nullptr;
    WarningCapture* _outer;
    QtMessageHandler _previousHandler;
    QStringList _warnings;
};
