/*
 * Has the widget's style draw a push button into a transparent pixmap, with hover, press and focus
 * taken from the caller's state instead of the hidden button's own.
 */
#include "app/modules/home/widgets/marketplace/market_model_button.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace tavrin {

QPixmap MarketModelButton::picture(MarketCardPartState state, qreal ratio) const
{
    // The pixmap is sized in device pixels, so a 60 by 28 button at ratio 1.5 gets 90 by 42; with
    // the ratio set on it, the drawing below stays in logical pixels.
    QPixmap made(size() * ratio);
    made.setDevicePixelRatio(ratio);
    made.fill(Qt::transparent);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.rect = QRect(QPoint(), size());
    option.state.setFlag(QStyle::State_MouseOver, state.hovered);
    option.state.setFlag(QStyle::State_Sunken, state.pressed);
    option.state.setFlag(QStyle::State_Raised, !state.pressed && !isFlat());
    option.state.setFlag(QStyle::State_HasFocus, state.focused);
    QPainter face(&made);
    // As a widget's own painter starts.
    face.setFont(font());
    face.setPen(palette().color(foregroundRole()));
    face.setBrush(palette().brush(backgroundRole()));
    style()->drawControl(QStyle::CE_PushButton, &option, &face, this);
    return made;
}

} // namespace tavrin
