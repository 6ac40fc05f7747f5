#include "calc/keypad.h"

#include <QResizeEvent>

#include <cmath>

#include "calc/zoom.h"

using metrics::keypad::kMarginX;

Keypad::Keypad(KeyWidget::OnKey onKey, QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    for (const KeyRow row : kKeyRows) {
        for (const CalculatorKey& key : row) _keys.push_back(new KeyWidget(key, onKey, this));
    }
    _placeKeys();
}

std::vector<Keypad::Slot> Keypad::slotsFor(KeyRow row, int width) {
    std::vector<Slot> spans;
    spans.reserve(row.size());
    const int flex = totalFlex(row);
    if (flex <= 0) return spans;
    width = std::max(width, 0);
    const int unit = width / flex;
    const int leftover = width - unit * flex;
    const int gaps = static_cast<int>(row.size()) - 1;
    // The spare pixels go between the slots, spread evenly and symmetrically, so the outer keys
    // line up with the full-width rows; a single-key row is centred instead.
    const auto spareBefore = [&](int gap) {  // spare pixels in the gaps before slot `gap`
        return gaps == 0 ? leftover / 2 : static_cast<int>(std::lround(double(gap) * leftover / gaps));
    };
    int left = 0;
    int index = 0;
    for (const CalculatorKey& key : row) {
        spans.push_back({left + spareBefore(index), unit * key.flex});
        left += unit * key.flex;
        ++index;
    }
    return spans;
}

void Keypad::setZoom(qreal zoom) {
    if (zoom == _zoom) return;
    _zoom = zoom;
    for (KeyWidget* key : _keys) key->setZoom(zoom);
    updateGeometry();
    _placeKeys();
}

QSize Keypad::sizeHint() const {
    return zoomed(QSizeF(metrics::keypad::kNominalRowWidth + 2 * kMarginX, naturalHeight()), _zoom);
}

QSize Keypad::minimumSizeHint() const {
    return {zoomed(2 * kMarginX, _zoom), sizeHint().height()};
}

void Keypad::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    _placeKeys();
}

// The rows are split in whole pixels of the widget, as at full size, so that every key of a row
// stays exactly as wide as its flex says; margins and row heights are zoomed.
void Keypad::_placeKeys() {
    const int margin = zoomed(kMarginX, _zoom);
    const int rowWidth = width() - 2 * margin;
    std::size_t index = 0;
    int top = 0;
    for (const KeyRow row : kKeyRows) {
        const int bottom = top + metrics::key::kSlotHeight;
        for (const Slot& slot : slotsFor(row, rowWidth)) {
            _keys[index++]->setGeometry(margin + slot.left, zoomed(top, _zoom), slot.width,
                                        zoomed(bottom, _zoom) - zoomed(top, _zoom));
        }
        top = bottom;
    }
}
