/*
 * Takes one chart widget through a chain of field changes and checks which view shows them. In a
 * real-time window without samples the chart view stands alone and draws a line; once samples
 * arrive, a real-time chart draws through a chart view. Dropping the window brings back the candle
 * form. The steps share one fields object, so their order matters.
 */
#include "app/widgets/chart/financial_price_chart.h"

#include "app/widgets/chart/financial_realtime_chart.h"
#include "candlegraph/view/k_chart_widget.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

std::shared_ptr<const KLineList> samples(int count)
{
    KLineList list;
    // Samples lie 500 ms apart: five of them span 2 s, well inside the 30 s window.
    for (int i = 0; i < count; ++i)
        list.push_back(std::make_shared<KLineEntity>(
            KLineEntity::fromCustom(1'700'000'000'000 + i * 500, 1.1 + i * 0.001, 1.1, 1.1, 1.1, 0)));
    return std::make_shared<const KLineList>(std::move(list));
}

TEST(FinancialPriceChart, ARealTimeWindowWithSamplesDrawsFramesThroughOneChartView)
{
    FinancialPriceChartFields fields;
    fields.realtimeWindowSeconds = 30;
    fields.realtimeLive = false;
    fields.candles = samples(0);
    FinancialPriceChart chart(fields);
    ASSERT_EQ(chart.realtimeChart(), nullptr) << "no samples: the chart view at once";
    ASSERT_NE(chart.chartView(), nullptr);
    EXPECT_TRUE(chart.chartView()->inputs().isLine);
    EXPECT_FALSE(chart.chartView()->inputs().timeViewport.has_value());

    fields.candles = samples(5);
    chart.setFields(fields);
    ASSERT_NE(chart.realtimeChart(), nullptr);
    KChartWidget *frameView = chart.chartView();
    ASSERT_NE(frameView, nullptr);
    EXPECT_EQ(chart.realtimeChart()->chart(), frameView);
    EXPECT_TRUE(frameView->inputs().timeViewport.has_value());

    fields.candles = samples(6);
    chart.setFields(fields);
    EXPECT_EQ(chart.chartView(), frameView) << "a new frame updates the same view";

    // Only the window is cleared; the six candles of the last step stay in the fields, hence the
    // size of 6 below.
    fields.realtimeWindowSeconds.reset();
    chart.setFields(fields);
    EXPECT_EQ(chart.realtimeChart(), nullptr);
    ASSERT_NE(chart.chartView(), nullptr);
    EXPECT_FALSE(chart.chartView()->inputs().isLine);
    EXPECT_EQ(chart.chartView()->inputs().candles->size(), 6u);
}

} // namespace
} // namespace tavrin
