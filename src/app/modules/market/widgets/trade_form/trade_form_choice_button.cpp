#include "app/modules/market/widgets/trade_form/trade_form_choice_button.h"

#include "app/modules/market/view_models/clock_transition.h"

#include <QPainter>

namespace tavrin {

TradeFormChoiceLook TradeFormChoiceLook::between(const TradeFormChoiceLook &from, const TradeFormChoiceLook &to,
                                                 double t)
{
    return {*mixColors(from.fill, to.fill, t), *mixColors(from.text, to.text, t),
            *mixColors(from.border, to.border, t)};
}

TradeFormChoiceButton::TradeFormChoiceButton(const QString &text, QWidget *parent) : QPushButton(text, parent)
{
    // It paints itself, and its height is its own: the theme's button
    // sheet sets a minimum height that would win over a fixed one.
    setFlat(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    ease_.onStep([this](double value) {
        level_ = value;
        update();
    });
}

QSize TradeFormChoiceButton::sizeHint() const
{
    return QSize(QPushButton::sizeHint().width(), choiceHeight);
}

void TradeFormChoiceButton::setLooks(const TradeFormChoiceLook &idle, const TradeFormChoiceLook &chosen)
{
    // The form refreshes its sections on every quote: an unchanged look
    // costs no repaint.
    if (idle == idle_ && chosen == chosenLook_)
        return;
    idle_ = idle;
    chosenLook_ = chosen;
    update();
}

void TradeFormChoiceButton::setChosen(bool chosen)
{
    if (chosen == chosen_)
        return;
    chosen_ = chosen;
    const double target = chosen ? 1 : 0;
    ease_.stop();
    // A change made before the button is on screen has nothing to ease from.
    if (!isVisible()) {
        level_ = target;
        update();
        return;
    }
    ease_.start(level_, target);
}

void TradeFormChoiceButton::paintEvent(QPaintEvent *)
{
    const TradeFormChoiceLook look = TradeFormChoiceLook::between(idle_, chosenLook_, level_);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(look.border.alpha() > 0 ? QPen(look.border, 1) : QPen(Qt::NoPen));
    painter.setBrush(look.fill);
    painter.drawRoundedRect(box, 10, 10);
    QFont label = font();
    label.setWeight(QFont::DemiBold);
    label.setPixelSize(14);
    painter.setFont(label);
    painter.setPen(look.text);
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine,
                     painter.fontMetrics().elidedText(text(), Qt::ElideRight, width() - 12));
}

} // namespace tavrin
