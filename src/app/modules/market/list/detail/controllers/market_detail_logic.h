#pragma once

#include "app/data/model/market/interest_and_fee_item.h"
#include "app/data/model/market/market_detail_item.h"
#include "app/data/model/market/market_list_item.h"
#include "app/data/model/market/market_quote_depth.h"
#include "app/data/model/market/market_quote_depth_item.h"
#include "app/data/model/market/market_quote_item.h"
#include "app/data/model/social/news_item.h"
#include "app/data/model/trade/trade_entity.h"
#include "app/dataSdk/enums/coin_type.h"
#include "app/dataSdk/enums/kline_type_enum.h"
#include "app/dataSdk/enums/instrument_key.h"
#include "app/dataSdk/enums/market_type.h"
#include "app/dataSdk/enums/trade_order_type.h"
#include "app/dataSdk/models/market/ticker_detail_dto.h"
#include "app/modules/market/list/detail/controllers/detail_order_flow.h"
#include "app/modules/market/list/detail/controllers/trader_data.h"
#include "app/modules/market/mixins/market_subscription_lifecycle_mixin.h"
#include "app/trading_rules/order_amount.h"
#include "app/utils/async/alive_token.h"
#include "app/utils/async/shared_operation.h"
#include "app/utils/decimal/decimal.h"
#include "app/utils/format/quantity_step.h"
#include "app/utils/money/price.h"
#include "app/utils/reactive/observable.h"
#include "app/utils/reactive/subscription.h"
#include "app/widgets/depth_book/controllers/depth_book.h"

