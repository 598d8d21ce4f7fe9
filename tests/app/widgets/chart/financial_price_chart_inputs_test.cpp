/*
 * Checks how the price chart's fields are turned into the inputs of the drawing widget. Nothing is
 * shown: each test fills a FinancialPriceChartFields, converts it and compares the result.
 * Settings, when present, take precedence over the separate fields, studies that ask for a pane
 * take precedence over both for the lower panes, and a real-time window switches the chart to a
 * plain line. The last test compares the dark and light palettes.
 */
#include "app/widgets/chart/financial_price_chart_inputs.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using Sub = FinancialSubIndicator;

// The studies are attached to the candle, which is where the conversion finds them. One candle is
// enough to carry them.
std::shared_ptr<const KLineList> candlesWith(std::vector<ProfessionalConfiguration> studies)
{
    auto candle = std::make_shared<KLineEntity>(KLineEntity::fromCustom(0, 1, 2, 0.5, 1.5, 10));
    candle->professionalConfigurations = std::make_shared<const std::vector<ProfessionalConfiguration>>(studies);
    return std::make_shared<const KLineList>(KLineList{candle});
}

// The kind doubles as the id. Setting a pane is what makes the study claim a lower pane instead of
// lying over the main chart.
ProfessionalConfiguration paneStudy(const char *kind, int pane)
{
    ProfessionalConfiguration::Options options;
    options.pane = pane;
    return ProfessionalConfiguration(QString::fromLatin1(kind), QString::fromLatin1(kind), options);
}

FinancialChartSettings settings(QList<Sub> indicators, bool showOrders = true)
{
    FinancialChartSettings::Options options;
    options.indicators = std::move(indicators);
    options.showOrders = showOrders;
    return FinancialChartSettings(MainState::MA, std::move(options));
}

// Passes the fields' own candles as the list to draw, so tests about settings and modes need not
// supply one.
KChartInputs inputsOf(const FinancialPriceChartFields &fields, bool dark = true)
{
    return financialPriceChartInputs(fields, fields.candles, std::nullopt, dark);
}

TEST(FinancialPriceChartInputs, LowerPanesFromSettingsPaneStudiesOrTheSeparateFields)
{
    struct Case {
        const char *what;
        std::optional<FinancialChartSettings> settings;
        std::vector<ProfessionalConfiguration> studies;
        SecondaryState first;
        SecondaryState second;
    };
    // Volume is not a lower pane, so {volume, kdj} gives KDJ and NONE. A study in pane 0 takes the
    // first slot and one in pane 1 the second: macd and rsi with ATR in pane 0 become PRO1 and
    // RSI. Once a study claims a pane, the separate fields are ignored for both slots, which is
    // why the last case ends in NONE.
    const Case cases[] = {
        {"fields pass through", std::nullopt, {}, SecondaryState::KDJ, SecondaryState::CCI},
        {"an overlay opens no pane", std::nullopt, {ProfessionalConfiguration(QStringLiteral("ma"), QStringLiteral("MA"))},
         SecondaryState::KDJ, SecondaryState::CCI},
        {"pane 1 only", settings({Sub::volume}), {paneStudy("ADX", 1)}, SecondaryState::NONE, SecondaryState::PRO2},
        {"pane 0 replaces the first choice", settings({Sub::macd, Sub::rsi}), {paneStudy("ATR", 0)},
         SecondaryState::PRO1, SecondaryState::RSI},
        {"settings without studies", settings({Sub::volume, Sub::kdj}), {}, SecondaryState::KDJ,
         SecondaryState::NONE},
        {"pane studies without settings", std::nullopt, {paneStudy("ATR", 0)}, SecondaryState::PRO1,
         SecondaryState::NONE},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        FinancialPriceChartFields fields;
        fields.settings = c.settings;
        fields.candles = candlesWith(c.studies);
        // KDJ and CCI are set in every case, so a result without them shows that settings or a
        // pane study replaced the fields.
        fields.secondaryState = SecondaryState::KDJ;
        fields.secondaryState2 = SecondaryState::CCI;
        const KChartInputs inputs = inputsOf(fields);
        EXPECT_EQ(inputs.secondaryState, c.first);
        EXPECT_EQ(inputs.secondaryState2, c.second);
    }
}

