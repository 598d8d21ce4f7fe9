#pragma once

#include "app/widgets/chart/view_models/financial_chart_settings.h"
#include "candlegraph/view/k_chart_inputs.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace tavrin {

// The three uses of the desktop price chart; inside the chart the mode
// only chooses the default space after the newest candle.
enum class FinancialChartMode { market, live, replay };

// Everything a host decides about its desktop price chart. Settings, when
// given, override the overlay, lower panes, volume, moving averages, grid
// and order markers given as separate fields.
struct FinancialPriceChartFields {
    FinancialChartMode mode = FinancialChartMode::market;
    // Set: a real-time line over that many seconds.
    std::optional<int> realtimeWindowSeconds{};
    bool realtimeLive = true;
    // Oldest first.
    std::shared_ptr<const KLineList> candles = std::make_shared<const KLineList>();
    ChartStyle chartStyle{};
    ChartColors chartColors{};
    // The flat colour of the host's surface under a see-through chart; the
    // chart then paints it itself (see KChartInputs::surfaceColor).
    std::optional<quint32> surfaceColor{};
    std::optional<FinancialChartSettings> settings{};
    bool isLine = false;
    bool volHidden = false;
    MainState mainState = MainState::NONE;
    SecondaryState secondaryState = SecondaryState::NONE;
    SecondaryState secondaryState2 = SecondaryState::NONE;
    // Absent: 48 for a real-time line or the live chart, else 100.
    std::optional<double> xFrontPadding{};
    int fixedLength = 2;
    std::vector<int> maDayList{5, 10, 20};
    std::vector<bool> maVisibleList{true, true, true};
    double flingRatio = 0.5;
    std::function<void()> onSecondaryTap{};
    std::function<void(bool)> onLoadMore{};
    std::function<void(std::shared_ptr<const KLineEntity>)> onSelectedChanged{};
    std::shared_ptr<ChartDrawController> drawController{};
    ChartKeyDirection selectionKeyDirection{};
    bool canScale = true;
    bool gesturesEnabled = true;
    bool mouseWheelZoom = false;
    std::vector<ChartTradeMarker> tradeMarkers{};
    // Markers a host keeps across frames, drawn instead of tradeMarkers
    // when given: handing the same list again copies nothing, here or in
    // the chart. The reveals, by marker id, replace those of the few
    // markers still fading in, so a frame of the fade needs no new list.
    std::shared_ptr<const std::vector<ChartTradeMarker>> sharedTradeMarkers{};
    std::vector<ChartTradeMarkers::Reveal> tradeMarkerReveals{};
    // Set: only that many of the shared markers, from the first, are drawn,
    // so that a host whose markers grow along one list hands it again.
    std::optional<std::size_t> sharedTradeMarkerCount{};
    std::optional<QFont> tradeMarkerTextStyle{};
    bool hideGrid = false;
    bool showNowPrice = true;
    bool showInfoDialog = true;
    ChartTranslationsByLocale translations = ChartTranslationsMap::chartViewDefault();
};

// The desktop look: colours for a dark or light chart; the selection's
// fill and border follow the application's own brightness.
ChartColors financialDesktopColors(bool dark, bool applicationDark);
// The desktop look's sizes.
ChartStyle financialDesktopStyle();

// The chart view's inputs for one list: the candles, or one frame of the
// real-time line with its viewport. `dark` is the chart's theme.
KChartInputs financialPriceChartInputs(const FinancialPriceChartFields &fields,
                                       std::shared_ptr<const KLineList> candles,
                                       std::optional<ChartTimeViewport> viewport, bool dark);

} // namespace tavrin
