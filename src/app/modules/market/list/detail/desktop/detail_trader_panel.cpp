#include "app/modules/market/list/detail/desktop/detail_trader_panel.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/market/list/detail/controllers/market_detail_logic.h"
#include "app/modules/market/list/detail/desktop/detail_paint_kit.h"
#include "app/utils/format/key_text.h"
#include "app/widgets/icons/box_icon_catalogue.h"

#include <QFontMetricsF>
#include <QPainter>

namespace tavrin {

namespace {

constexpr double titleHeight = 24;
constexpr double headerGap = 12;
constexpr double rowHeight = 68;
constexpr double rowGap = 10;
constexpr double placeholderHeight = 72;
constexpr double placeholderGap = 12;
constexpr double emptyHeight = 84;

} // namespace

DetailTraderPanel::DetailTraderPanel(MarketDetailLogic &logic, QWidget *parent)
    : DetailLivePanel(Surface::plain, parent), logic_(logic), avatars_(this)
{
    setObjectName(QStringLiteral("detail-trader-panel"));
    keep(logic.topTraders().subscribe([this](const auto &) { requestRefresh(); }));
    keep(logic.topTradersLoading().subscribe([this](bool) { requestRefresh(); }));
}

void DetailTraderPanel::rebuild()
{
    const QList<TraderData> &all = logic_.topTraders().value();
    traders_ = all.first(std::min(all.size(), maxRows));
    loading_ = logic_.topTradersLoading().value() && traders_.isEmpty();
    shimmer_.setRunning(loading_ && isVisible());
}

void DetailTraderPanel::showEvent(QShowEvent *event)
{
    DetailLivePanel::showEvent(event);
    shimmer_.setRunning(loading_);
}

void DetailTraderPanel::hideEvent(QHideEvent *event)
{
    shimmer_.setRunning(false);
    DetailLivePanel::hideEvent(event);
}

double DetailTraderPanel::contentHeight(double) const
{
    double body = emptyHeight;
    if (loading_)
        body = placeholderHeight * 3 + placeholderGap * 2;
    else if (!traders_.isEmpty())
        body = traders_.size() * rowHeight + (traders_.size() - 1) * rowGap;
    return titleHeight + headerGap + body;
}

void DetailTraderPanel::paintContent(QPainter &painter, const QRectF &inner)
{
    drawDetailLine(painter, QRectF(inner.left(), inner.top(), inner.width(), titleHeight),
                   fullDesktopText(QStringLiteral("顶尖交易员")), detailFont(this, 16, 800), detailTextColor(this));
    double y = inner.top() + titleHeight + headerGap;
    if (loading_) {
        for (int i = 0; i < 3; ++i) {
            shimmer_.paintBlock(painter, QRectF(inner.left(), y, inner.width(), placeholderHeight), 14);
            y += placeholderHeight + placeholderGap;
        }
        return;
    }
    if (traders_.isEmpty()) {
        drawDetailEmptyState(painter, this, QRectF(inner.left(), y, inner.width(), emptyHeight),
                             QStringLiteral("No pilot data for this product yet."));
        return;
    }
    for (const TraderData &trader : std::as_const(traders_)) {
        paintRow(painter, QRectF(inner.left(), y, inner.width(), rowHeight), trader);
        y += rowHeight + rowGap;
    }
}

void DetailTraderPanel::paintRow(QPainter &painter, const QRectF &row, const TraderData &trader)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(detailTintColor(this));
    painter.drawRoundedRect(row, 14, 14);
    const QRectF avatar(row.left() + 12, row.center().y() - 22, 44, 44);
    if (!avatars_.drawCircle(painter, avatar, trader.avatarUrl)) {
        painter.setBrush(detailTextColor(this, 0.12));
        painter.drawEllipse(avatar);
        paintBoxIcon(painter, avatar, Icon::detailTraderPerson, detailTextColor(this, 0.45));
    }
    const double right = row.right() - 12;
    const double pnlWidth = std::min(110.0, row.width() * 0.32);
    const double textLeft = avatar.right() + 12;
    const double textWidth = right - pnlWidth - 8 - textLeft;
    const QString rank = QStringLiteral("#") + QString::number(trader.rank);
    const double badge = detailBadgeWidth(this, rank, true);
    const QFont nameFont = detailFont(this, 14, 700);
    const double nameWidth = std::min(QFontMetricsF(nameFont).horizontalAdvance(trader.userName) + 2,
                                      std::max(0.0, textWidth - badge - 6));
    drawDetailLine(painter, QRectF(textLeft, row.top() + 12, nameWidth, 22), trader.userName, nameFont,
                   detailTextColor(this));
    drawDetailBadge(painter, this, QPointF(textLeft + nameWidth + 6, row.top() + 13), rank,
                    QColor::fromRgba(detail_colors::gold), true);
    drawDetailLine(painter, QRectF(textLeft, row.top() + 36, textWidth, 20),
                   keyText(QStringLiteral("pilotRanking_tradeAccuracy")) + QStringLiteral(": ") + trader.accuracy,
                   detailFont(this, 12), detailMutedColor(this));
    drawDetailLine(painter, QRectF(right - pnlWidth, row.top() + 12, pnlWidth, 22), trader.weeklyPnl,
                   detailFont(this, 14, 800),
                   QColor::fromRgba(trader.isProfitPositive ? detail_colors::up : detail_colors::down), Qt::AlignRight);
    drawDetailLine(painter, QRectF(right - pnlWidth, row.top() + 36, pnlWidth, 20), trader.totalPnl,
                   detailFont(this, 12), detailMutedColor(this), Qt::AlignRight);
}

} // namespace tavrin