#include <QList>
#include <QString>

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tavrin {

class ApiProvider;
class PageService;
class WalletService;

class MarketDetailLogic;

// What the detail page hands the logic when the user asks for the order
// form: shows the form for the logic (a modal dialog in a desktop-sized
// window, else a page) and completes with the form's order, or nothing
// when the user left it.
using TradeSheetOpener = std::function<QCoro::Task<std::optional<TradeEntity>>(MarketDetailLogic &logic)>;

// The form's choices that make an order, exact as the form holds them; the
// request body carries each price's shortest text (1.10 goes as 1.1).
struct TradeEntityRequest {
    // Take-profit and stop-loss are set.
    bool withStops = false;
    bool isBuy = true;
    TradeOrderType orderType = TradeOrderType::marketPrice;
    Decimal quantity{};
    Price price{};
    Price takeProfit{};
    Price stopLoss{};
};

// What the logic talks to besides the container's services; each left
// empty takes the process's own.
struct MarketDetailLogicOptions {
    MarketSubscriptionRegistry *registry = nullptr;
    MarketSubscriptionLifecycleMixin::SyncFunction sync = {};
    std::shared_ptr<TradeResultDialogPresenter> presenter = nullptr;
    // "View Order" of the success card.
    std::function<void(std::optional<QString> marketKey)> openTradeHome = {};
    // A short notice (the message is already translated).
    std::function<void(QString message, std::chrono::milliseconds duration)> showToast = {};
};

// The controller of one instrument's detail page and of the order form the
// page opens: the instrument's live state as reactive values (detail
// record, best prices, order book, 24 h range, favourite, news, top
// traders, the form's choices), its loads from the application API, its
// quote and depth subscriptions (paused and resumed by the lifecycle), the
// conversion of forex prices into dollars through a second quote, and the
// order flow with its own result dialog and a 10 s watchdog.
//
// The page registers one in the dependency container under `containerTag`,
// which starts it (`onInit` runs the set-up without waiting for it); the
// route's removal closes it. UI thread only.
class MarketDetailLogic : public MarketSubscriptionLifecycleMixin {
public:
    static constexpr std::chrono::seconds orderResultTimeout = DetailOrderFlow::resultTimeout;
    static constexpr qint64 newsPageSize = 20;

    // Finds the ApiProvider, WalletService and PageService in the process's
    // container; a service that is not registered counts as knowing nothing
    // (no balance, no coin support, no maker information).
    MarketDetailLogic(InstrumentKey instrument, MarketListItem listItem, MarketDetailLogicOptions options = {});
    ~MarketDetailLogic() override;

    // The instrument's key text and "Detail" ("crypto-BTC/USDTDetail").
    static QString containerTag(const InstrumentKey &instrument);

    // Completes when the set-up that `onInit` started has ended (at once
    // before it started).
    QCoro::Task<void> initialized() const;

    // ---- the instrument ---------------------------------------------------

    const InstrumentKey &instrument() const noexcept { return instrument_; }
    MarketType market() const noexcept { return instrument_.market; }
    const QString &ticker() const noexcept { return instrument_.ticker; }
    const MarketListItem &listItem() const noexcept { return listItem_; }
    // The order symbol; empty until the ticker detail has loaded.
    const QString &symbol() const noexcept { return symbol_; }

    const Observable<MarketDetailItem> &detail() const noexcept { return detail_; }
    const Observable<QList<MarketQuoteDepthItem>> &askLevels() const noexcept { return askLevels_; }
    const Observable<QList<MarketQuoteDepthItem>> &bidLevels() const noexcept { return bidLevels_; }
    // What one unit costs when buying (best ask) and brings when selling.
    const Observable<Decimal> &buyPrice() const noexcept { return buyPrice_; }
    const Observable<Decimal> &sellPrice() const noexcept { return sellPrice_; }
    // 0 while unknown.
    const Observable<double> &high24h() const noexcept { return high24h_; }
    const Observable<double> &low24h() const noexcept { return low24h_; }
    // The short turnover text.
    const Observable<QString> &notionalText() const noexcept { return notionalText_; }
    const Observable<bool> &canOrder() const noexcept { return canOrder_; }
    const Observable<bool> &isFavorite() const noexcept { return isFavorite_; }
    // Absent until the ticker detail has loaded.
    const std::optional<InterestAndFeeItem> &interestAndFee() const noexcept { return interestAndFee_; }

    // The forex conversion ticker ("EUR/USD" for "EUR/GBP"), empty when the
    // instrument needs none; its ask and bid stay 0 until a frame of it.
    const QString &usdQuoteTicker() const noexcept { return usdQuoteTicker_; }
    const Observable<Decimal> &usdAsk() const noexcept { return usdAsk_; }
    const Observable<Decimal> &usdBid() const noexcept { return usdBid_; }

    // ---- news and traders -------------------------------------------------

    const Observable<QList<NewsItem>> &newsList() const noexcept { return newsList_; }
    const Observable<bool> &newsFinished() const noexcept { return newsFinished_; }
    // The page the next news load asks for, from 1.
    qint64 newsPage() const noexcept { return newsPage_; }
    bool newsLoading() const noexcept { return newsLoading_; }
    const Observable<QList<TraderData>> &topTraders() const noexcept { return topTraders_; }
    const Observable<bool> &topTradersLoading() const noexcept { return topTradersLoading_; }

    // ---- the order form's choices ----------------------------------------

    bool isBuy() const noexcept { return isBuy_; }
    void setIsBuy(bool buy) { isBuy_ = buy; }
    // Exact, on the instrument's quantity grid (fractions of a coin too).
    const Observable<Decimal> &quantity() const noexcept { return quantity_; }
    void setQuantity(const Decimal &quantity) { quantity_ = quantity; }
    const Observable<CoinType> &coinType() const noexcept { return coinType_; }
    const Observable<Decimal> &limitPrice() const noexcept { return limitPrice_; }
    void setLimitPrice(const Decimal &price) { limitPrice_ = price; }
    const Observable<bool> &isLimitOrder() const noexcept { return isLimitOrder_; }
    void setIsLimitOrder(bool limit) { isLimitOrder_ = limit; }
    // The chosen leverage.
    const Observable<qint64> &marginRatio() const noexcept { return marginRatio_; }
    void setMarginRatio(qint64 ratio) { marginRatio_ = ratio; }

    // ---- the order flow ---------------------------------------------------

    const Observable<bool> &awaitingOrderResult() const noexcept { return orderFlow_.awaitingOrderResult(); }
    TradeResultDialogController &tradeResultDialog() noexcept { return orderFlow_.dialog(); }

    // ---- getters ----------------------------------------------------------

    // The detail has a ticker (the ticker detail has loaded).
    bool hasInfo() const;
    bool hasDepth() const;
    bool hasKline() const;
    // The chart periods offered for the market.
    QList<KlineTypeEnum> allowTimeType() const;
    // "--" for 0; the plain text without a price precision; else fixed to
    // that many decimals.
    QString priceToPrecision(const Decimal &price) const;

    // buyPrice when buying, else sellPrice.
    Decimal nowPrice() const;
    // usdAsk when buying, else usdBid.
    Decimal usdNowPrice() const;
    bool isUSD() const;      // the ticker starts with "USD"
    bool isEndUSD() const;   // the ticker ends with "USD"
    bool isOtherUSD() const; // neither
    // One unit's price in the account currency.
    Decimal unitPrice() const;
    // Absent unless the limit tab is chosen.
    std::optional<Decimal> orderLimitPrice() const;
    // The wallet's balance in the chosen coin.
    Decimal balance() const;
    // The maker's leverage choices for the market; [1] when it gives none.
    QList<qint64> marginRatios() const;
    // usd when supported, then usdt when supported.
    QList<CoinType> paymentList() const;
    // The detail's quantity precision; whole units without one.
    QuantityStep quantityStep() const;
    OrderAmountItem orderAmountItem() const;
    // The margin and opening fee of the chosen quantity (their sum is the
    // amount of orderAmountItem).
    OrderCost orderCost() const;

    // ---- operations ---------------------------------------------------

    // The first news page again, and the top traders.
    QCoro::Task<void> onRefresh();
    // The next news page; nothing while one loads or after the last.
    QCoro::Task<void> getNews();
    // Nothing while a load runs.
    QCoro::Task<void> loadTopRankByTicker();
    // Toggles the favourite on the server, then here; nothing before the
    // detail has loaded, and a failure changes nothing.
    QCoro::Task<void> onFocus();
    // Opens the order form (never for stock, fund or ETF pages, which show
    // a notice) and submits what it returns.
    QCoro::Task<void> onShowTradeSheet(TradeSheetOpener openForm);
    TradeEntity buildCheckedTreadEntity(const TradeEntityRequest &request) const;
    // Sends the order and follows it to its result; nothing for no entity
    // or while an order is awaited.
    QCoro::Task<void> submitOrder(std::optional<TradeEntity> entity);
    void onChangePaymentType(CoinType coin);

protected:
    void onInit() override;
    void onClose() override;
    void pauseMarketSubscriptions() override;
    void resumeMarketSubscriptions() override;

private:
    OrderAmountInput orderAmountInput() const;
    QCoro::Task<void> setUp();
    void initDetailFromList();
    void initDetailFromNewApi(const TickerDetailDTO &data);
    void subQuote();
    void registerTickers();
    bool subscribesDepth() const;
    void updateFrame(const MarketQuoteItem &quote);
    void updateDepthFrame(const MarketQuoteDepth &frame);
    void asyncPrice();
    Decimal formatPriceFromPre(const Decimal &price) const;

    InstrumentKey instrument_;
    MarketListItem listItem_;
    MarketDetailLogicOptions options_;
    std::shared_ptr<ApiProvider> api_;
    std::shared_ptr<WalletService> walletService_;
    std::shared_ptr<PageService> pageService_;

    // The page's own instrument's book; registered with the quotes.
    DepthBook depthBook_;
    Observable<QList<MarketQuoteDepthItem>> askLevels_;
    Observable<QList<MarketQuoteDepthItem>> bidLevels_;
    Observable<Decimal> buyPrice_;
    Observable<Decimal> sellPrice_;
    Observable<MarketDetailItem> detail_{MarketDetailItem::initEmpty()};
    Observable<double> high24h_{0};
    Observable<double> low24h_{0};
    Observable<QString> notionalText_{QStringLiteral("0")};
    QString symbol_;
    Observable<bool> canOrder_{false};
    std::optional<InterestAndFeeItem> interestAndFee_;
    bool isBuy_ = true;
    Observable<Decimal> quantity_;
    Observable<CoinType> coinType_{CoinType::usdt};
    std::vector<Subscription> subscriptions_;
    QStringList subscribedTickers_;
    Observable<bool> isFavorite_{false};
    DetailOrderFlow orderFlow_;
    bool newsLoading_ = false;
    Observable<bool> newsFinished_{false};
    qint64 newsPage_ = 1;
    // Counts the refreshes: the answer of a load that a refresh overtook is
    // dropped, so the emptied list starts again with page 1.
    qint64 newsRound_ = 0;
    Observable<QList<NewsItem>> newsList_;
    Observable<Decimal> limitPrice_;
    Observable<bool> isLimitOrder_{false};
    Observable<QList<TraderData>> topTraders_;
    Observable<bool> topTradersLoading_{false};
    QString usdQuoteTicker_;
    Observable<Decimal> usdAsk_;
    Observable<Decimal> usdBid_;
    Observable<qint64> marginRatio_{1};

    std::optional<SharedOperation<void>> setUp_;
    AliveToken alive_;
};

} // namespace tavrin
