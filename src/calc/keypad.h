#pragma once

// The keypad: one KeyWidget per entry of the key table, six rows, every key sharing one callback.

#include <QWidget>

#include <vector>

#include "calc/key.h"
#include "calc/key_widget.h"
#include "calc/metrics.h"

class Keypad : public QWidget {
public:
    // One slot of a row: left edge and width, in pixels from the row's left edge.
    struct Slot {
        int left;
        int width;
    };

    explicit Keypad(KeyWidget::OnKey onKey, QWidget* parent = nullptr);

    // Lays the keys out and draws them `zoom` times their design size.
    void setZoom(qreal zoom);

    // Splits a row `width` pixels wide by flex: every key gets flex times one whole-pixel unit,
    // so a flex-2 slot is always exactly twice a flex-1 slot; the pixels left over (fewer than
    // the row's total flex) widen the gaps between slots, so every row spans the whole width.
    static std::vector<Slot> slotsFor(KeyRow row, int width);

    // The height of all rows at zoom 1.
    static int naturalHeight() { return static_cast<int>(kKeyRows.size()) * metrics::key::kSlotHeight; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void _placeKeys();

    std::vector<KeyWidget*> _keys;
    qreal _zoom = 1.0;
};
