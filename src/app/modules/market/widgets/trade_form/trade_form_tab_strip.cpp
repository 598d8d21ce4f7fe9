/*
 * Draws a rounded indicator beneath two tab buttons and slides it between them. select() updates
 * the buttons at once and moves position_ through slide_, whose steps request repaints;
 * paintEvent() blends the two tabs' geometry and looks by position_. For a replaced strip,
 * select() comes first and slideInFrom() second, before showing.
 */
#include "app/modules/market/widgets/trade_form/trade_form_tab_strip.h"

#include <QHBoxLayout>
#include <QPainter>

#include <utility>

namespace tavrin {

TradeFormTabStrip::TradeFormTabStrip(TradeFormChoiceButton *first, TradeFormChoiceButton *second, QWidget *parent)
    : QWidget(parent), tabs_{first, second}
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    for (TradeFormChoiceButton *tab : tabs_) {
        tab->setParent(this);
        row->addWidget(tab);
    }
    slide_.onStep([this](double value) {
        position_ = value;
        update();
    });
}

void TradeFormTabStrip::select(int index, const std::array<TradeFormChoiceLook, 2> &indicator)
{
    for (int i = 0; i < 2; ++i)
        tabs_[size_t(i)]->setChosen(i == index);
    if (indicator != indicator_) {
        indicator_ = indicator;
        update();
    }
    // Selecting the same tab again may change the colours above but leaves a running slide alone.
    if (index == selected_)
        return;
    selected_ = index;
    // Stopped before the visibility test, so a leftover step cannot overwrite the position set for
    // a hidden strip.
    slide_.stop();
    slideOnShow_ = false;
    // A change made before the strip is on screen has nothing to slide from.
    if (!isVisible()) {
        position_ = index;
        return;
    }
    // Starts from where the indicator is drawn: a slide reversed at 0.4 goes back from 0.4 without
    // a jump.
    slide_.start(position_, double(index));
}

void TradeFormTabStrip::slideInFrom(int index)
{
    if (isVisible() || index == selected_)
        return;
    position_ = index;
    slideOnShow_ = true;
}

void TradeFormTabStrip::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Clearing the flag here makes the slide play once, not at every later show.
    if (!std::exchange(slideOnShow_, false))
        return;
    slide_.start(position_, double(selected_));
}

void TradeFormTabStrip::paintEvent(QPaintEvent *)
{
    const QRectF from = tabs_[0]->geometry();
    const QRectF to = tabs_[1]->geometry();
    const double t = position_;
    const QRectF under(from.left() + (to.left() - from.left()) * t, from.top() + (to.top() - from.top()) * t,
                       from.width() + (to.width() - from.width()) * t, from.height() + (to.height() - from.height()) * t);
    const TradeFormChoiceLook look = TradeFormChoiceLook::between(indicator_[0], indicator_[1], t);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(look.border, 1));
    painter.setBrush(look.fill);
    // Half a pixel inward keeps the 1-pixel border, centred on its path, inside the tab's
    // rectangle.
    const QRectF box = under.adjusted(0.5, 0.5, -0.5, -0.5);
    painter.drawRoundedRect(box, 10, 10);
}

} // namespace tavrin
