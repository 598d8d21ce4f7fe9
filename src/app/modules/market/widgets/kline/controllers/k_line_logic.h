#pragma once

#include "app/dataSdk/enums/kline_type_enum.h"
#include "app/dataSdk/enums/instrument_key.h"
#include "app/dataSdk/enums/market_type.h"
#include "app/dataSdk/models/kline/kline_request_dto.h"
#include "app/dataSdk/models/kline/kline_response_dto.h"
#include "app/modules/home/views/full_desktop_market_dashboard/controllers/shown_quote_listener.h"
#include "app/modules/market/widgets/kline/controllers/quant_monitor_fill.h"
#include "app/utils/async/alive_token.h"
#include "app/utils/async/shared_operation.h"
#include "app/utils/clock/frame_ticker.h"
#include "app/utils/clock/timer.h"
#include "app/utils/container/lifecycle.h"
#include "app/utils/reactive/observable.h"
#include "app/utils/reactive/subscription.h"
#include "candlegraph/chart_draw_controller.h"
#include "candlegraph/entity/k_line_entity.h"
#include "candlegraph/secondary_state.h"

#include <QCoroTask>
#include <QList>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tavrin {

struct KLineFrame;
class ChartOrderSource;
class KlinePreferences;
class MarketSubscriptionRegistry;
struct MarketQuoteItem;

struct KLineLogicOptions {
    KlineTypeEnum initialType = KlineTypeEnum::oneMinute;
    std::optional<QString> subscriptionOwnerId{};
    // Follow the shared desktop chart preferences.
    bool useDesktopPreferences = false;
};

// What a candle controller talks to; each left empty takes the process's
// own (the registered API client, the chart package, the registry and the
// market-data sender, the shared preferences).
struct KLineLogicServices {
    // One page of candles; fails for an answer that is no list of candles
    // or carries an error code.
    using PageRequest = std::function<QCoro::Task<QList<KlineResponseDTO>>(KlineRequestDTO request)>;
    // Asks the chart package for the studies of the list; the results come
    // back on its stream of finished jobs.
    using StudyRequest = std::function<void(const KLineListPtr &candles, const std::vector<int> &maPeriods)>;

    PageRequest requestPage{};
    StudyRequest requestStudies{};
    // The engine's "max_bars": how many candles one study call covers;
    // nothing when the catalogue has none. Fails when the engine is not
    // ready.
    std::function<QCoro::Task<std::optional<qint64>>()> maxBars{};
    MarketSubscriptionRegistry *registry = nullptr;
    std::function<void()> syncSubscriptions{};
    KlinePreferences *preferences = nullptr;
    // The account's fills for the order markers; used with desktop
    // preferences only, made by the registered factory when empty.
    std::shared_ptr<ChartOrderSource> chartOrders{};
};

// The controller behind a candlestick chart of one instrument: loads the
// candle history page by page, keeps the instrument's quote subscription,
// turns live quotes and candle frames into an updated or a new last candle
// (the move animated over 180 ms on the frames of a fade),
// requests the studies of the candle list and follows the desktop chart
// preferences when made with them. A period change raises the request
// generation: answers of an older one, or after close, are dropped.
class KLineLogic : public Lifecycle {
public:
    using PageRequest = KLineLogicServices::PageRequest;
    using StudyRequest = KLineLogicServices::StudyRequest;
    using Options = KLineLogicOptions;
    using Services = KLineLogicServices;

    static constexpr int pageLimit = 200;
    static constexpr std::chrono::milliseconds animationLength{180};

    KLineLogic(InstrumentKey instrument, Options options = {}, Services services = {});
    ~KLineLogic() override;

    MarketType market() const { return market_; }
    const QString &ticker() const { return ticker_; }
    const QString &marketOwnerId() const { return marketOwnerId_; }

