#include "app/modules/home/views/full_desktop_quant_dashboard/quant_run_monitor_fixture.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/localization/translation_locale.h"
#include "app/services/global/locale_type.h"

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

// "运行监控" in its default layout in the window sizes traders use: every
// panel gets at least its minimum size, so that the header and the account
// figures are whole from the first display and the four panels side by side
// in the chart's row ("参数与风控" last) keep their widths.
class QuantRunMonitorLayoutTest : public test::QuantRunMonitorFixture, public ::testing::WithParamInterface<QSize> {};

TEST_P(QuantRunMonitorLayoutTest, EveryPanelHasAtLeastItsMinimumSize)
{
    ASSERT_NO_FATAL_FAILURE(openRunMonitor(GetParam()));
    settle();
    QuantMonitorHeaderBar *bar = header();

    const std::pair<QString, QSize> minimums[] = {
        {u"monitorHeader"_s, {320, 88}}, {u"monitorKpis"_s, {520, 108}}, {u"monitorChart"_s, {280, 180}},
        {u"execution"_s, {230, 135}},    {u"equity"_s, {240, 135}},      {u"risk"_s, {220, 120}},
        {u"positions"_s, {250, 120}},    {u"monitorLogs"_s, {215, 120}}};
    for (const auto &[panel, minimum] : minimums) {
        SCOPED_TRACE(panel.toStdString());
        QWidget *frame = named(u"dock-frame-"_s + panel);
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(frame->isVisible());
        EXPECT_GE(frame->width(), minimum.width());
        EXPECT_GE(frame->height(), minimum.height());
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

// The live chart's toolbar in every language: each control keeps at least
// its size hint (no text cut inside a button); the title alone gives way.
TEST_P(QuantRunMonitorLayoutTest, EveryChartToolbarControlKeepsItsSizeInEveryLanguage)
{
    ASSERT_NO_FATAL_FAILURE(openRunMonitor(GetParam()));
    settle();
    // The real-time line (its window picker) and a candle period (its two
    // drawing buttons).
    for (const QString &timeframe : {u"rt"_s, u"1m"_s}) {
        for (const LocaleType language : LocaleTypeHelper::all()) {
            if (language == LocaleType::system)
                continue;
            SCOPED_TRACE(timeframe.toStdString() + ' ' + LocaleTypeHelper::code(language).toStdString());
            dashboard()->runMonitor().setChartTimeframe(timeframe);
            TranslationLocale::apply(LocaleTypeHelper::locale(language));
            settle();
            QWidget *toolbar = named(u"quant-live-chart-toolbar"_s);
            ASSERT_NE(toolbar, nullptr);
            int shown = 0;
            for (QWidget *control : toolbar->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
                // The title (in a slot that ignores its width) gives way.
                if (!control->isVisible() || control->sizePolicy().horizontalPolicy() == QSizePolicy::Ignored)
                    continue;
                ++shown;
                SCOPED_TRACE(control->objectName().toStdString());
                EXPECT_GE(control->width(), control->sizeHint().width());
                EXPECT_TRUE(toolbar->rect().contains(control->geometry())) << "inside the toolbar";
            }
            EXPECT_GE(shown, 4);
            EXPECT_EQ(toolbar->findChild<QWidget *>(u"quant-live-chart-candles"_s)->isVisible(), timeframe != u"rt"_s);
            // Narrow or not, the follow control reads its words.
            auto *follow = named<QAbstractButton>(u"quant-live-chart-follow"_s);
            ASSERT_NE(follow, nullptr);
            const QString following = desktopTextForLanguage(u"实时跟随"_s, LocaleTypeHelper::code(language));
            EXPECT_EQ(follow->accessibleName(), following);
            EXPECT_TRUE(follow->text() == following || follow->toolTip().contains(following));
        }
    }
    TranslationLocale::apply(TranslationLocale::fallback());
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, QuantRunMonitorLayoutTest, ::testing::Values(QSize(1280, 800), QSize(1920, 1080)));

} // namespace
} // namespace tavrin
