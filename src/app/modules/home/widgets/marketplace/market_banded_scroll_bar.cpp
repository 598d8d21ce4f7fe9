#include "app/modules/home/widgets/marketplace/market_banded_scroll_bar.h"

#include <QCursor>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionSlider>

#include <cmath>

namespace tavrin {

void MarketBandedScrollBar::paintEvent(QPaintEvent *event)
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_All;
    // The pressed or hovered part lit, as the bar's own paint lights it.
    if (isSliderDown()) {
        option.activeSubControls = QStyle::SC_ScrollBarSlider;
        option.state |= QStyle::State_Sunken;
    } else if (underMouse()) {
        option.activeSubControls = style()->hitTestComplexControl(QStyle::CC_ScrollBar, &option, mapFromGlobal(QCursor::pos()), this);
    }
    QPainter painter(this);
    // Fewer than the 96 spans the rasteriser keeps on its own thread.
    const int band = std::max(1, int(std::floor(64 / devicePixelRatioF())));
    const QRect exposed = event->rect();
    for (int top = exposed.top(); top <= exposed.bottom(); top += band) {
        painter.save();
        painter.setClipRect(QRect(exposed.left(), top, exposed.width(), std::min(band, exposed.bottom() + 1 - top)));
        style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, this);
        painter.restore();
    }
}

} // namespace tavrin