    const Observable<KlineTypeEnum> &period() const noexcept { return period_; }
    // Ascending by time; for the time-sharing line its samples. The list is
    // changed in place and refreshed.
    const Observable<KLineListPtr> &candles() const noexcept { return candles_; }
    const Observable<bool> &loading() const noexcept { return loading_; }
    const Observable<bool> &isLine() const noexcept { return isLine_; }
    const Observable<bool> &showNowPrice() const noexcept { return showNowPrice_; }
    const Observable<bool> &showBoll() const noexcept { return showBoll_; }
    const Observable<bool> &isFullScreen() const noexcept { return isFullScreen_; }
    const Observable<bool> &hideGrid() const noexcept { return hideGrid_; }
    const Observable<bool> &volHidden() const noexcept { return volHidden_; }
    const Observable<bool> &showMA() const noexcept { return showMA_; }
    const Observable<SecondaryState> &secondaryState() const noexcept { return secondaryState_; }
    const Observable<SecondaryState> &secondaryState2() const noexcept { return secondaryState2_; }
    // The fills to draw as order markers: a copy of the source's after each
    // change.
    const Observable<std::vector<QuantMonitorFill>> &chartOrderFills() const noexcept { return chartOrderFills_; }

    // What the chart's controls switch. The period only as shown: a new
    // period's history comes with klineTableChange.
    void setPeriod(KlineTypeEnum type) { period_ = type; }
    void setIsLine(bool line) { isLine_ = line; }
    void setShowBoll(bool show) { showBoll_ = show; }
    void setIsFullScreen(bool fullScreen) { isFullScreen_ = fullScreen; }
    void setHideGrid(bool hide) { hideGrid_ = hide; }
    void setVolHidden(bool hidden) { volHidden_ = hidden; }
    void setShowMA(bool show) { showMA_ = show; }
    void setSecondaryState(SecondaryState state) { secondaryState_ = state; }
    // Tells the candles' listeners again after a change made in place.
    void refreshCandles() { candles_.refresh(); }
    // The chart's drawing tools and drawings; they live as long as the
    // controller, so every view of the instrument shares them.
    const std::shared_ptr<ChartDrawController> drawController = std::make_shared<ChartDrawController>();

    // Switches to the period and loads its first page.
    QCoro::Task<void> klineTableChange(KlineTypeEnum type);
    // The chart's load-more callback: false asks for the next older page.
    void loadMoreKline(bool flag);
    // One page: older than the oldest candle with insert, else up to now;
    // at most maximumRows candles in all when given.
    QCoro::Task<void> loadMore(bool insert = false, std::optional<int> maximumRows = std::nullopt);

    // Activates the tool, or none when it is the active one.
    void toggleDrawTool(ChartDrawTool tool) { drawController->toggleTool(tool); }
    // Drops the unfinished drawing, else the newest one.
    void undoDrawing() { drawController->undo(); }
    void clearDrawings() { drawController->clear(); }

    // Pages further back until the earliest anchor of the visible VWAP
    // studies is covered, the engine's bar limit is reached or history
    // ends. One load runs at a time; a call while it runs joins it.
    SharedOperation<void> ensureVwapHistory();

    bool isRT() const { return period_() == KlineTypeEnum::realTime; }
    // The shared desktop chart preferences it follows; null without them.
    KlinePreferences *preferences() const { return services_.preferences; }
    std::vector<int> maPeriods() const;
    bool noMoreHistory() const { return noMoreHistory_; }
    bool isLoadingMore() const { return isLoadingMore_; }
    bool isAnimating() const { return liveAnimationStart_.has_value(); }
    // The last candle as the quotes have made it: while the chart eases its
    // live candle, the values it eases towards. Null without candles.
    std::shared_ptr<const KLineEntity> lastCandleAtRest() const;

    // A view of the candles was shown or hidden. While every view that told
    // is hidden the candles follow no quote; one shown again, they take
    // each quote of the instrument they missed, in order, at rest (no
    // easing), and are refreshed once: the candles a chart never hidden
    // would show.
    void setViewShown(bool shown);
    // How many quotes of the bus the candles took in.
    int quotesTaken() const noexcept { return quoteListener_.taken(); }

protected:
    void onInit() override;
    void onClose() override;

private:
    struct CandleValues {
        double close = 0;
        double high = 0;
        double low = 0;
        double vol = 0;
        double amount = 0;
        friend bool operator==(const CandleValues &, const CandleValues &) = default;
    };

