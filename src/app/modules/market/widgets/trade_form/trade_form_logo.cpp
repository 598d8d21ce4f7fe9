/*
 * Paints the instrument's logo, or a tinted tile with a letter when no logo could be drawn.
 * setContent() stores what to show and asks for a repaint; paintEvent() decides between the two
 * each time.
 */
#include "app/modules/market/widgets/trade_form/trade_form_logo.h"

#include <QPainter>

namespace tavrin {

TradeFormLogo::TradeFormLogo(int side, Tile tile, QWidget *parent) : QWidget(parent), tile_(tile)
{
    setFixedSize(side, side);
}

void TradeFormLogo::setContent(const QString &logoAddress, const QString &letter, const QColor &accent)
{
    // Repeated calls with the same content cost no repaint.
    if (logoAddress == address_ && letter == letter_ && accent == accent_)
        return;
    address_ = logoAddress;
    letter_ = letter;
    accent_ = accent;
    update();
}

void TradeFormLogo::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    showsLogo_ = images_.drawCircle(painter, box, address_);
    if (showsLogo_)
        return;
    QColor ground = accent_;
    ground.setAlphaF(0.14);
    // Without this the painter's default pen would outline the tile; the accent pen is set later
    // for the letter.
    painter.setPen(Qt::NoPen);
    painter.setBrush(ground);
    if (tile_ == Tile::round)
        painter.drawEllipse(box);
    else
        painter.drawRoundedRect(box, 10, 10);
    QFont font = this->font();
    font.setWeight(QFont::Bold);
    // The letter scales with the tile: a side of 40 gives 18 pixels.
    font.setPixelSize(int(height() * 0.45));
    painter.setFont(font);
    painter.setPen(accent_);
    painter.drawText(box, Qt::AlignCenter, letter_);
}

} // namespace tavrin
