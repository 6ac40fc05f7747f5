#pragma once

// The calculator's display: its lines, one below the other, right-aligned on a green-grey
// LCD-style panel. The last line is drawn large; a line too wide for the panel is shrunk to fit.
// Screen readers read it as text, a line for each line shown, and hear each new bottom line.
// (Not named plain "Display": Qt on X11 declares a global type of that name.)

#include <QFont>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "calc/screen_reader.h"

class DisplayPanel : public QWidget {
    Q_OBJECT

public:
    // Where one line is drawn: its box, and the rectangle its text covers after fitting.
    struct LineLayout {
        QString text;
        int fontPixelSize = 0;
        QRectF box;
        QRectF textRect;
        qreal fit = 1.0;  // 1 at natural size, below 1 when shrunk to the box's width
    };

    using ScreenReaderBridge = screen_reader::Bridge;
    // Speaks a new bottom line to screen readers (screen_reader::announce by default).
    using Announcer = std::function<void(QWidget& source, const QString& text)>;

    explicit DisplayPanel(QWidget* parent = nullptr,
                          ScreenReaderBridge bridge = screen_reader::platformBridge());
    ScreenReaderBridge screenReaderBridge() const { return _bridge; }
    void setAnnouncer(Announcer announcer) { _announcer = std::move(announcer); }

    // Shows these lines, top first (UTF-8). Repaints; the height changes only with their count.
    void setLines(const std::vector<std::string>& lines);
    QStringList lines() const { return _lines; }

    // Draws the panel `zoom` times its design size (1 at natural size, below 1 on a short screen).
    void setZoom(qreal zoom);
    qreal zoom() const { return _zoom; }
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
    // Tells screen readers that the lines changed from `oldLines`, and speaks the bottom line if
    // it changed.
    void _announceChange(const QStringList& oldLines);
    // Repaints the lines that differ from `oldLines`, as many as the lines shown.
    void _updateChangedLines(const QStringList& oldLines);
    void _updateFonts();
    const QFont& _fontFor(int pixelSize) const;
    int _panelHeight() const;
    // The panel's rectangle as painted, before the zoom.
    QRectF _designPanel() const;
    // A line's box and font size, in design units: they follow from the number of lines and the
    // size alone, so no text is measured for them.
    struct LineBox {
        QRectF box;
        int fontPixelSize = 0;
    };
    std::vector<LineBox> _lineBoxes() const;

    QStringList _lines;
    QFont _smallFont;
    QFont _largeFont;
    qreal _zoom = 1.0;
    ScreenReaderBridge _bridge;
    Announcer _announcer = screen_reader::announce;
};
