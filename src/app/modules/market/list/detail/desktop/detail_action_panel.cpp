#include "app/modules/market/list/detail/desktop/detail_action_panel.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/market/list/detail/controllers/market_detail_logic.h"
#include "app/modules/market/list/detail/desktop/detail_paint_kit.h"
#include "app/modules/market/list/detail/page/market_detail_page_rules.h"
#include "app/modules/market/widgets/real_time_price_card.h"
#include "app/services/page/page_service.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/format/decimal_text.h"
#include "app/utils/format/key_text.h"
#include "app/widgets/paint_cache/rounded_rect_cache.h"

#include <QPainter>

namespace tavrin {

namespace {

constexpr double actionTitleHeight = 22;
constexpr double subtitleHeight = 18;
constexpr double sectionGap = 14;
constexpr double cardHeight = 66;
constexpr double cardGap = 10;
constexpr double spreadHeight = 72;
constexpr double buttonHeight = 52;

} // namespace

DetailActionPanel::DetailActionPanel(MarketDetailLogic &logic, std::shared_ptr<PageService> pageService,
                                     std::function<void()> onTrade, QWidget *parent)
    : DetailLivePanel(Surface::highlighted, parent), logic_(logic), pageService_(std::move(pageService)),
      onTrade_(std::move(onTrade)),
      askCard_(new RealTimePriceCard(keyText(QStringLiteral("marketPage_askPrice")), QStringLiteral("--"),
                                     QColor::fromRgba(detail_colors::up), QMargins(14, 10, 14, 10), this)),
      bidCard_(new RealTimePriceCard(keyText(QStringLiteral("marketPage_bidPrice")), QStringLiteral("--"),
                                     QColor::fromRgba(detail_colors::down), QMargins(14, 10, 14, 10), this))
{
    setObjectName(QStringLiteral("detail-action-panel"));
    // A card's fade moves only what lies under it.
    askCard_->setFadeRepaint([this] { requestRepaintIn(askCard_->geometry()); });
    bidCard_->setFadeRepaint([this] { requestRepaintIn(bidCard_->geometry()); });
    keep(logic.buyPrice().subscribe([this](const auto &) { requestRefresh(); }));
    keep(logic.sellPrice().subscribe([this](const auto &) { requestRefresh(); }));
    // Of the detail record only the precision of the prices shown.
    refreshOnChangeOf(logic.detail(), [](const MarketDetailItem &item) { return item.pricePrecision; });
    keep(logic.canOrder().subscribe([this](bool) { requestRefresh(); }));
    keep(logic.isFavorite().subscribe([this](bool) { requestRefresh(); }));
    if (pageService_)
        keep(pageService_->marketStatus().subscribe([this](const auto &) { requestRefresh(); }));
}

void DetailActionPanel::rebuild()
{
    const QString spread = spreadText_;
    const bool favorite = favorite_;
    const bool tradeEnabled = tradeEnabled_;
    const Decimal ask = logic_.buyPrice().value();
    const Decimal bid = logic_.sellPrice().value();
    askCard_->setValue(logic_.priceToPrecision(ask), QColor::fromRgba(detail_colors::up));
    bidCard_->setValue(logic_.priceToPrecision(bid), QColor::fromRgba(detail_colors::down));
    spreadText_ = ask.isZero() && bid.isZero() ? QStringLiteral("--") : logic_.priceToPrecision(decimalAbs(ask - bid));
    favorite_ = logic_.isFavorite().value();
    const bool open = closedNotice_.sync(this, pageService_.get(), logic_.market());
    tradeEnabled_ = detailCanTrade(logic_.canOrder().value(), logic_.nowPrice(), open);

    // A new price moves the cards, which repaint themselves, and perhaps
    // the spread: only what changed is painted again beneath them. The
    // notice coming or going lays the panel out anew, which repaints it
    // whole.
    constexpr double edge = 3;
    const Parts parts = partsIn(innerRect());
    QRegion changed;
    if (spreadText_ != spread)
        changed += parts.spread.adjusted(-edge, -edge, edge, edge).toAlignedRect();
    if (favorite_ != favorite)
        changed += parts.favorite.adjusted(-edge, -edge, edge, edge).toAlignedRect();
    if (tradeEnabled_ != tradeEnabled)
        changed += parts.button.adjusted(-edge, -edge, edge, edge).toAlignedRect();
    repaintOnlyIn(changed);
}

DetailActionPanel::Parts DetailActionPanel::partsIn(const QRectF &inner) const
{
    Parts parts;
    parts.favorite = QRectF(inner.right() - 30, inner.top() + 4, 30, 30);
    const double y = inner.top() + actionTitleHeight + subtitleHeight + sectionGap + cardHeight + sectionGap;
    parts.spread = QRectF(inner.left(), y, inner.width(), spreadHeight);
    parts.button = QRectF(inner.left(), parts.spread.bottom() + closedNotice_.heightWithGap(inner.width()) + sectionGap,
                          inner.width(), buttonHeight);
    return parts;
}

double DetailActionPanel::contentHeight(double innerWidth) const
{
    return actionTitleHeight + subtitleHeight + sectionGap + cardHeight + sectionGap + spreadHeight +
           closedNotice_.heightWithGap(innerWidth) + sectionGap + buttonHeight;
}

void DetailActionPanel::placeChildren(const QRectF &inner)
{
    const double top = inner.top() + actionTitleHeight + subtitleHeight + sectionGap;
    const double half = (inner.width() - cardGap) / 2;
    askCard_->setGeometry(QRectF(inner.left(), top, half, cardHeight).toRect());
    bidCard_->setGeometry(QRectF(inner.left() + half + cardGap, top, half, cardHeight).toRect());
    const double y = top + cardHeight + sectionGap + spreadHeight + DetailClosedNotice::gap;
    closedNotice_.place(QRectF(inner.left(), y, inner.width(), 0));
}

void DetailActionPanel::paintContent(QPainter &painter, const QRectF &inner)
{
    drawDetailLine(painter, QRectF(inner.left(), inner.top(), inner.width() - 40, actionTitleHeight),
                   fullDesktopText(QStringLiteral("交易执行")), detailFont(this, 16, 800), detailTextColor(this));
    drawDetailLine(painter, QRectF(inner.left(), inner.top() + actionTitleHeight, inner.width() - 40, subtitleHeight),
                   fullDesktopText(QStringLiteral("下单前查看实时买价与卖价")), detailFont(this, 12),
                   detailMutedColor(this));
    const Parts parts = partsIn(inner);
    drawDetailFavoriteGlyph(painter, this, parts.favorite.adjusted(6, 6, -6, -6), favorite_);
    markArea(QStringLiteral("favorite"), parts.favorite, [this] {
        startDetached(logic_.onFocus(), QStringLiteral("detail favourite"));
    });

    const QRectF &spread = parts.spread;
    drawCachedRoundedRect(painter, spread, 16, detailTintColor(this));
    const QRectF spreadText = spread.adjusted(16, 0, -16, 0);
    drawDetailLine(painter, QRectF(spreadText.left(), spread.top(), spreadText.width() / 2, spreadHeight),
                   fullDesktopText(QStringLiteral("点差")), detailFont(this, 13, 600), detailMutedColor(this));
    drawDetailLine(painter, QRectF(spreadText.center().x(), spread.top(), spreadText.width() / 2, spreadHeight),
                   spreadText_, detailFont(this, 18, 800), detailTextColor(this), Qt::AlignRight);
    drawDetailTradeButton(painter, this, parts.button, tradeEnabled_);
    markArea(QStringLiteral("trade"), parts.button, onTrade_, tradeEnabled_);
}

} // namespace tavrin
