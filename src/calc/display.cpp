#include "calc/display.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

#include "calc/box_shadow.h"
#include "calc/device_pixels.h"
#include "calc/metrics.h"
#include "calc/text_line.h"
#include "calc/zoom.h"

using namespace metrics::display;

namespace {

// How far, in design pixels, a line's glyphs may reach past its box (accents, a shrunk line's
// rounding): a repaint of a line takes in this much around it.
constexpr qreal kGlyphOverhang = 3;

// One line of the panel: its text, unchanged, and its font size.
struct Line {
    QString text;
    int fontSize;
};

// Lays one line out in `box`: natural size if it fits, else shrunk uniformly to the box's width;
// flush right and centred vertically either way. Text lines are 1.0 times the font size high.
DisplayPanel::LineLayout layoutLine(const Line& line, const QFont& font, const QRectF& box) {
    const qreal naturalWidth =
        saneTextWidth(QFontMetricsF(font).horizontalAdvance(line.text), line.text.size(), line.fontSize);
    const qreal fit = naturalWidth > box.width() ? box.width() / naturalWidth : 1.0;
    const QSizeF size(naturalWidth * fit, line.fontSize * fit);
    const QRectF textRect(QPointF(box.right() - size.width(), box.center().y() - size.height() / 2), size);
    return {line.text, line.fontSize, box, textRect, fit};
}

// Reads the panel as read-only text: its lines top first, one per line, empty ones kept so that a
// screen reader's line numbers match the panel's. Its name and value are the bottom line. (Qt's UI
// Automation bridge gives static text no value, hence text rather than static text.)
class DisplayAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit DisplayAccessible(DisplayPanel* display)
        : QAccessibleWidget(display, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        state.multiLine = true;
        return state;
    }

    QString text(QAccessible::Text kind) const override {
        const QStringList lines = display()->lines();
        const QString bottom = lines.isEmpty() ? QString() : lines.back();
        switch (kind) {
            case QAccessible::Name:
                if (!display()->accessibleName().isEmpty()) return display()->accessibleName();
                return bottom;
            case QAccessible::Value:
                return bottom;
            case QAccessible::Description:
                return allText();
            default:
                return QAccessibleWidget::text(kind);
        }
    }

    // The text interface. Nothing is selectable and there is no caret.
    QString text(int startOffset, int endOffset) const override {
        const QString all = allText();
        const qsizetype start = std::clamp<qsizetype>(startOffset, 0, all.size());
        const qsizetype end = std::clamp<qsizetype>(endOffset, start, all.size());
        return all.mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(allText().size()); }
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = std::max(characterCount(), offset);
        return {};
    }
    // A character's rectangle is its whole line's, on the screen.
    QRect characterRect(int offset) const override {
        const std::vector<DisplayPanel::LineLayout> layouts = display()->lineLayouts();
        int lineStart = 0;
        for (const DisplayPanel::LineLayout& line : layouts) {
            const int lineEnd = lineStart + static_cast<int>(line.text.size());
            if (offset >= lineStart && offset <= lineEnd) return onScreen(line.textRect);
            lineStart = lineEnd + 1;
        }
        return {};
    }
    int offsetAtPoint(const QPoint& point) const override {
        int lineStart = 0;
        for (const DisplayPanel::LineLayout& line : display()->lineLayouts()) {
            if (onScreen(line.box).contains(point)) return lineStart;
            lineStart += static_cast<int>(line.text.size()) + 1;
        }
        return -1;
    }

private:
    const DisplayPanel* display() const { return static_cast<const DisplayPanel*>(widget()); }
    QString allText() const { return display()->lines().join(QLatin1Char('\n')); }
    // A rectangle in design units, as it lies on the screen.
    QRect onScreen(const QRectF& design) const {
        const qreal zoom = display()->zoom();
        const QRect local = QRectF(design.topLeft() * zoom, design.size() * zoom).toAlignedRect();
        return {display()->mapToGlobal(local.topLeft()), local.size()};
    }
};

QAccessibleInterface* displayAccessibleFactory(const QString& className, QObject* object) {
    if (className != QLatin1String(DisplayPanel::staticMetaObject.className())) return nullptr;
    auto* display = qobject_cast<DisplayPanel*>(object);
    return display ? new DisplayAccessible(display) : nullptr;
}

}  // namespace

DisplayPanel::DisplayPanel(QWidget* parent, ScreenReaderBridge bridge) : QWidget(parent), _bridge(bridge) {
    // Qt keeps one copy of a factory, and forgets it with the application.
    QAccessible::installFactory(displayAccessibleFactory);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    _updateFonts();
}

