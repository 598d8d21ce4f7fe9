/*
 * Sizes and paints one quote row or card from what the list view hands out: item, flash memory,
 * scene and logo. A card is offered to the view's kept card pictures first and is painted directly
 * when they answer false. Both ways are given the same frame cache.
 */
#include "app/modules/market/list/views/market_item_delegates.h"

#include "app/modules/market/list/views/quote_list_view.h"
#include "app/modules/market/list/views/quote_row_paint.h"
#include "app/utils/clock/clock.h"

#include <QPainter>

namespace tavrin {

MarketItemDelegate::MarketItemDelegate(QuoteRowStyle style, QuoteListView &view)
    : QStyledItemDelegate(&view), style_(style), view_(view)
{
}

QSize MarketItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    Q_UNUSED(index);
    // An unset grid size is invalid, so cards then ask for 250 by 188.
    if (view_.showsCards())
        return view_.gridSize().isValid() ? view_.gridSize() : QSize(250, 188);
    return QSize(option.rect.width(), compactRowHeight);
}

void MarketItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // A position without flash memory paints nothing, and its item is not asked for.
    const QuoteRowFlash *flash = view_.flashAt(index.row());
    if (!flash)
        return;
    const MarketListItem &item = view_.itemAt(index.row());
    const qint64 now = Clock::current().nowMs();
    const QuoteRowScene scene = view_.rowScene();
    const QImage logo = view_.logoImage(item.logo);
    if (view_.showsCards() && view_.cardPictures().paint(*painter, option.rect, item, *flash, now, scene, logo, frames_))
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (view_.showsCards())
        paintQuoteCard(*painter, option.rect, item, *flash, now, scene, logo, frames_);
    else
        paintQuoteRow(*painter, QRectF(option.rect).adjusted(12, 4, -12, -4), item, *flash, now, scene, logo);
    painter->restore();
}

} // namespace tavrin