    // The bar texts the chart reads, in this order.
    enum class ExactField { open, high, low, close, volume };
    // The last texts written by this controller and the doubles they hold.
    struct ExactTexts {
        std::shared_ptr<const KLineEntity::BarColumns> columns;
        std::array<double, 5> values{};
    };

    QCoro::Task<void> start();
    // A bar field as its exact text holds it, else fallback.
    double exactField(const KLineEntity &candle, ExactField field, QStringView key, double fallback) const;
    void setExactTexts(KLineEntity &candle, double open, double high, double low, double close, double volume);
    void calculateIndicators();
    void recalculateIndicators();
    bool updateMarketQuote(const MarketQuoteItem &quote);
    void finishCatchUp();
    // Shown again after more quotes than were kept for it: the candles are
    // loaded anew, as at the start.
    void reloadAfterLongHide();
    void updateFrame(const KLineFrame &frame);
    void applyTick(qint64 time, double price);
    void appendRealtimePrice(qint64 time, double price);
    void appendCandle(qint64 time, double price);
    void animateLiveCandle(double close, double high, double low);
    void advanceLiveCandleAnimation();
    void finishLiveCandleAnimation();
    void setLastCandle(const CandleValues &values);
    // While the last candle moves: the high and low it moves to, which the
    // chart keeps in its price range, so that the range moves once, at the
    // move's first step, and not at every step. The candle takes it with its
    // first step, not at the quote: until then it is drawn as it was, so a
    // refresh before that step (the studies' answer) repaints nothing off
    // the fade's frames.
    std::optional<KLineEntity::PriceSpan> easingSpan() const;
    QCoro::Task<void> updateLastVol();
    std::optional<qint64> vwapAnchor() const;
    QCoro::Task<void> loadVwapHistory(int generation);
    void initializeChartOrders();
    void syncChartOrders();
    void resetChartOrders();
    KlineRequestDTO pageRequest(qint64 startTime, qint64 limit) const;

    Observable<KlineTypeEnum> period_;
    Observable<KLineListPtr> candles_{std::make_shared<KLineList>()};
    Observable<bool> loading_{true};
    Observable<bool> isLine_{true};
    Observable<bool> showNowPrice_{true};
    Observable<bool> showBoll_{false};
    Observable<bool> isFullScreen_{false};
    Observable<bool> hideGrid_{true};
    Observable<bool> volHidden_{false};
    Observable<bool> showMA_{false};
    Observable<SecondaryState> secondaryState_{SecondaryState::NONE};
    Observable<SecondaryState> secondaryState2_{SecondaryState::NONE};
    Observable<std::vector<QuantMonitorFill>> chartOrderFills_;

    MarketType market_;
    QString ticker_;
    Options options_;
    Services services_;
    QString marketOwnerId_;
    AliveToken alive_;

    int requestGeneration_ = 0;
    bool isLoadingMore_ = false;
    bool noMoreHistory_ = false;
    std::optional<qint64> oldestCandleTime_;
    qsizetype closedCandleCount_ = 0;

    std::optional<ExactTexts> exactTexts_;

    // The live candle moves on the display frames, so that the chart it
    // repaints is painted with everything else that changed in the frame.
    FrameTicker liveAnimationFrames_{[this] { advanceLiveCandleAnimation(); }, FramePace::fade};
    std::optional<qint64> liveAnimationStart_;
    CandleValues animationFrom_;
    CandleValues animationTo_;

    std::optional<SharedOperation<void>> vwapHistoryWork_;

    std::shared_ptr<ChartOrderSource> chartOrders_;
    std::optional<qint64> chartOrdersFrom_;

    std::vector<Subscription> eventSubscriptions_;
    std::vector<Subscription> reactions_;
    // The views shown now, once one told.
    std::optional<int> shownViews_;
    // Missed quotes are being taken: the candles change at rest and are
    // refreshed once at the end.
    bool catchingUp_ = false;
    ShownQuoteListener quoteListener_{
        {.take = [this](const MarketQuoteItem &quote) { return updateMarketQuote(quote); },
         .caughtUp = [this] { finishCatchUp(); },
         .everyQuoteOf = [this] { return ticker_; },
         .missedSome = [this] { reloadAfterLongHide(); }}};
};

} // namespace tavrin