void DisplayPanel::setLines(const std::vector<std::string>& lines) {
    QStringList next;
    next.reserve(static_cast<qsizetype>(lines.size()));
    for (const std::string& line : lines) {
        next.append(QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
    }
    if (next == _lines) {
        update();
        return;
    }
    const bool countChanged = next.size() != _lines.size();
    const QStringList oldLines = std::exchange(_lines, std::move(next));
    if (countChanged) {
        updateGeometry();
        update();
    } else {
        _updateChangedLines(oldLines);
    }

    _announceChange(oldLines);
}

// With the count unchanged every line keeps its box: only the boxes of lines whose text changed
// are painted again (a digit typed changes the bottom line alone). A glyph may reach a little past
// its box, so the area takes in a margin of the lines around it.
void DisplayPanel::_updateChangedLines(const QStringList& oldLines) {
    QRectF changed;
    const std::vector<LineBox> boxes = _lineBoxes();
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (_lines[static_cast<qsizetype>(i)] != oldLines[static_cast<qsizetype>(i)]) changed |= boxes[i].box;
    }
    if (changed.isEmpty()) return;
    const QRectF margin = changed.adjusted(-kGlyphOverhang, -kGlyphOverhang, kGlyphOverhang, kGlyphOverhang);
    update(zoomed(margin, _zoom).toAlignedRect());
}

void DisplayPanel::_announceChange(const QStringList& oldLines) {
    const QString bottom = _lines.isEmpty() ? QString() : _lines.back();
    const bool bottomChanged = bottom != (oldLines.isEmpty() ? QString() : oldLines.back());
    if (QAccessible::isActive()) {
        // A screen reader's review of the panel reads the new text at once.
        QAccessibleTextUpdateEvent textChanged(this, 0, oldLines.join(QLatin1Char('\n')),
                                               _lines.join(QLatin1Char('\n')));
        QAccessible::updateAccessibility(&textChanged);
        QAccessibleEvent linesChanged(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&linesChanged);
        if (bottomChanged) {
            QAccessibleEvent nameChanged(this, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&nameChanged);
            if (_bridge == ScreenReaderBridge::UiAutomation) {
                QAccessibleValueChangeEvent valueChanged(this, bottom);
                QAccessible::updateAccessibility(&valueChanged);
            }
        }
    }
    // Spoken whatever has focus; the announcer does nothing while no screen reader listens.
    if (bottomChanged && _announcer) _announcer(*this, bottom);
}

int DisplayPanel::_panelHeight() const {
    qreal content = 0;
    for (qsizetype i = 0; i < _lines.size(); ++i) {
        content += kLineBoxFactor * (i + 1 == _lines.size() ? kLargeFontSize : kSmallFontSize);
    }
    // Rounded up to a whole pixel so the frame's edges stay on the pixel grid.
    return static_cast<int>(std::ceil(2 * (kBorderWidth + kPaddingY) + content - 1e-9));
}

void DisplayPanel::setZoom(qreal zoom) {
    if (zoom == _zoom) return;
    _zoom = zoom;
    updateGeometry();
    update();
}

int DisplayPanel::naturalHeight() const {
    return _panelHeight() + 2 * kOuterMargin;
}

QSize DisplayPanel::sizeHint() const {
    const int width = kNominalTextWidth + 2 * (kOuterMargin + kBorderWidth + kPaddingX);
    return zoomed(QSizeF(width, naturalHeight()), _zoom);
}

QSize DisplayPanel::minimumSizeHint() const {
    return {zoomed(2 * (kOuterMargin + kBorderWidth + kPaddingX), _zoom), sizeHint().height()};
}

QRectF DisplayPanel::_designPanel() const {
    // Snapped to whole device pixels as painted, the zoom included.
    return snappedToDevicePixels(kOuterMargin, kOuterMargin,
                                 std::max<qreal>(width() / _zoom - kOuterMargin, kOuterMargin),
                                 kOuterMargin + _panelHeight(), devicePixelRatioF() * _zoom);
}

QRectF DisplayPanel::panelRect() const {
    return zoomed(_designPanel(), _zoom);
}

