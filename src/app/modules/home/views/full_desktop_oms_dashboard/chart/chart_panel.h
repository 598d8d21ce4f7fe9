#pragma once

#include "app/data/model/market/market_quote_item.h"
#include "app/dataSdk/models/market/ticker_detail_dto.h"
#include "app/dataSdk/models/market/ticker_dto.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/controllers/chart_quote_header.h"
#include "app/dataSdk/enums/instrument_key.h"
#include "app/utils/clock/repaint_window.h"
#include "app/utils/reactive/subscription.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QHBoxLayout;
class QVBoxLayout;

namespace tavrin {

class ChromeLabel;
class ChromeNumber;
class FullDesktopInstrumentIcon;
class QuoteStat;

// What the workspace gives its chart panel.
struct ChartPanelInputs {
    QList<InstrumentKey> instruments = {};
    int activeIndex = 0;
    std::function<void(int)> onSelect = {};
    std::function<void(int)> onRemove = {};
};

// What the chart panel asks of the application.
struct ChartPanelServices {
    // The instrument's detail; fails for a failed request or an answer
    // without one.
    std::function<QCoro::Task<TickerDetailDTO>(TickerDTO)> loadDetail;
    // The candle chart of one instrument at a chart height.
    std::function<QWidget *(const InstrumentKey &instrument, int chartHeight)> chartView;

    static ChartPanelServices app();
};

// The trade desk's chart: one tab per chart instrument, the quote header of
// the active one (detail loaded once per activation, kept live by the
// market quotes, repainted at most every 200 ms) and its candle chart.
class ChartPanel : public QWidget {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds repaintWindow{200};

    explicit ChartPanel(ChartPanelInputs inputs, ChartPanelServices services = ChartPanelServices::app(),
                        QWidget *parent = nullptr);
    ~ChartPanel() override;

    void setInputs(ChartPanelInputs inputs);

    // The active instrument (the clamped index); none without instruments.
    std::optional<InstrumentKey> activeInstrument() const;
    int activeIndex() const;
    // Within the list only.
    void selectTab(int index);

    bool isLoading() const noexcept { return loading_; }
    const std::optional<QString> &error() const noexcept { return error_; }
    const std::optional<TickerDetailDTO> &detail() const noexcept { return detail_; }
    const ChartLiveQuote &live() const noexcept { return live_; }
    // The header as shown after the last repaint.
    const ChartQuoteHeader &header() const noexcept { return header_; }
    QWidget *chartView() const noexcept { return chart_; }
    QList<QWidget *> tabs() const { return tabs_; }

    // A live quote of the bus; only the active instrument's count.
    void updateQuote(const MarketQuoteItem &quote);

private:
    static QCoro::Task<void> loadDetail(QPointer<ChartPanel> self, InstrumentKey instrument);
    void startLoad();
    void rebuildTabs();
    void rebuildChart();
    void repaintHeader();

    ChartPanelInputs inputs_;
    ChartPanelServices services_;
    std::optional<TickerDetailDTO> detail_;
    ChartLiveQuote live_;
    bool loading_ = false;
    std::optional<QString> error_;
    ChartQuoteHeader header_;
    RepaintWindow headerRepaint_{repaintWindow, [this] { repaintHeader(); }};
    Subscription quoteSubscription_;
    QString chartKey_;

    QHBoxLayout *tabRow_;
    QList<QWidget *> tabs_;
    QWidget *spinner_;
    FullDesktopInstrumentIcon *icon_;
    ChromeLabel *name_;
    ChromeNumber *price_;
    ChromeNumber *change_;
    ChromeNumber *percent_;
    ChromeLabel *errorLine_;
    QList<QuoteStat *> stats_;
    QVBoxLayout *chartArea_;
    QWidget *chart_ = nullptr;
};

} // namespace tavrin
