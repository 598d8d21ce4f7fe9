#pragma once

#include <QMargins>
#include <QPixmap>
#include <QRectF>
#include <QSize>

class QPainter;

namespace tavrin {

// The soft shadow under a card of the detail page. The painted panels
// repaint on every quote, so the blur is rendered once per card size and
// look and then only copied; the card's own area is left clear, because a
// tinted card would let a shadow under it show through.
class DetailCardShadow {
public:
    // The room a card leaves inside its view for the shadow around it.
    static QMarginsF room() { return QMarginsF(4, 2, 4, 8); }

    // Paints the shadow of a card filling `card`; `deep` gives the darker,
    // wider shadow of a highlighted card.
    void paint(QPainter &painter, const QRectF &card, double radius, bool deep, bool dark, double pixelRatio);

private:
    struct Key {
        QSize size;
        bool deep = false;
        bool dark = false;
        double pixelRatio = 0;
        friend bool operator==(const Key &, const Key &) = default;
    };

    Key key_;
    QPixmap pixmap_;
};

} // namespace tavrin