std::vector<DisplayPanel::LineBox> DisplayPanel::_lineBoxes() const {
    std::vector<LineBox> boxes;
    boxes.reserve(static_cast<std::size_t>(_lines.size()));
    const QRectF inner = _designPanel().adjusted(kBorderWidth + kPaddingX, kBorderWidth + kPaddingY,
                                                 -(kBorderWidth + kPaddingX), 0);
    qreal top = inner.top();
    for (qsizetype i = 0; i < _lines.size(); ++i) {
        const int fontSize = i + 1 == _lines.size() ? kLargeFontSize : kSmallFontSize;
        const QRectF box(inner.left(), top, std::max<qreal>(inner.width(), 0), kLineBoxFactor * fontSize);
        boxes.push_back({box, fontSize});
        top = box.bottom();
    }
    return boxes;
}

std::vector<DisplayPanel::LineLayout> DisplayPanel::lineLayouts() const {
    std::vector<LineLayout> layouts;
    const std::vector<LineBox> boxes = _lineBoxes();
    layouts.reserve(boxes.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const auto& [box, fontSize] = boxes[i];
        layouts.push_back(
            layoutLine(Line{_lines[static_cast<qsizetype>(i)], fontSize}, _fontFor(fontSize), box));
    }
    return layouts;
}

void DisplayPanel::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRectF panel = _designPanel();
    const qreal innerRadius = kCornerRadius - kBorderWidth;
    const QRectF fill = panel.adjusted(kBorderWidth, kBorderWidth, -kBorderWidth, -kBorderWidth);
    // Where the fill's colour covers every pixel, whatever lies beneath: inside it, between its
    // rounded corners, a pixel clear of its edges. A repaint within it (a changed line) paints the
    // colour alone beneath the text, the same pixels as the whole panel painted again, for a
    // fraction of the work. The colour goes a pixel past the repainted area, which is cut to it,
    // so that no device pixel of it is left out at a fractional pixel ratio.
    const QRectF opaqueBand = zoomed(fill.adjusted(innerRadius, 0, -innerRadius, 0), _zoom);
    const QRect opaque(QPoint(static_cast<int>(std::ceil(opaqueBand.left())) + 1,
                              static_cast<int>(std::ceil(opaqueBand.top())) + 1),
                       QPoint(static_cast<int>(std::floor(opaqueBand.right())) - 2,
                              static_cast<int>(std::floor(opaqueBand.bottom())) - 2));
    const QRect repaint = event->rect().adjusted(-1, -1, 1, 1);
    const bool insideFill = opaque.contains(repaint);
    if (insideFill) painter.fillRect(repaint, kFillColor);

    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    applyZoom(painter, _zoom);
    if (!insideFill) {
        paintBoxShadow(painter, panel, kCornerRadius, kShadow, _zoom);
        painter.setPen(Qt::NoPen);
        painter.setBrush(kBorderColor);
        painter.drawRoundedRect(panel, kCornerRadius, kCornerRadius);
        painter.setBrush(kFillColor);
        painter.drawRoundedRect(fill, innerRadius, innerRadius);
    }

    painter.setPen(kTextColor);
    const std::vector<LineBox> boxes = _lineBoxes();
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const auto& [box, fontSize] = boxes[i];
        const QString& text = _lines[static_cast<qsizetype>(i)];
        // An empty line loads no font (at start only the large one is needed), and a line outside
        // the repaint is not even measured.
        if (text.isEmpty()) continue;
        const QRectF reach = box.adjusted(-kGlyphOverhang, -kGlyphOverhang, kGlyphOverhang, kGlyphOverhang);
        if (!QRectF(repaint).intersects(zoomed(reach, _zoom))) continue;
        const QFont& font = _fontFor(fontSize);
        const LineLayout line = layoutLine(Line{text, fontSize}, font, box);
        painter.save();
        painter.translate(line.textRect.topLeft());
        painter.scale(line.fit, line.fit);
        painter.setFont(font);
        painter.drawText(QPointF(0, baselineInLine(font, line.fontPixelSize)), line.text);
        painter.restore();
    }
}

void DisplayPanel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) _updateFonts();
    QWidget::changeEvent(event);
}

void DisplayPanel::_updateFonts() {
    auto styled = [this](int pixelSize) {
        QFont font = this->font();  // the application's text style for everything not set here
        font.setPixelSize(pixelSize);
        font.setWeight(QFont::Medium);
        font.setLetterSpacing(QFont::AbsoluteSpacing, kLetterSpacing);
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
        font.setFeature("tnum", 1);  // tabular figures, so stacked numbers line up digit by digit
#endif
        return font;
    };
    _smallFont = styled(kSmallFontSize);
    _largeFont = styled(kLargeFontSize);
}

const QFont& DisplayPanel::_fontFor(int pixelSize) const {
    return pixelSize == kLargeFontSize ? _largeFont : _smallFont;
}
