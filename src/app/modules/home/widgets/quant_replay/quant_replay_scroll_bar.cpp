#include "app/modules/home/widgets/quant_replay/quant_replay_scroll_bar.h"

#include <QStyle>
#include <QStyleOptionSlider>

namespace tavrin {

QuantReplayScrollBar::QuantReplayScrollBar(Qt::Orientation orientation, QWidget *parent)
    : QScrollBar(orientation, parent)
{
}

QuantReplayScrollBar::Look QuantReplayScrollBar::look() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    return {style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this),
            minimum() < maximum()};
}

void QuantReplayScrollBar::sliderChange(SliderChange change)
{
    const Look now = look();
    // A new orientation, or a handle that moved or changed size, is
    // painted; a range or value that leaves it where it was is not.
    if (change == SliderOrientationChange || now != shown_ || !isVisible()) {
        shown_ = now;
        QScrollBar::sliderChange(change);
    }
}

} // namespace tavrin
