#pragma once

#include "candlegraph/chart_colors.h"
#include "candlegraph/chart_draw_controller.h"
#include "candlegraph/chart_style.h"
#include "candlegraph/chart_time_viewport.h"
#include "candlegraph/chart_trade_markers.h"
#include "candlegraph/chart_translations.h"
#include "candlegraph/entity/k_line_entity.h"
#include "candlegraph/main_state.h"
#include "candlegraph/renderer/vertical_text_alignment.h"
#include "candlegraph/secondary_state.h"
#include "candlegraph/view/chart_key_selection.h"

#include <QFont>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tavrin {

// What a host gives the chart view. The view reads it and never changes
// it; a host hands a new one to change the chart.
struct KChartInputs {
    // Oldest first; absent or empty draws an empty chart.
    std::shared_ptr<const KLineList> candles;
    ChartStyle chartStyle;
    ChartColors chartColors;
    // The flat colour of the host's surface under a see-through ground.
    // Opaque, the view paints it under its frames itself, so nothing under
    // the view is painted again with each of them.
    std::optional<quint32> surfaceColor;
    // A close-price line instead of candles: no info window, and the
    // hovering pointer moves a tap selection.
    bool isLine = false;
    MainState mainState = MainState::MA;
    SecondaryState secondaryState = SecondaryState::MACD;
    // Whether the info window exists at all.
    bool showInfoDialog = true;
    bool volHidden = false;

    // Pinch and wheel zoom are allowed.
    bool canScale = true;
    // The host's drawing tools: while one is active, taps in the main pane
    // place drawings and the hovering pointer moves its cursor. The view
    // follows its changes.
    std::shared_ptr<ChartDrawController> drawController;
    // Decimals of the info window's prices, and of the painter's for an
    // empty series.
    int fixedLength = 2;
    // Fling distance per unit of release velocity (view pixels per second).
    double flingRatio = 0.5;
    // False ignores taps, drags, pinches, long presses and key and hover
    // selection; the wheel still zooms.
    bool gesturesEnabled = true;
    bool hideGrid = false;
    // Taps, keys and hover may select a candle.
    bool isTapShowInfoDialog = false;
    std::vector<int> maDayList{5, 10, 20};
    std::vector<bool> maVisibleList{true, true, true};
    // The mouse wheel zooms.
    bool mouseWheelZoom = false;
    // A fling reached an end of the history: true the newest, false the
    // oldest.
    std::function<void(bool)> onLoadMore;
    // A tap inside a sub-chart pane.
    std::function<void()> onSecondaryTap;
    // Every selection change; null when the selection ends.
    std::function<void(std::shared_ptr<const KLineEntity>)> onSelectedChanged;
    SecondaryState secondaryState2 = SecondaryState::NONE;
    // Keys to selection steps; without it the left and right arrows step.
    ChartKeyDirection selectionKeyDirection;
    bool showNowPrice = true;
    // A fixed time and price window: the painter then always draws at zoom
    // 1 and scroll 0.
    std::optional<ChartTimeViewport> timeViewport;
    // Base font of the trade-marker texts; the application font when none.
    std::optional<QFont> tradeMarkerTextStyle;
    // Order markers to draw; hovering one shows its detail card. A host
    // that hands its kept list again makes an input that copies no marker.
    ChartTradeMarkers tradeMarkers;
    // Info-window labels by locale key.
    ChartTranslationsByLocale translations = ChartTranslationsMap::chartViewDefault();
    VerticalTextAlignment verticalTextAlignment = VerticalTextAlignment::left;
    // Chart space after the newest candle, before zoom.
    double xFrontPadding = 100;
};

} // namespace tavrin
