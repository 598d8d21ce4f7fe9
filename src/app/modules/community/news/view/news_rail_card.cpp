/*
 * Paints a clickable card for one article and keeps its own copy in news_. The constructor lays
 * out the thumbnail and texts as child widgets and fills them once; paintEvent() draws only the
 * box behind them, coloured by selected_ and the hover state. NewsPage sets the selection through
 * setSelected() and listens to the button's clicked signal.
 */
#include "app/modules/community/news/view/news_rail_card.h"

#include "app/modules/community/news/view/news_cover_image.h"
#include "app/modules/community/news/view/news_text.h"
#include "app/utils/date/date_format.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace tavrin {

NewsRailCard::NewsRailCard(const NewsItem &news, QWidget *parent) : QAbstractButton(parent), news_(news)
{
    setObjectName(QStringLiteral("newsRailCard"));
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(8);
    // Without a cover no thumbnail is made, and the texts take the full width.
    if (!news_.cover_img.isEmpty()) {
        auto *thumbnail = new NewsCoverImage(4, this);
        thumbnail->setFixedSize(62, 62);
        thumbnail->setAddress(news_.cover_img);
        thumbnail->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(thumbnail, 0, Qt::AlignTop);
    }
    auto *column = new QVBoxLayout;
    column->setSpacing(4);
    auto *title = new NewsText(news_.title, {.pixelSize = 10.5, .weight = 600, .maxLines = 2, .lineHeight = 1.25}, this);
    title->setObjectName(QStringLiteral("newsRailTitle"));
    column->addWidget(title);
    column->addWidget(new NewsText(news_.description,
                                   {.pixelSize = 9, .maxLines = 2, .color = &FullDesktopPalette::muted, .lineHeight = 1.25},
                                   this));
    auto *meta = new QHBoxLayout;
    meta->setSpacing(6);
    meta->addWidget(new NewsText(news_.create_by, {.pixelSize = 8.5, .color = &FullDesktopPalette::muted}, this), 1);
    auto *time = new NewsText(formattedRelativeTime(news_.time, {.longShowTime = false, .sortShowTime = true}),
                              {.pixelSize = 8.5, .color = &FullDesktopPalette::muted}, this);
    // The time keeps its width; the author takes what is left.
    time->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    meta->addWidget(time);
    column->addLayout(meta);
    row->addLayout(column, 1);
    // Runs last so that it finds every child made above. Letting mouse events pass through makes
    // the whole card one button; a child under the pointer would otherwise be offered them first.
    for (QWidget *child : findChildren<QWidget *>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void NewsRailCard::setSelected(bool selected)
{
    // NewsPage calls this on all its cards after a change, so only those whose state differs
    // repaint.
    if (selected == selected_)
        return;
    selected_ = selected;
    update();
}

void NewsRailCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // In a card 300 wide the box runs from 0.5 to 299.5, so the 1-pixel outline centred on it
    // stays inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor fill = FullDesktopPalette::raised(this);
    QColor border = FullDesktopPalette::line(this);
    if (selected_) {
        fill = FullDesktopPalette::selected(this);
        border = FullDesktopPalette::blue(this);
        border.setAlphaF(0.7);
    } else {
        // Hover raises the fill from 0.5 to 0.8 opacity; a selected card looks the same with or
        // without it.
        fill.setAlphaF(underMouse() ? 0.8 : 0.5);
        border.setAlphaF(0.7);
    }
    painter.setPen(QPen(border, 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(box, 6, 6);
}

} // namespace tavrin
