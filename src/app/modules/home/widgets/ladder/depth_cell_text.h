#pragma once

#include <QFont>
#include <QRectF>
#include <QStaticText>
#include <QString>

class QPainter;

namespace tavrin {

// One cell of a ladder row: its text cut with "…" to the cell's width and
// shaped once, kept while the text, the font and the width stay, so that a
// row painted again every frame neither cuts nor shapes its numbers again.
// It draws exactly where QPainter::drawText would put the cut text,
// vertically centred in the box.
class DepthCellText {
public:
    // Draws the text in the box in the painter's pen and font, aligned left
    // or right.
    void draw(QPainter &painter, const QRectF &box, Qt::Alignment horizontal, const QString &text);
    // How many times the cell was cut and shaped (for tests).
    int preparations() const noexcept { return preparations_; }

private:
    void prepare(const QString &text, qreal width, const QFont &font);

    QString text_;
    qreal width_ = -1;
    QFont font_;
    QStaticText shaped_;
    qreal advance_ = 0;
    qreal lineHeight_ = 0;
    int preparations_ = 0;
};

} // namespace tavrin
