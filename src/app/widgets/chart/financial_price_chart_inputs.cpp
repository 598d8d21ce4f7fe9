/*
 * Turns a host's fields into the inputs of one chart view, and supplies the desktop colours and
 * sizes a host can put in those fields. financialPriceChartInputs keeps no state: it first settles
 * the lower panes from the settings and the newest candle, then chooses between the host's look
 * and the real-time look, then fills in the rest. Where settings are present they win over the
 * matching separate fields.
 */
#include "app/widgets/chart/financial_price_chart_inputs.h"

#include "theme/color_opacity.h"
#include "theme/desktop_role_colors.h"

#include <algorithm>

namespace tavrin {

namespace {

const DesktopRoleColors &rolesFor(bool dark)
{
    return desktopRoleColors(dark ? Brightness::dark : Brightness::light);
}

// Starts from a default ChartStyle and takes over just the three paddings, so the host's candle
// widths and now-price dashes do not reach a real-time line. Normal, minimum and maximum stroke
// width are equal, which leaves no range between them.
ChartStyle realtimeStyle(const ChartStyle &host)
{
    ChartStyle style;
    style.topPadding = host.topPadding;
    style.bottomPadding = host.bottomPadding;
    style.paneTopPadding = host.paneTopPadding;
    style.gridRows = 6;
    style.gridColumns = 4;
    style.lineStrokeWidth = 2;
    style.minLineStrokeWidth = 2;
    style.maxLineStrokeWidth = 2;
    style.dateTimeFormat = QStringList{QStringLiteral("HH"), QStringLiteral(":"), QStringLiteral("nn"),
                                       QStringLiteral(":"), QStringLiteral("ss")};
    return style;
}

// Colours not copied here, such as those of the highest and lowest value, stay at the ChartColors
// defaults. The line and the now-price share one accent for both directions, so a rise or fall
// does not change the colour.
ChartColors realtimeColors(const ChartColors &host, bool dark)
{
    ChartColors colors;
    colors.backgroundColors = host.backgroundColors;
    colors.nowPriceTextColor = host.nowPriceTextColor;
    colors.upColor = host.upColor;
    colors.downColor = host.downColor;
    colors.firstMaColor = host.firstMaColor;
    colors.secondMaColor = host.secondMaColor;
    colors.thirdMaColor = host.thirdMaColor;
    colors.gridColor = host.gridColor;
    colors.defaultTextColor = host.defaultTextColor;
    colors.selectBorderColor = host.selectBorderColor;
    colors.selectFillColor = host.selectFillColor;
    const quint32 line = rolesFor(dark).accent;
    colors.lineColor = line;
    colors.nowPriceUpColor = line;
    colors.nowPriceDownColor = line;
    return colors;
}

// The lower panes: the settings' choices, with the professional pane
// studies the candles carry put at their pane's place.
struct LowerPanes {
    QList<SecondaryState> states;
    // True means the states list decides, even when it is empty: settings without lower panes then
    // give NONE rather than the host's separate secondary states.
    bool fromList = false;
};

// Looks at the newest candle's configurations only, so the list must not end in a null entry.
// Overlay studies take no lower pane. A study replaces whatever the settings chose for its pane:
// with one state from the settings and a study in pane 1, the result is that state followed by
// PRO2.
LowerPanes lowerPanes(const FinancialPriceChartFields &fields, const KLineList &candles)
{
    LowerPanes panes;
    if (fields.settings)
        panes.states = fields.settings->secondaryStates();
    bool anyPaneStudy = false;
    if (!candles.empty() && candles.back()->professionalConfigurations) {
        const auto &configurations = *candles.back()->professionalConfigurations;
        for (int pane = 0; pane < 2; ++pane) {
            const bool studied = std::any_of(configurations.begin(), configurations.end(), [pane](const auto &c) {
                return !c.overlay() && c.pane() == pane;
            });
            if (!studied)
                continue;
            anyPaneStudy = true;
            // The slot must exist before it is assigned. With an empty list and a study only in
            // pane 1, two NONE entries are appended and the second becomes PRO2.
            while (panes.states.size() <= pane)
                panes.states.append(SecondaryState::NONE);
            panes.states[pane] = pane == 0 ? SecondaryState::PRO1 : SecondaryState::PRO2;
        }
    }
    panes.fromList = fields.settings.has_value() || anyPaneStudy;
    return panes;
}

} // namespace

ChartColors financialDesktopColors(bool dark, bool applicationDark)
{
    ChartColors colors;
    colors.backgroundColors = {0x00000000, 0x00000000};
    const DesktopRoleColors &chart = rolesFor(dark);
    colors.lineColor = chart.chartRise;
    colors.upColor = chart.chartRise;
    colors.downColor = chart.chartFall;
    colors.nowPriceUpColor = chart.chartRise;
    colors.nowPriceDownColor = chart.chartFall;
    colors.nowPriceTextColor = chart.chartPriceTagText;
    colors.firstMaColor = chart.chartFirstAverage;
    colors.secondMaColor = chart.chartSecondAverage;
    colors.thirdMaColor = chart.chartThirdAverage;
    colors.gridColor = chart.chartGrid;
    colors.defaultTextColor = chart.chartAxisText;
    colors.maxValueColor = chart.chartExtremes;
    colors.minValueColor = colors.maxValueColor;
    // A dark chart in a light application (dark true, applicationDark false) gets its line, grid
    // and text from the dark roles but its selection box from the light ones.
    colors.selectFillColor = rolesFor(applicationDark).raised;
    colors.selectBorderColor = rolesFor(applicationDark).line;
    return colors;
}

ChartStyle financialDesktopStyle()
{
    ChartStyle style;
    style.topPadding = 34;
    style.bottomPadding = 24;
    style.paneTopPadding = 10;
    style.candleSpacing = 10;
    style.candleBodyWidth = 7.4;
    style.candleWickWidth = 1.2;
    style.volumeBarWidth = 7.4;
    style.macdBarWidth = 3;
    style.verticalCrossWidth = 8.5;
    style.horizontalCrossWidth = 0.5;
    style.nowPriceDashLength = 2;
    style.nowPriceDashGap = 3;
    style.nowPriceLineWidth = 1;
    style.lineStrokeWidth = 2;
    style.minLineStrokeWidth = 2;
    style.maxLineStrokeWidth = 2;
    style.gridRows = 6;
    style.gridColumns = 8;
    style.dateTimeFormat.reset();
    return style;
}

KChartInputs financialPriceChartInputs(const FinancialPriceChartFields &fields,
                                       std::shared_ptr<const KLineList> candles,
                                       std::optional<ChartTimeViewport> viewport, bool dark)
{
    // The window setting alone decides this, not the viewport. A host that set a window but has no
    // candles yet gets the direct chart, already in the real-time look.
    const bool realtime = fields.realtimeWindowSeconds.has_value();
    const auto &settings = fields.settings;
    // Reads the list through the pointer, so candles must not be null and this must come before
    // the pointer is moved into the inputs.
    const LowerPanes panes = lowerPanes(fields, *candles);

    KChartInputs inputs;
    inputs.chartStyle = realtime ? realtimeStyle(fields.chartStyle) : fields.chartStyle;
    inputs.chartColors = realtime ? realtimeColors(fields.chartColors, dark) : fields.chartColors;
    inputs.surfaceColor = fields.surfaceColor;
    // The area under a line fades from this opacity to nothing.
    inputs.chartColors.lineFillTopColor = withOpacity(inputs.chartColors.lineColor, dark ? 0.26 : 0.18);
    // Both fill colours derive from the line colour chosen above, so a real-time line fades from
    // the accent, and fill colours set by the host are replaced.
    inputs.chartColors.lineFillBottomColor = withOpacity(inputs.chartColors.lineColor, 0);
    inputs.candles = std::move(candles);
    inputs.isLine = realtime || fields.isLine;
    inputs.mainState = settings ? settings->main() : fields.mainState;
    // A list shorter than two entries yields NONE for the panes it lacks.
    inputs.secondaryState = panes.fromList ? panes.states.value(0, SecondaryState::NONE) : fields.secondaryState;
    inputs.secondaryState2 = panes.fromList ? panes.states.value(1, SecondaryState::NONE) : fields.secondaryState2;
    inputs.volHidden =
        settings ? !settings->indicators().contains(FinancialSubIndicator::volume) : fields.volHidden;
    inputs.showInfoDialog = fields.showInfoDialog;
    // When the settings hide orders, the markers stay at their default. Otherwise a shared list
    // wins over tradeMarkers; without a count its full size is used, and the reveals are passed on
    // only with a shared list.
    if (!settings || settings->showOrders())
        inputs.tradeMarkers =
            fields.sharedTradeMarkers
                ? ChartTradeMarkers(fields.sharedTradeMarkers,
                                    fields.sharedTradeMarkerCount.value_or(fields.sharedTradeMarkers->size()),
                                    fields.tradeMarkerReveals)
                : ChartTradeMarkers(fields.tradeMarkers);
    inputs.tradeMarkerTextStyle = fields.tradeMarkerTextStyle;
    // The condition groups as (realtime or live) before the choice: a replay chart gets 100, the
    // same chart with a real-time window gets 48. A host value of 0 counts as given and is kept.
    inputs.xFrontPadding =
        fields.xFrontPadding.value_or(realtime || fields.mode == FinancialChartMode::live ? 48.0 : 100.0);
    inputs.fixedLength = fields.fixedLength;
    if (settings) {
        inputs.maDayList.assign(settings->maPeriods().begin(), settings->maPeriods().end());
        inputs.maVisibleList.assign(settings->maVisibleList().begin(), settings->maVisibleList().end());
    } else {
        inputs.maDayList = fields.maDayList;
        inputs.maVisibleList = fields.maVisibleList;
    }
    inputs.flingRatio = fields.flingRatio;
    inputs.onSecondaryTap = fields.onSecondaryTap;
    inputs.onSelectedChanged = fields.onSelectedChanged;
    inputs.drawController = fields.drawController;
    inputs.selectionKeyDirection = fields.selectionKeyDirection;
    inputs.gesturesEnabled = fields.gesturesEnabled;
    inputs.showNowPrice = fields.showNowPrice;
    inputs.translations = fields.translations;
    // In a real-time line the clock and the window length set the visible range, so loading older
    // candles, scaling and wheel zoom are all turned off whatever the host asked for.
    inputs.onLoadMore = realtime ? nullptr : fields.onLoadMore;
    inputs.canScale = !realtime && fields.canScale;
    inputs.mouseWheelZoom = !realtime && fields.mouseWheelZoom;
    inputs.isTapShowInfoDialog = true;
    inputs.hideGrid = settings ? !settings->gridEnabled() : fields.hideGrid;
    inputs.verticalTextAlignment = VerticalTextAlignment::right;
    inputs.timeViewport = std::move(viewport);
    return inputs;
}

} // namespace tavrin
