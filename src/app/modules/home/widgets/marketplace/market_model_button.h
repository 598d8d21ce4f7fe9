#pragma once

#include "app/modules/home/widgets/marketplace/market_card_look.h"

#include <QPixmap>
#include <QPushButton>

namespace tavrin {

// A hidden button that stands model for painted ones: the style draws it,
// with the style sheet of the widget that holds it, in the state of the
// painted button, so a painted button looks as a real one would.
class MarketModelButton : public QPushButton {
public:
    using QPushButton::QPushButton;

    // Its picture at its size in that state, for the device pixel ratio.
    QPixmap picture(MarketCardPartState state, qreal ratio) const;
};

} // namespace tavrin
