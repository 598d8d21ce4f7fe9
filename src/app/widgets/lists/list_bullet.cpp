/*
 * Draws the bullet in a widget of fixed size and pairs it with an entry in a row. The colour is
 * read at each paint, so a style change needs only a repaint.
 */
#include "app/widgets/lists/list_bullet.h"

#include "app/widgets/theme/color_scheme_extension.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>

namespace tavrin {

ListBullet::ListBullet(QWidget *parent) : QWidget(parent)
{
    // 3 + 9 = 12 each way; paintEvent leaves the space above and to the right empty.
    setFixedSize(diameter + spaceRight, spaceAbove + diameter);
}

QWidget *ListBullet::row(QWidget *entry, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new ListBullet(row), 0, Qt::AlignTop);
    entry->setParent(row);
    // The stretch of 1 against the bullet's 0 hands the entry the remaining width.
    layout->addWidget(entry, 1, Qt::AlignTop);
    return row;
}

void ListBullet::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange)
        update();
    QWidget::changeEvent(event);
}

void ListBullet::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ColorSchemeExtension::onSurfaceVariantColor(this));
    painter.drawEllipse(QRectF(0, spaceAbove, diameter, diameter));
}

} // namespace tavrin
