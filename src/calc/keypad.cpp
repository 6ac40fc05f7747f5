#include "calc/keypad.h"

#include <QResizeEvent>

#include <cmath>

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

QSize Keypad::sizeHint() const {
    constexpr int kNominalRowWidth = 336;  // 84 per key in the four-key rows
    return {kNominalRowWidth + 2 * kMarginX, static_cast<int>(kKeyRows.size()) * KeyWidget::kSlotHeight};
}

QSize Keypad::minimumSizeHint() const {
    return {2 * kMarginX, sizeHint().height()};
}

void Keypad::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    _placeKeys();
}

void Keypad::_placeKeys() {
    const int rowWidth = width() - 2 * kMarginX;
    std::size_t index = 0;
    int top = 0;
    for (const KeyRow row : kKeyRows) {
        for (const Slot& slot : slotsFor(row, rowWidth)) {
            _keys[index++]->setGeometry(kMarginX + slot.left, top, slot.width, KeyWidget::kSlotHeight);
        }
        top += KeyWidget::kSlotHeight;
    }
}
