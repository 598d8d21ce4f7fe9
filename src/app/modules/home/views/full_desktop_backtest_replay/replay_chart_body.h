#pragma once

#include "app/modules/home/views/full_desktop_backtest_replay/replay_panel_body.h"
#include "app/modules/home/views/full_desktop_backtest_replay/replay_shown_fills.h"
#include "app/modules/home/widgets/quant_replay/controllers/quant_replay_reveal.h"
#include "app/utils/clock/clock_animation.h"
#include "app/utils/clock/frame_ticker.h"
#include "app/widgets/chart/financial_price_chart.h"
#include "candlegraph/chart_trade_marker.h"
#include "candlegraph/chart_translations.h"

#include <QHash>
#include <QPointer>

class QLabel;
class QVBoxLayout;

namespace tavrin {

class ElidedTextLabel;
class FinancialChartIndicatorTools;
class FinancialChartSettingsButton;
class FinancialChartToolbar;
struct FinancialChartToolbarFields;
class FinancialPriceChart;

// A marker as drawn: the side word and the profit text in the language.
// Words already looked up in that language are kept in words.
void replayWordMarker(ChartTradeMarker &marker, const QString &language, QHash<QString, QString> &words);
// The markers as drawn, each at its fill's reveal progress. Words already
// looked up in that language can be kept in words across calls.
std::vector<ChartTradeMarker> replayShownMarkers(std::vector<ChartTradeMarker> markers,
                                                 const QuantReplayFillRevealState &reveal, const QString &language,
                                                 QHash<QString, QString> *words = nullptr);

// The chart panel: period and indicator toolbar, the price summary and the
// price chart in replay mode, whose newest candle grows and whose new fills
// fade in on a one-candle advance.
class ReplayChartBody final : public ReplayPanelBody {
    Q_OBJECT

public:
    ReplayChartBody(const FullDesktopBacktestReplayInputs &inputs, QWidget *parent);
    ~ReplayChartBody() override;

    void refresh() override;
    FinancialPriceChart *chart() const { return chart_; }
    const QuantReplayFillRevealState &fillReveal() const noexcept { return fillState_; }
    double candleProgress() const { return candleReveal_.value(); }

private:
    FinancialChartToolbarFields toolbarFields();
    bool animates() const;
    void fillFrame();
    // The chart's fields anew; with sameCandles the candle frame last
    // shown is shown again.
    void pushChart(bool sameCandles = false);

    QLabel *liveChip_ = nullptr;
    QLabel *positionChip_ = nullptr;
    FinancialChartSettingsButton *settingsButton_ = nullptr;
    FinancialChartIndicatorTools *tools_ = nullptr;
    FinancialChartToolbar *toolbar_ = nullptr;
    ElidedTextLabel *summary_ = nullptr;
    QVBoxLayout *bodyColumn_ = nullptr;
    struct MarkerSource {
        int revision = -1;
        int visibleCount = -1;
        int candleCount = -1;
        qsizetype fillCount = -1;
        qint64 periodMs = 0;
        bool dark = false;
        QString language;
        bool operator==(const MarkerSource &) const = default;
    };
    MarkerSource markerSource_;
    // What the toolbar, its tools and the settings button were last given:
    // a frame that changes none of it leaves them as they are (each of
    // them lays itself out anew when given its inputs).
    struct ToolbarSource {
        QStringList periods;
        QString selected;
        bool lineMode = false;
        std::optional<QString> indicatorFailure;
        std::optional<QString> periodLabel;
        bool operator==(const ToolbarSource &) const = default;
    };
    std::optional<ToolbarSource> toolbarSource_;
    std::optional<FinancialChartSettings> shownSettings_;
    // Shared with the chart, which takes the same list again each frame.
    std::shared_ptr<const std::vector<ChartTradeMarker>> worded_ = std::make_shared<const std::vector<ChartTradeMarker>>();
    // How many of them are shown: a seek along the run's fills hands the
    // same list with another count.
    std::size_t wordedCount_ = 0;
    // The translations of the markers' words in the language.
    QHash<QString, QString> markerWords_;
    std::optional<QString> markerError_;
    // The chart's labels and the summary strip's words in the interface
    // language, made again only for another language: a frame used to look
    // every one of them up.
    struct Words {
        QString locale;
        ChartTranslationsByLocale chart;
        std::vector<std::pair<QString, QString>> summaryLabels;
    };
    const Words &words();
    std::optional<Words> words_;
    std::shared_ptr<const KLineList> framed_;
    QPointer<FinancialPriceChart> chart_;
    int chartRevision_ = -1;
    ClockAnimation candleReveal_;
    QuantReplayCandleRevealState candleState_;
    ReplayShownFills shownFills_;
    QuantReplayFillRevealState fillState_;
    FrameTicker fillTicker_;
    qint64 fillStartMs_ = 0;
    Subscription reduceMotion_;
};

} // namespace tavrin
