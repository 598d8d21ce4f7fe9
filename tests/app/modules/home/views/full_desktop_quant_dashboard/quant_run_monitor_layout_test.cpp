#include "app/modules/home/views/full_desktop_quant_dashboard/quant_run_monitor_fixture.h"

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

// "运行监控" in its default layout in the window sizes traders use: every
// panel gets at least its minimum height, so that the header and the
// account figures are whole from the first display.
class QuantRunMonitorLayoutTest : public test::QuantRunMonitorFixture, public ::testing::WithParamInterface<QSize> {};

TEST_P(QuantRunMonitorLayoutTest, EveryPanelHasAtLeastItsMinimumHeight)
{
    ASSERT_NO_FATAL_FAILURE(openRunMonitor(GetParam()));
    settle();
    QuantMonitorHeaderBar *bar = header();

    const std::pair<QString, int> minimums[] = {{u"monitorHeader"_s, 88}, {u"monitorKpis"_s, 108}, {u"monitorChart"_s, 180},
                                                {u"execution"_s, 135},    {u"equity"_s, 135},      {u"risk"_s, 120},
                                                {u"positions"_s, 120},    {u"monitorLogs"_s, 120}};
    for (const auto &[panel, minimum] : minimums) {
        SCOPED_TRACE(panel.toStdString());
        QWidget *frame = named(u"dock-frame-"_s + panel);
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(frame->isVisible());
        EXPECT_GE(frame->height(), minimum);
    }
    // The header bar has its full height, and each figure tile its three lines.
    EXPECT_EQ(bar->height(), 55);
    QWidget *kpis = named(u"quant-monitor-account-overview"_s);
    ASSERT_NE(kpis, nullptr);
    const QList<QWidget *> tiles = kpis->findChildren<QWidget *>(u"quant-monitor-kpi"_s);
    ASSERT_EQ(tiles.size(), 6);
    for (const QWidget *tile : tiles)
        EXPECT_GE(tile->height(), tile->minimumSizeHint().height());
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, QuantRunMonitorLayoutTest, ::testing::Values(QSize(1280, 800), QSize(1920, 1080)));

} // namespace
} // namespace tavrin
