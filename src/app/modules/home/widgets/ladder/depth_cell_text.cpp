/*
 * Splits drawing a cell into a costly step, which cuts, shapes and measures the text, and a cheap
 * one, which only places the kept result.
 */
#include "app/modules/home/widgets/ladder/depth_cell_text.h"

#include <QFontMetricsF>
#include <QPainter>

namespace tavrin {

void DepthCellText::draw(QPainter &painter, const QRectF &box, Qt::Alignment horizontal, const QString &text)
{
    if (width_ != box.width() || text_ != text || font_ != painter.font())
        prepare(text, box.width(), painter.font());
    if (shaped_.text().isEmpty())
        return;
    // As drawText lays out one line: centred on its ascent and descent,
    // right-aligned by its advance.
    const qreal x = horizontal & Qt::AlignRight ? box.right() - advance_ : box.left();
    // Static text is placed by its top-left corner, not its baseline, so no ascent is added.
    painter.drawStaticText(QPointF(x, box.top() + (box.height() - lineHeight_) / 2), shaped_);
}

void DepthCellText::prepare(const QString &text, qreal width, const QFont &font)
{
    const QFontMetricsF metrics(font);
    ++preparations_;
    text_ = text;
    width_ = width;
    font_ = font;
    const QString cut = metrics.elidedText(text, Qt::ElideRight, width);
    shaped_ = QStaticText(cut);
    // Left to detect the format itself, QStaticText could read a text with tags as rich text.
    shaped_.setTextFormat(Qt::PlainText);
    advance_ = metrics.horizontalAdvance(cut);
    lineHeight_ = metrics.ascent() + metrics.descent();
}

} // namespace tavrin
