/*
 * Shows ask and bid levels as two stacked cards with a price, a volume and a bar per row. A change
 * of the levels, the price precision or the expanded state asks for a refresh; rebuild() then
 * stores fresh rows and formatted prices, contentHeight() measures them and paintContent() draws
 * them. Measuring and painting step through the same constants, so a change to one needs the same
 * change in the other. The expanded state lives in the page state: a tap only flips it there, and
 * the subscription brings the panel up to date.
 */
#include "app/modules/market/list/detail/desktop/detail_depth_panel.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/market/list/detail/controllers/market_detail_logic.h"
#include "app/modules/market/list/detail/desktop/detail_paint_kit.h"
#include "app/modules/market/list/detail/page/market_detail_page_state.h"

#include <QPainter>

namespace tavrin {

namespace {

constexpr double titleHeight = 22;
constexpr double subtitleHeight = 18;
constexpr double headerGap = 12;
constexpr double cardGap = 12;
constexpr double cardPadding = 14;
constexpr double cardHeaderHeight = 26;
constexpr double labelsHeight = 20;
constexpr double rowHeight = 26;
constexpr double rowGap = 8;
constexpr double volumeWidth = 92;
constexpr double emptyHeight = 96;

} // namespace

DetailDepthPanel::DetailDepthPanel(MarketDetailLogic &logic, MarketDetailPageState &pageState, QWidget *parent)
    : DetailLivePanel(Surface::plain, parent), logic_(logic), pageState_(pageState)
{
    setObjectName(QStringLiteral("detail-depth-panel"));
    keep(logic.askLevels().subscribe([this](const auto &) { requestRefresh(); }));
    keep(logic.bidLevels().subscribe([this](const auto &) { requestRefresh(); }));
    // Of the detail record only the precision of the prices shown.
    refreshOnChangeOf(logic.detail(), [](const MarketDetailItem &item) { return item.pricePrecision; });
    keep(pageState.depthExpanded().subscribe([this](bool) { requestRefresh(); }));
}

QString DetailDepthPanel::pillText() const
{
    // Both cards share one answer: a single side with more than six levels makes both show the
    // pill.
    if (!sides_.canExpand)
        return {};
    return pageState_.depthExpanded().value() ? QStringLiteral("Less") : QStringLiteral("More");
}

void DetailDepthPanel::rebuild()
{
    sides_ = DetailDepthSides::of(logic_.askLevels().value(), logic_.bidLevels().value(), pageState_.depthExpanded().value());
    // askPrices_ and bidPrices_ run parallel to the rows of sides_, index by index, so they are
    // refilled whenever sides_ is. Formatting here keeps that work out of painting.
    askPrices_.clear();
    bidPrices_.clear();
    for (const DetailDepthRow &row : sides_.asks)
        askPrices_.append(logic_.priceToPrecision(row.level.price));
    for (const DetailDepthRow &row : sides_.bids)
        bidPrices_.append(logic_.priceToPrecision(row.level.price));
}

double DetailDepthPanel::sideHeight(qsizetype rows) const
{
    // The gaps lie between rows, so there is one fewer than rows: six rows take 6 * 26 + 5 * 8 =
    // 196. Zero rows are handled apart, as they would count a gap of -1.
    const double list = rows > 0 ? rows * rowHeight + (rows - 1) * rowGap : 0;
    // Must add up to what paintSide() walks through: 28 of padding, 26 + 6 for the card's heading
    // and 20 + 6 for the labels make 86, so a card of six rows is 282 high.
    return cardPadding * 2 + cardHeaderHeight + 6 + labelsHeight + 6 + list;
}

double DetailDepthPanel::contentHeight(double) const
{
    const double header = titleHeight + subtitleHeight + headerGap;
    // Only when both sides are empty does the empty state replace the cards. With one side empty
    // its card still stands, 86 high with its heading and labels.
    if (sides_.isEmpty())
        return header + emptyHeight;
    return header + sideHeight(sides_.asks.size()) + cardGap + sideHeight(sides_.bids.size());
}

void DetailDepthPanel::paintContent(QPainter &painter, const QRectF &inner)
{
    drawDetailLine(painter, QRectF(inner.left(), inner.top(), inner.width(), titleHeight),
                   fullDesktopText(QStringLiteral("深度")), detailFont(this, 16, 800), detailTextColor(this));
    drawDetailLine(painter, QRectF(inner.left(), inner.top() + titleHeight, inner.width(), subtitleHeight),
                   fullDesktopText(QStringLiteral("查看各档实时委托价格与数量")), detailFont(this, 12),
                   detailMutedColor(this));
    double y = inner.top() + titleHeight + subtitleHeight + headerGap;
    if (sides_.isEmpty()) {
        drawDetailEmptyState(painter, this, QRectF(inner.left(), y, inner.width(), emptyHeight),
                             QStringLiteral("No depth data"));
        return;
    }
    const QRectF asks(inner.left(), y, inner.width(), sideHeight(sides_.asks.size()));
    paintSide(painter, asks, true);
    const QRectF bids(inner.left(), asks.bottom() + cardGap, inner.width(), sideHeight(sides_.bids.size()));
    paintSide(painter, bids, false);
}

void DetailDepthPanel::paintSide(QPainter &painter, const QRectF &box, bool isAsk)
{
    const QColor side = QColor::fromRgba(isAsk ? detail_colors::up : detail_colors::down);
    painter.setPen(Qt::NoPen);
    painter.setBrush(detailTintColor(this));
    painter.drawRoundedRect(box, 16, 16);
    // The base class clears the tap areas before each paint, so the card is marked again each
    // time. canExpand is worked out from the full lists, not the shown ones, so it stays true
    // while expanded and the same tap can collapse the cards again.
    if (sides_.canExpand)
        markArea(isAsk ? QStringLiteral("askCard") : QStringLiteral("bidCard"), box,
                 [this] { pageState_.setDepthExpanded(!pageState_.depthExpanded().value()); });

    const QRectF content = box.adjusted(cardPadding, cardPadding, -cardPadding, -cardPadding);
    double y = content.top();
    painter.setBrush(side);
    painter.drawEllipse(QRectF(content.left(), y + (cardHeaderHeight - 10) / 2, 10, 10));
    drawDetailLine(painter, QRectF(content.left() + 18, y, content.width() - 18, cardHeaderHeight),
                   fullDesktopText(isAsk ? QStringLiteral("卖价") : QStringLiteral("买价")),
                   detailFont(this, 14, 700), detailTextColor(this));
    if (sides_.canExpand) {
        const QString pill = pillText() + (pageState_.depthExpanded().value() ? QStringLiteral(" ▴") : QStringLiteral(" ▾"));
        const double width = detailBadgeWidth(this, pill, true);
        drawDetailBadge(painter, this, QPointF(content.right() - width, y + 3), pill,
                        detailTextColor(this, 0.8), true);
    }
    y += cardHeaderHeight + 6;
    const QFont labelFont = detailFont(this, 11, 600);
    drawDetailLine(painter, QRectF(content.left(), y, content.width() - volumeWidth, labelsHeight),
                   fullDesktopText(QStringLiteral("价格")), labelFont, detailMutedColor(this));
    drawDetailLine(painter, QRectF(content.right() - volumeWidth, y, volumeWidth, labelsHeight),
                   fullDesktopText(QStringLiteral("数量")), labelFont, detailMutedColor(this), Qt::AlignRight);
    y += labelsHeight + 6;

    const QList<DetailDepthRow> &rows = isAsk ? sides_.asks : sides_.bids;
    const QStringList &prices = isAsk ? askPrices_ : bidPrices_;
    const QColor bar = detailColor(side.rgba(), detailIsDark(this) ? 0.16 : 0.10);
    const QFont priceFont = detailFont(this, 13, 800);
    const QFont volumeFont = detailFont(this, 13, 500);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QRectF row(content.left(), y, content.width(), rowHeight);
        const double length = row.width() * rows[i].barFraction;
        if (length > 0) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(bar);
            // Ask bars grow from the right edge to the left, bid bars from the left edge to the
            // right. In a row 300 wide a fraction of 0.25 is a bar 75 long, starting at 225 for an
            // ask and at 0 for a bid.
            painter.drawRoundedRect(QRectF(isAsk ? row.right() - length : row.left(), row.top(), length, row.height()),
                                    6, 6);
        }
        const QRectF text = row.adjusted(8, 0, -8, 0);
        drawDetailLine(painter, QRectF(text.left(), y, text.width() - volumeWidth, rowHeight), prices.value(i),
                       priceFont, side);
        drawDetailLine(painter, QRectF(text.right() - volumeWidth, y, volumeWidth, rowHeight), rows[i].volumeText,
                       volumeFont, detailTextColor(this, 0.82), Qt::AlignRight);
        y += rowHeight + rowGap;
    }
}

} // namespace tavrin
