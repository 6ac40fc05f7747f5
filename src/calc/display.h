#pragma once

// The calculator's display: its lines, one below the other, right-aligned on a green-grey
// LCD-style panel. The last line is drawn large; a line too wide for the panel is shrunk to fit.
// Screen readers read it by its bottom line, and hear that line change.
// (Not named plain "Display": Qt on X11 declares a global type of that name.)

#include <QFont>
#include <QStringList>
#include <QWidget>

#include <string>
#include <vector>

class DisplayPanel : public QWidget {
    Q_OBJECT

public:
    // Where one line is drawn: its box, and the rectangle its text covers after fitting.
    struct LineLayout {
        QString text;
        int fontPixelSize = 0;
        QRectF box;
        QRectF textRect;
        qreal scale = 1.0;  // 1 at natural size, below 1 when shrunk to the box's width
    };

    // The bridges between Qt and screen readers pass on different events. Qt's Windows UI
    // Automation bridge passes on a name change only for combo boxes, and offers no value for
    // static text; it does pass on a value change that carries text. AT-SPI passes on the name
    // change, and warns of a value change from an element without a numeric value interface.
    enum class ScreenReaderBridge { UiAutomation, AtSpi };
#ifdef Q_OS_WIN
    static constexpr ScreenReaderBridge kPlatformBridge = ScreenReaderBridge::UiAutomation;
#else
    static constexpr ScreenReaderBridge kPlatformBridge = ScreenReaderBridge::AtSpi;
#endif

    explicit DisplayPanel(QWidget* parent = nullptr, ScreenReaderBridge bridge = kPlatformBridge);
    ScreenReaderBridge screenReaderBridge() const {
        return _bridge;
    }

    // Shows these lines, top first (UTF-8). Repaints; the height changes only with their count.
    void setLines(const std::vector<std::string>& lines);
    QStringList lines() const {
        return _lines;
    }

    // Draws the panel `zoom` times its design size (1 at natural size, below 1 on a short screen).
    void setZoom(qreal zoom);
    // The height at zoom 1 for the lines shown.
    int naturalHeight() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The panel's rounded rectangle, in the widget's coordinates.
    QRectF panelRect() const;
    // The lines as they are painted at the current size, in design units (the widget's
    // coordinates divided by the zoom).
    std::vector<LineLayout> lineLayouts() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Tells screen readers that the lines changed, and the bottom line if it differs from `oldBottom`.
    void _announceChange(const QString& oldBottom);
    void _updateFonts();
    const QFont& _fontFor(int pixelSize) const;
    int _panelHeight() const;
    // The panel's rectangle as painted, before the zoom.
    QRectF _designPanel() const;

    QStringList _lines;
    QFont _smallFont;
    QFont _largeFont;
    qreal _zoom = 1.0;
    ScreenReaderBridge _bridge;
};
