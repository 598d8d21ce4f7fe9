#pragma once

#include "app/dataSdk/enums/kline_type_enum.h"
#include "app/dataSdk/enums/instrument_key.h"
#include "app/dataSdk/enums/market_type.h"
#include "app/utils/clock/frame_repaint_gate.h"
#include "app/utils/reactive/subscription.h"
#include "app/widgets/chart/deferred_rebuild.h"
#include "candlegraph/entity/k_line_entity.h"

#include <QColor>
#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QHBoxLayout;
class QStackedWidget;
class QTabBar;

namespace tavrin {

class DependencyContainer;
class FinancialChartToolbar;
class FinancialPriceChart;
class FinancialRealtimeWindowPicker;
class KLineLogic;
class KlineCandleStrip;
class KlineControlButton;
class KlineDrawingTools;
class KlinePageToolbar;

struct KlineChartWidgetsOptions {
    // The view's identity, e.g. "market-chart-" + market + "-" + ticker.
    QString key{};
    // The page toolbar offers a volume button.
    bool showVol = false;
    // The desktop forms (in a window of at least 960 px), the desktop chart
    // preferences and wheel zoom.
    bool desktopMode = false;
    // In desktop mode, the chart alone.
    bool compactDesktop = false;
    // The chart's height outside the desktop panel form.
    std::optional<double> chartHeight{};
    // The flat colour of the surface the chart stands on, when its host
    // paints one (read at each refresh, so it follows the theme). The chart
    // then paints that colour itself: its frames (a live candle's glide at
    // every quote) repaint nothing of the host beneath it.
    std::function<QColor(const QWidget *)> surface{};
};

// One instrument's candle chart: the face of its candle controller, shared
// by every view of the same market and ticker through the dependency
// container. It shows a loading state, the desktop price chart or an empty
// notice, the period tabs below the chart in the page form and, in the
// desktop panel form, the figures of the selected (else the last) candle.
// Unless compactDesktop is set, a toolbar stands above: the desktop one in
// the desktop panel form, the page one otherwise.
class KlineChartWidgets : public QWidget {
public:
    enum class Form { page, desktopPanel, compactDesktop };

    // An empty period list offers every period (but the year on crypto).
    KlineChartWidgets(QList<KlineTypeEnum> periods, InstrumentKey instrument,
                      KlineChartWidgetsOptions options = {}, QWidget *parent = nullptr,
                      DependencyContainer *container = nullptr);
    ~KlineChartWidgets() override;

    // The controller's tag in the container: market, "-", ticker, "-kline".
    static QString controllerTag(const InstrumentKey &instrument);

    const std::shared_ptr<KLineLogic> &logic() const noexcept { return logic_; }
    const QList<KlineTypeEnum> &periods() const noexcept { return periods_; }
    Form form() const;

    // The desktop toolbar's period action: the tab of a period this view
    // offers, other than the current one; anything else changes nothing.
    void selectDesktopPeriod(KlineTypeEnum period);

    // The full-screen button: leaves full screen while the controller is
    // shown full screen, else opens the full-screen route (the desktop
    // variant as a desktop panel filling the window, the page variant as
    // this same view). Needs the application navigation in the container.
    void toggleFullScreen(bool desktop);
    // The desktop settings button: the chart settings dialog of the
    // container's control hooks over the stored preferences.
    void openDesktopSettings();
    // The page settings button: the sub-chart picker; its answer, or NONE
    // for none, becomes the controller's sub-chart.
    QCoro::Task<void> pickSubChart();

    int realtimeWindowSeconds() const noexcept { return realtimeWindowSeconds_; }

    // Null in the forms without them.
    FinancialChartToolbar *desktopToolbar() const noexcept { return desktopToolbar_; }
    FinancialRealtimeWindowPicker *realtimeWindowPicker() const noexcept { return windowPicker_; }
    KlineDrawingTools *desktopDrawingTools() const noexcept { return desktopDrawing_; }
    KlineControlButton *desktopSettingsButton() const noexcept { return desktopSettings_; }
    KlineControlButton *desktopFullScreenButton() const noexcept { return desktopFullScreen_; }
    KlinePageToolbar *pageToolbar() const noexcept { return pageToolbar_; }

    FinancialPriceChart *priceChart() const noexcept { return chart_; }
    KlineCandleStrip *candleStrip() const noexcept { return strip_; }
    QTabBar *periodTabs() const noexcept { return tabs_; }
    // 0 loading, 1 chart, 2 no data.
    int chartPage() const;
    const std::shared_ptr<const KLineEntity> &selectedCandle() const noexcept { return selected_; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // Whether the chart lies behind another view of a shown window (a
    // hidden destination or panel): what it shows waits until it is shown.
    bool behindAnotherView() const;
    void buildTabs();
    void buildDesktopToolbar();
    void refreshDesktopToolbar();
    void refreshIndicatorTools();
    void follow();
    void refreshChart();
    void refreshStrip();
    void refreshForm();
    void selectCandle(std::shared_ptr<const KLineEntity> candle);
    // Tells the controller, which follows no quote while all its views are hidden.
    void tellShown(bool shown);

    QList<KlineTypeEnum> askedPeriods_;
    MarketType market_;
    QString ticker_;
    KlineChartWidgetsOptions options_;
    DependencyContainer *registry_ = nullptr;
    std::shared_ptr<KLineLogic> logic_;
    QList<KlineTypeEnum> periods_;
    std::shared_ptr<const KLineEntity> selected_;
    int realtimeWindowSeconds_ = 30;
    // The chart and the strip missed a change while behind another view.
    bool chartStale_ = false;
    bool stripStale_ = false;
    // What the controller was last told of this view's showing.
    bool toldShown_ = false;

    QStackedWidget *area_ = nullptr;
    FinancialPriceChart *chart_ = nullptr;
    KlineCandleStrip *strip_ = nullptr;
    QTabBar *tabs_ = nullptr;
    KlinePageToolbar *pageToolbar_ = nullptr;
    FinancialChartToolbar *desktopToolbar_ = nullptr;
    // The toolbar's tools: the indicator tools ending with the row, or the
    // row alone.
    QWidget *toolArea_ = nullptr;
    QHBoxLayout *toolAreaLayout_ = nullptr;
    QWidget *desktopRow_ = nullptr;
    QPointer<QWidget> indicatorTools_;
    // Settings arrive as several stored values at once: the strip is built
    // once for all of them, after the event that changed them.
    DeferredRebuild toolsRebuild_{this, [this] { refreshIndicatorTools(); }};
    FinancialRealtimeWindowPicker *windowPicker_ = nullptr;
    KlineDrawingTools *desktopDrawing_ = nullptr;
    KlineControlButton *desktopSettings_ = nullptr;
    KlineControlButton *desktopFullScreen_ = nullptr;
    // The candles change on the frames of the live candle's fade and also
    // when a quote's studies arrive, between them: the strip's figures,
    // which change only with the quotes, follow at once while nothing
    // moves, and while something fades on the fade's next frame, so that
    // they paint in a window frame the chart paints anyway.
    FrameRepaintGate stripFigures_{[this] { refreshStrip(); }, FrameRepaintGate::Folding::whileMoving};
    std::vector<Subscription> subscriptions_;
};

} // namespace tavrin
