#pragma once

#include <QMarginsF>
#include <QRectF>

class QPainter;

namespace tavrin {

// The soft shadow under a card of the detail page. It is drawn into the
// panel's cached card picture, before the card's surface; the card's own
// area is left clear, because a see-through card would let a shadow under
// it show through.
namespace detail_card_shadow {

// The room a card leaves inside its view for the shadow around it.
inline QMarginsF room() { return QMarginsF(4, 2, 4, 8); }

// Paints the shadow of a card filling `card` on a picture that holds
// nothing yet; `deep` gives the darker, wider shadow of a highlighted card.
void paint(QPainter &painter, const QRectF &card, double radius, bool deep, bool dark);

} // namespace detail_card_shadow

} // namespace tavrin
