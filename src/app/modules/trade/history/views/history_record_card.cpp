/*
 * Builds one closed trade as a card: a head, a grid of labelled values and, for a followed trade,
 * a row with a nickname. The values are collected into a flat list of cells whose choice and order
 * depend on the layout, and one loop then places them by index. Everything is read from the item
 * during construction, so a changed item needs a new card.
 */
#include "app/modules/trade/history/views/history_record_card.h"

#include "app/modules/trade/history/views/history_page.h"
#include "app/modules/trade/history/views/history_record_head.h"
#include "app/modules/trade/views/trade_text.h"

#include "app/utils/date/date_format.h"
#include "app/utils/format/amount_format.h"
#include "app/widgets/numbers/up_down_num_widget.h"
#include "app/widgets/paint_cache/rounded_rect_cache.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace tavrin {

HistoryRecordCard::HistoryRecordCard(const TradeHistoryItem &item, bool desktop, std::function<void()> tap, QWidget *parent)
    : QWidget(parent), tap_(std::move(tap))
{
    setObjectName(QStringLiteral("historyCard_") + item.id.text());
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(marginX, marginY, marginX, marginY);
    column->addWidget(new HistoryRecordHead(item, true, desktop, this));
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    struct Cell {
        QString label;
        QString value;
        std::optional<QRgb> colour;
    };
    // The order of this list is the order on screen, left to right and then down. Only cells with
    // a colour differ from the theme's text colour.
    QList<Cell> cells{{tradeKey("marketPage_openingPrice"), item.openPrice.toString(), {}},
                      {tradeKey("marketPage_closingPrice"), item.closePrice.toString(), {}},
                      {tradeKey("tradeOrder_profitLoss"), formatTransferCurrency(item.lossProfit.amount()), historyResultColour(item.lossProfit.amount())},
                      {tradeKey("marketPage_openFee"), formatAmount(item.fee.amount()), {}}};
    // These cells belong to the narrow grid only; the closing fee appears just when the item has
    // one.
    if (!desktop) {
        cells << Cell{tradeKey("tradeOrder_tradeDirection"), tradeKey(item.isBuy ? "buy" : "sell"),
                      item.isBuy ? UpDownNumWidget::riseColor : UpDownNumWidget::fallColor};
        if (item.closeFee)
            cells << Cell{tradeKey("marketPage_closeFee"), formatAmount(item.closeFee->amount()), {}};
    }
    cells << Cell{tradeKey("tradeOrder_holdingList_closeQty"), item.closeQty.toString(), {}}
          << Cell{tradeKey("tradeOrder_holdingList_openQty"), item.qty.toString(), {}};
    // The desktop grid puts times and number before the margin figures, the narrow one after them.
    // The desktop list comes to 12 cells, three full rows of four; the narrow one has 15 or, with
    // a closing fee, 16, which is eight rows of two either way.
    if (desktop) {
        cells << Cell{tradeKey("tradeOrder_openTime"), formatDateUS(item.openTime), {}}
              << Cell{tradeKey("tradeOrder_closeTime"), formatDateUS(item.closeTime), {}}
              << Cell{tradeKey("tradeOrder_no"), item.id.text(), {}};
    }
    cells << Cell{tradeKey("marketPage_marginRate"), QString::number(item.marginRatio) + QStringLiteral(" x"), {}}
          << Cell{tradeKey("tradeOrder_holdingList_cost"), noneValue(item.margin.amount()), {}}
          << Cell{tradeKey("tradeOrder_holdingList_interest"), noneValue(item.interestRatio), {}};
    if (!desktop) {
        cells << Cell{tradeKey("marketPage_stopLoss"), noneValue(item.stopLose.decimal()), {}}
              << Cell{tradeKey("marketPage_takeProfit"), noneValue(item.stopProfit.decimal()), {}}
              << Cell{tradeKey("tradeOrder_openTime"), formatDateUS(item.openTime), {}}
              << Cell{tradeKey("tradeOrder_closeTime"), formatDateUS(item.closeTime), {}}
              << Cell{tradeKey("tradeOrder_no"), item.id.text(), {}};
    }
    const int across = desktop ? 4 : 2;
    for (int i = 0; i < cells.size(); ++i) {
        auto *box = new QVBoxLayout;
        box->addWidget(tradeLabel(cells.at(i).label, tradeMutedStyle(this), this));
        TextStyle value = TextSchemeExtension::bodyMediumTextStyle(this);
        value.fontWeight = 600;
        if (cells.at(i).colour)
            value.color = *cells.at(i).colour;
        box->addWidget(tradeLabel(cells.at(i).value, value, this));
        // Row and column follow from the index: cell 5 lands in row 1, column 1 with four across,
        // and in row 2, column 1 with two.
        grid->addLayout(box, i / across, i % across);
    }
    column->addLayout(grid);
    // An unset flag counts as not followed, and a missing nickname leaves the value blank.
    if (item.hasFollow.value_or(false)) {
        auto *follow = new QHBoxLayout;
        follow->addWidget(tradeLabel(tradeKey("pilotCopyTrade_pilotTarget"), tradeMutedStyle(this), this), 1);
        follow->addWidget(tradeLabel(item.followNickname.value_or(QString()), TextSchemeExtension::bodyMediumTextStyle(this), this));
        column->addLayout(follow);
    }
}

void HistoryRecordCard::paintGround(QPainter &painter, const QRectF &box, const QWidget &context)
{
    // A pen one wide is centred on the edge, so the box shrinks by half a pixel on each side. A
    // box 200 wide has its edge from 0.5 to 199.5, and the border fills 0 to 200 without being
    // clipped.
    drawCachedRoundedRect(painter, box.adjusted(0.5, 0.5, -0.5, -0.5), 14, ColorSchemeExtension::surfaceColor(&context),
                          QPen(ColorSchemeExtension::outlineVariantColor(&context), 1));
}

void HistoryRecordCard::mousePressEvent(QMouseEvent *event)
{
    // Acts on the press, not the release. The event stays accepted for other buttons too, so it
    // does not pass on to the parent.
    if (event->button() == Qt::LeftButton && tap_)
        tap_();
}

void HistoryRecordCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintGround(painter, rect(), *this);
}

} // namespace tavrin
