/*
 * Draws two short texts as overlapping glyphs, one from the top-left corner and a smaller one
 * ending just past the bottom-right. Both sizes and the overhang are fractions of size_, and
 * sizeHint leaves room for that overhang.
 */
#include "app/modules/market/widgets/forex_pair_icon.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace tavrin {

ForexPairIcon::ForexPairIcon(double size, std::optional<QString> leadingFlag, std::optional<QString> trailingFlag,
                             QWidget *parent)
    : QWidget(parent), size_(size), leading_(leadingFlag.value_or(QString())),
      trailing_(trailingFlag.value_or(QString()))
{
}

QSize ForexPairIcon::sizeHint() const
{
    // The trailing flag reaches past the box by 4 % of its side.
    const int side = int(std::ceil(size_ * 1.04));
    // Rounded up so that the overhang is not clipped: a size of 40 needs 41.6 and gets 42.
    return QSize(side, side);
}

void ForexPairIcon::drawFlag(QPainter &painter, const QString &text, double fontSize, const QPointF &corner,
                             bool fromEnd) const
{
    if (text.isEmpty())
        return;
    QFont font = this->font();
    // A pixel size must be above zero, so a tiny icon still gets 1.
    font.setPixelSize(std::max(1, int(std::lround(fontSize))));
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    // One line as high as the font: a line height of 1.0.
    const QSizeF box(std::max(metrics.horizontalAdvance(text), fontSize), fontSize);
    // With fromEnd the corner is the box's bottom right, otherwise its top left.
    const QPointF topLeft = fromEnd ? corner - QPointF(box.width(), box.height()) : corner;
    painter.drawText(QRectF(topLeft, box), int(Qt::AlignCenter | Qt::TextSingleLine), text);
}

void ForexPairIcon::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(palette().color(QPalette::WindowText));
    // The order matters: the trailing text is painted second and so lies on top. At a size of 40
    // the fonts are 25 and 22 pixels.
    drawFlag(painter, leading_, size_ * 0.62, QPointF(0, 0), false);
    const double reach = size_ * 0.04;
    drawFlag(painter, trailing_, size_ * 0.54, QPointF(size_ + reach, size_ + reach), true);
}

} // namespace tavrin
