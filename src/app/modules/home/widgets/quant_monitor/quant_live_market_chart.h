#pragma once

#include "app/dataSdk/enums/coin_type.h"
#include "app/dataSdk/enums/instrument_key.h"
#include "app/dataSdk/enums/market_type.h"
#include "app/dataSdk/models/market/ticker_detail_dto.h"
#include "app/dataSdk/ws/app_lifecycle_observer.h"
#include "app/utils/reactive/subscription.h"
#include "app/widgets/chart/view_models/financial_chart_settings.h"
#include "candlegraph/entity/k_line_entity.h"

#include <QCoroTask>
#include <QColor>
#include <QWidget>

#include <array>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QStackedLayout;
class QHBoxLayout;
class QToolButton;

namespace tavrin {

class QuantLiveChartTitle;
class FinancialChartIndicatorData;
class FinancialChartSettingsButton;
class FinancialChartTimeframePicker;
class FinancialRealtimeWindowPicker;
struct FinancialRealtimeWindowPickerFields;
class FrameRefresh;
struct FinancialChartTimeframePickerFields;
class FinancialPriceChart;
class KLineLogic;
class QuantLiveChart;
class QuantLiveChartFollowButton;
class QuantMonitorChartOrders;

// The run monitor's "实时行情": the live market of the selected product in
// the chosen period, with the user's own fills as markers. It opens a
// candle feed of its own (owner "quant-monitor-chart-" and a process-wide
// number) only while it is wanted, shown and in the foreground, closes it
// otherwise or when its inputs change, and can freeze its picture while
// the data keeps flowing. What happens on the way is told to `onLog`.
class QuantLiveMarketChart final : public QWidget, private AppLifecycleObserver {
public:
    struct Inputs {
        // The live run's chart while a run is active; it outlives the input.
        const QuantLiveChart *chart = nullptr;
        QString strategyId;
        QString symbol; // the product code the strategy names
        std::optional<MarketType> market;
        std::optional<QString> timeframe; // none is "1m"
        std::function<void(const QString &)> onTimeframeChanged;
        int realtimeWindowSeconds = 30; // the visible window of the "rt" line
        std::function<void(int)> onRealtimeWindowChanged = {};
        // No price-pane overlay and the volume pane alone unless chosen.
        FinancialChartSettings settings{MainState::NONE, {.indicators = QList<FinancialSubIndicator>{FinancialSubIndicator::volume}}};
        std::function<void(FinancialChartSettings)> onSettingsChanged = {};
        std::optional<CoinType> account;
        std::optional<TickerDetailDTO> product;
        bool active = false;
        std::function<void(const QString &, bool)> onLog;
    };

    // The settings a new monitor starts with.
    static FinancialChartSettings defaultSettings() { return Inputs{}.settings; }

    explicit QuantLiveMarketChart(Inputs inputs, QWidget *parent = nullptr);
    ~QuantLiveMarketChart() override;

    void setInputs(Inputs inputs);

    const QString &owner() const noexcept { return owner_; }
    bool hasFeed() const noexcept { return feed_ != nullptr; }
    bool following() const noexcept { return following_; }
    const std::optional<QString> &error() const noexcept { return error_; }
    // The text of the chart area when it has no candles to draw.
    QString emptyText() const;
    QString title() const;
    void toggleFollowing();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void didChangeAppLifecycleState(AppLifecycleState state) override;
    QString timeframe() const;
    FinancialChartTimeframePickerFields pickerFields();
    FinancialRealtimeWindowPickerFields windowFields();
    KLineListPtr prepared(const KLineList &candles);
    void sync();
    void connectFeed();
    QCoro::Task<void> search(QString symbol, int period, qint64 generation);
    void openFeed(const InstrumentKey &instrument, std::optional<qint64> precision, int period);
    void disconnectFeed();
    // Stops the chart's frames while it is not wanted, shown and in the
    // foreground; the next refresh with candles sets them going again.
    void holdChart();
    void syncOrders();
    void clearOrders();
    void log(const QString &text, bool error = false);
    void refresh();
    // The toolbar's controls and the title's head, where what they show
    // changed.
    void refreshToolbar();
    // Where one toolbar row cannot hold every control at its size: the
    // follow control in its narrow form, and where that is not enough, the
    // buttons on a second row.
    void fitToolbar();
    KLineListPtr shownCandles() const;
    // The title's part that stays and the last price after it.
    QString titleHead() const;
    QString titlePrice(const KLineList &shownCandles) const;

    Inputs inputs_;
    QString owner_;
    std::unique_ptr<QuantMonitorChartOrders> orders_;
    // What the fills were last bound to.
    struct OrdersBound {
        CoinType account;
        qint64 market = 0;
        QString ticker;
        qint64 sinceMs = 0;
        bool operator==(const OrdersBound &) const = default;
    };
    std::optional<OrdersBound> ordersBound_;
    std::shared_ptr<KLineLogic> feed_;
    qint64 generation_ = 0;
    bool connecting_ = false;
    std::optional<QString> error_;
    bool foreground_ = true;
    bool active_ = false;
    int pricePrecision_ = 2;
    bool lineMode_ = true;
    bool dataLogged_ = false;
    bool following_ = true;
    std::optional<qint64> pausedAt_;
    KLineListPtr frozen_;
    std::unique_ptr<QuantLiveChart> frozenChart_;
    // Prepares the drawn candles with the studies of the settings.
    std::unique_ptr<FinancialChartIndicatorData> indicators_;

    QuantLiveChartTitle *titleLabel_ = nullptr;
    FinancialChartTimeframePicker *picker_ = nullptr;
    FinancialRealtimeWindowPicker *windowPicker_ = nullptr;
    FinancialChartSettingsButton *settingsButton_ = nullptr;
    QToolButton *candleButton_ = nullptr;
    QToolButton *lineButton_ = nullptr;
    QuantLiveChartFollowButton *followButton_ = nullptr;
    QWidget *toolbar_ = nullptr;
    QHBoxLayout *firstRow_ = nullptr;
    QHBoxLayout *secondRow_ = nullptr;
    bool twoRows_ = false;
    // What the toolbar's form was last chosen for.
    struct ToolbarFit {
        int width = 0;
        QString language;
        QString timeframe;
        int window = 0;
        bool following = false;
        // The title's length: its figures change with every price, its
        // length seldom.
        qsizetype titleLength = 0;
        bool operator==(const ToolbarFit &) const = default;
    };
    std::optional<ToolbarFit> fitted_;
    // What the two pickers were last given.
    struct PickersShown {
        QString timeframe;
        bool active = false;
        int window = 0;
        QString language;
        bool operator==(const PickersShown &) const = default;
    };
    std::optional<PickersShown> pickersShown_;
    // What the toolbar was last set for.
    struct ToolbarShown {
        QString language;
        QString timeframe;
        bool active = false;
        int window = 0;
        bool lineMode = false;
        bool following = false;
        QString product;
        std::array<QRgb, 6> colours{};
        bool operator==(const ToolbarShown &) const = default;
    };
    std::optional<ToolbarShown> toolbarShown_;
    QString titleHead_;
    QStackedLayout *area_ = nullptr;
    QLabel *message_ = nullptr;
    QToolButton *reload_ = nullptr;
    FinancialPriceChart *chart_ = nullptr;
    // Many quotes a frame: the picture follows once a frame.
    FrameRefresh *follow_ = nullptr;
    Subscription lifecycle_;
    Subscription fillsWatch_;
    Subscription indicatorsWatch_;
    std::vector<Subscription> feedWatches_;
};

} // namespace tavrin