TEST(FinancialPriceChartInputs, SettingsDecideVolumeMarkersGridAndAverages)
{
    FinancialPriceChartFields fields;
    // These two fields contradict the settings assigned below, which shows which side wins.
    fields.volHidden = true;
    fields.hideGrid = true;
    fields.tradeMarkers = {ChartTradeMarker{}};
    fields.settings = settings({Sub::volume, Sub::macd});
    KChartInputs inputs = inputsOf(fields);
    EXPECT_FALSE(inputs.volHidden) << "the settings' volume pane wins over volHidden";
    EXPECT_EQ(inputs.tradeMarkers.size(), 1u);
    EXPECT_FALSE(inputs.hideGrid);
    EXPECT_EQ(inputs.mainState, MainState::MA);
    EXPECT_EQ(inputs.maDayList, (std::vector<int>{20, 60}));

    // The volume pane is missing from this list and orders are off, so volume is hidden and the
    // marker is dropped although the field still holds it.
    fields.settings = settings({Sub::macd}, false);
    inputs = inputsOf(fields);
    EXPECT_TRUE(inputs.volHidden);
    EXPECT_TRUE(inputs.tradeMarkers.empty()) << "markers off in the settings drop every marker";

    // Without settings the fields count again: the marker returns and hideGrid takes effect.
    fields.settings.reset();
    EXPECT_EQ(inputsOf(fields).tradeMarkers.size(), 1u);
    EXPECT_TRUE(inputsOf(fields).hideGrid);
}

TEST(FinancialPriceChartInputs, RealTimeWindowAndModeDefaults)
{
    FinancialPriceChartFields fields;
    // Loading more and wheel zoom are switched on first, so that the real-time case below can be
    // seen to switch them off.
    fields.onLoadMore = [](bool) {};
    fields.mouseWheelZoom = true;
    EXPECT_EQ(inputsOf(fields).xFrontPadding, 100);
    fields.mode = FinancialChartMode::live;
    EXPECT_EQ(inputsOf(fields).xFrontPadding, 48);
    fields.mode = FinancialChartMode::replay;
    EXPECT_EQ(inputsOf(fields).xFrontPadding, 100);
    EXPECT_TRUE(inputsOf(fields).onLoadMore);

    // The window overrides the mode: replay alone gives a front padding of 100, but with 30
    // seconds set it is 48, as in live mode.
    fields.realtimeWindowSeconds = 30;
    const KChartInputs line = inputsOf(fields, false);
    EXPECT_TRUE(line.isLine);
    EXPECT_FALSE(line.canScale);
    EXPECT_FALSE(line.mouseWheelZoom);
    EXPECT_FALSE(line.onLoadMore);
    EXPECT_EQ(line.xFrontPadding, 48);
    EXPECT_EQ(line.chartStyle.gridColumns, 4);
    EXPECT_EQ(line.chartColors.lineColor, 0xFF087FC4u);
    // The alpha is 0.18 × 255 = 45.9, rounded to 46, which is 0x2E; the colour part stays 087FC4.
    EXPECT_EQ(line.chartColors.lineFillTopColor, 0x2E087FC4u) << "0.18 of the line colour in the light theme";
    EXPECT_EQ(line.verticalTextAlignment, VerticalTextAlignment::right);
}

TEST(FinancialPriceChartInputs, DarkAndLightDesktopColoursDifferOnlyWhereTheyShould)
{
    // Not const, because the fields that may differ are overwritten below before the comparison.
    ChartColors dark = financialDesktopColors(true, true);
    const ChartColors light = financialDesktopColors(false, false);
    EXPECT_EQ(dark.upColor, 0xFF59D5A4u);
    EXPECT_EQ(light.gridColor, 0x3D52677Cu);
    EXPECT_EQ(light.selectFillColor, 0xFFF5F8FCu);
    // The second argument decides the selection colour: with the first still true, the fill is
    // already that of the light palette.
    EXPECT_EQ(financialDesktopColors(true, false).selectFillColor, 0xFFF5F8FCu)
        << "the selection follows the application's brightness";
    // Copies the six fields that may differ from light to dark. The comparison then covers the
    // rest, so a new difference in any other compared colour fails here.
    dark.gridColor = light.gridColor;
    dark.defaultTextColor = light.defaultTextColor;
    dark.maxValueColor = light.maxValueColor;
    dark.minValueColor = light.minValueColor;
    dark.selectFillColor = light.selectFillColor;
    dark.selectBorderColor = light.selectBorderColor;
    EXPECT_TRUE(dark == light);
    // The ordinary desktop grid has 8 columns, against 4 in the real-time line chart.
    EXPECT_EQ(financialDesktopStyle().gridColumns, 8);
}

} // namespace
} // namespace tavrin
