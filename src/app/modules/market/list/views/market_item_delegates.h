#pragma once

#include "app/modules/market/list/view_models/quote_flash.h"
#include "app/modules/market/list/views/quote_card_frames.h"

#include <QStyledItemDelegate>

#include <optional>

namespace tavrin {

class QuoteListView;

// The row painter of a quote list for the market's style: a compact row in
// the page face, a card in a desktop window. It reads the row item and the
// position's flash memory from the list view.
class MarketItemDelegate : public QStyledItemDelegate {
public:
    static constexpr int compactRowHeight = 68;

    MarketItemDelegate(QuoteRowStyle style, QuoteListView &view);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    QuoteRowStyle style() const noexcept { return style_; }

private:
    QuoteRowStyle style_;
    QuoteListView &view_;
    mutable QuoteCardFrames frames_;
};

// The three styles, by the names the broker's configuration gives them.
class MarketV1ItemWidget : public MarketItemDelegate {
public:
    explicit MarketV1ItemWidget(QuoteListView &view) : MarketItemDelegate(QuoteRowStyle::v1, view) {}
};
class MarketV2ItemWidget : public MarketItemDelegate {
public:
    explicit MarketV2ItemWidget(QuoteListView &view) : MarketItemDelegate(QuoteRowStyle::v2, view) {}
};
class MarketV3ItemWidget : public MarketItemDelegate {
public:
    explicit MarketV3ItemWidget(QuoteListView &view) : MarketItemDelegate(QuoteRowStyle::v3, view) {}
};

} // namespace tavrin
