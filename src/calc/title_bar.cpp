/*
 * Lays the title and the two buttons out in a row and rescales that row. setZoom() works from the
 * design widths kept in _gaps rather than from the current sizes, so rounding does not build up
 * over repeated changes.
 */
#include "calc/title_bar.h"

#include <QBoxLayout>
#include <QtMath>

#include "calc/metrics.h"
#include "calc/title_text.h"
#include "calc/window_button.h"
#include "calc/zoom.h"

using namespace metrics::title;

TitleBar::TitleBar(WindowButton* minimize, WindowButton* close)
    : _title(new TitleText), _buttons{minimize, close}, _layout(new QHBoxLayout(this)) {
    _title->setObjectName(QStringLiteral("title"));
    _layout->setContentsMargins(kMargin, kMargin, kMargin, 0);
    _layout->setSpacing(0);
    _addGap(kSmallGap);
    // Takes all spare width, which pushes what follows to the right.
    _layout->addStretch(1);
    _layout->addWidget(_title, 0, Qt::AlignVCenter);
    _addGap(kSmallGap);
    _layout->addWidget(minimize, 0, Qt::AlignVCenter);
    _addGap(kNarrowGap);
    _layout->addWidget(close, 0, Qt::AlignVCenter);
}

void TitleBar::setZoom(qreal zoom) {
    const int margin = zoomed(kMargin, zoom);
    _layout->setContentsMargins(margin, margin, margin, 0);
    for (auto& [gap, width] : _gaps) gap->changeSize(zoomed(width, zoom), 0, QSizePolicy::Fixed);
    _title->setZoom(zoom);
    for (WindowButton* button : _buttons) button->setZoom(zoom);
    // A layout does not notice changeSize() on its spacers: without this the old gap widths would
    // stay in use.
    _layout->invalidate();
}

void TitleBar::_addGap(int width) {
    auto* gap = new QSpacerItem(width, 0, QSizePolicy::Fixed);
    _layout->addSpacerItem(gap);
    _gaps.emplace_back(gap, width);
}
