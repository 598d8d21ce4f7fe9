/*
 * Checks how a tab bar measures its captions, shares out or scrolls its width, and reports taps.
 * Scrollable bars are sized so that the strip is narrower than the tabs, which makes the measured
 * widths and the scroll extent visible; a fixed bar divides its width evenly. Captions depend on
 * the process-wide locale, so the tests that rely on a language set it before building the bar and
 * put the former one back at the end.
 */
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/section_tabs.h"

#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/chrome_label.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/controllers/section_tab_metrics.h"

#include "app/localization/translation_locale.h"
#include "app/utils/clock/virtual_clock.h"

#include <QFontMetrics>
#include <QToolButton>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

QStringList manyTabs()
{
    return {QStringLiteral("全部"), QStringLiteral("外汇"), QStringLiteral("加密货币"), QStringLiteral("美股"),
            QStringLiteral("港股"), QStringLiteral("指数"), QStringLiteral("商品"), QStringLiteral("期货")};
}

// Lets the running scroll animation reach its end.
void finishScroll(VirtualClock &clock)
{
    // Scrolls are animated, so an offset is read only after this; the 200 ms must cover the whole
    // animation.
    clock.advanceBy(std::chrono::milliseconds(200));
}

TEST(SectionTabsTest, ArrowsFollowTheMeasuredExtentAndScrollingStopsAtTheEnds)
{
    VirtualClock clock;
    // Must precede the bar, so that its scroll animations run on the clock that finishScroll()
    // advances.
    Clock::Override onVirtualTime(clock);
    // The measured widths hold for the titles as measured: in Chinese.
    const std::optional<AppLocale> before = TranslationLocale::current();
    TranslationLocale::apply(AppLocale(QStringLiteral("zh"), QStringLiteral("CN")));
    QStringList picked;
    SectionTabs bar({.tabs = manyTabs(),
                     .selected = QStringLiteral("外汇"),
                     .onSelected = [&picked](const QString &label) { picked.append(label); },
                     .scrollable = true});
    EXPECT_FALSE(bar.leftArrow()->isEnabled());
    EXPECT_FALSE(bar.rightArrow()->isEnabled()) << "not laid out yet";
    bar.scrollTabs(140);
    EXPECT_EQ(bar.offset(), 0) << "no scrolling before the layout";

    // Of the 442 px, 42 go to what stands beside the strip, leaving it the 400 checked below.
    bar.resize(42 + 400, SectionTabs::height);
    bar.show();
    ASSERT_TRUE(bar.isLaidOut());
    ASSERT_EQ(bar.strip()->width(), 400);
    // Eight tabs of at least 76 px do not fit in 400.
    EXPECT_DOUBLE_EQ(bar.maxScrollExtent(), 8 * 76 + 0.0 - 400);
    EXPECT_FALSE(bar.leftArrow()->isEnabled());
    EXPECT_TRUE(bar.rightArrow()->isEnabled());

    bar.rightArrow()->click();
    finishScroll(clock);
    EXPECT_DOUBLE_EQ(bar.offset(), 140);
    EXPECT_TRUE(bar.leftArrow()->isEnabled());
    // From 140 another 140 would give 280, but the extent is 8 * 76 - 400 = 208, so the offset is
    // clamped there.
    bar.scrollTabs(140);
    finishScroll(clock);
    EXPECT_DOUBLE_EQ(bar.offset(), 208) << "stops at the right end";
    EXPECT_FALSE(bar.rightArrow()->isEnabled());
    bar.scrollTabs(-1000);
    finishScroll(clock);
    EXPECT_DOUBLE_EQ(bar.offset(), 0);
    EXPECT_FALSE(bar.leftArrow()->isEnabled());

    // With the offset back at 0, x = 86 falls in the second tab, which spans 76 to 152. That tab
    // is already the selected one, and the tap is reported all the same.
    bar.tapAt(QPointF(76 + 10, 10));
    EXPECT_EQ(picked, QStringList{QStringLiteral("外汇")});
    EXPECT_EQ(bar.selected(), QStringLiteral("外汇")) << "the owner changes the selection";
    // The locale outlives the test; the fallback is applied when none had been set.
    TranslationLocale::apply(before.value_or(TranslationLocale::fallback()));
}

// Without the scrollable flag no arrows are created, and five tabs share 500 px at 100 each, so
// nothing is left to scroll.
TEST(SectionTabsTest, FixedBarSharesTheWidthAndHasNoArrows)
{
    SectionTabs bar({.tabs = {QStringLiteral("要闻"), QStringLiteral("公告"), QStringLiteral("研究"),
                              QStringLiteral("财报"), QStringLiteral("日历")},
                     .selected = QStringLiteral("要闻")});
    bar.resize(500, SectionTabs::height);
    bar.show();
    EXPECT_EQ(bar.leftArrow(), nullptr);
    const QList<QRectF> rects = bar.tabRects();
    ASSERT_EQ(rects.size(), 5);
    for (const QRectF &rect : rects)
        EXPECT_DOUBLE_EQ(rect.width(), 100);
    EXPECT_DOUBLE_EQ(bar.maxScrollExtent(), 0);
}

TEST(SectionTabsTest, TheBuilderOutputIsMeasuredAndShown)
{
    SectionTabs bar({.tabs = {QStringLiteral("持仓")},
                     .labelBuilder = [](const QString &label) { return label + QStringLiteral(" (12345678)"); },
                     .scrollable = true});
    bar.resize(42 + 50, SectionTabs::height);
    bar.show();
    EXPECT_EQ(bar.shownText(QStringLiteral("持仓")), QStringLiteral("持仓 (12345678)"));
    ASSERT_EQ(bar.tabRects().size(), 1);
    // The built caption has 13 characters, 2 of the title and 11 added, giving 13 * 8 + 24 = 128.
    // The bare title would give only 40, below the 76 px minimum, so this width shows that the
    // builder's output was measured.
    EXPECT_DOUBLE_EQ(bar.tabRects().first().width(), 13 * 8 + 24);
}

// An owner hands the same tabs over at every change of its state; a
// caption that changed with it (a count) is measured again, the same one
// is not, and a new selection alone repaints.
TEST(SectionTabsTest, TheSameTabsHandedOverAgainKeepTheirWidthsUnlessACaptionChanged)
{
    QString count = QStringLiteral("1");
    SectionTabs bar({.tabs = {QStringLiteral("持仓"), QStringLiteral("资金")},
                     .selected = QStringLiteral("持仓"),
                     .labelBuilder =
                         [&](const QString &label) {
                             // Reads count by reference on each call, so a new count takes effect
                             // when the bar next asks for the caption.
                             return label == QStringLiteral("持仓") ? label + QStringLiteral(" (") + count + u')'
                                                                    : label;
                         },
                     .scrollable = true});
    // Narrower than the tabs: each keeps its measured width.
    bar.resize(42 + 60, SectionTabs::height);
    bar.show();
    const QList<QRectF> before = bar.tabRects();
    ASSERT_EQ(before.size(), 2);

    // Only the selection differs here, so the rectangles must stay exactly equal.
    bar.setTabs({QStringLiteral("持仓"), QStringLiteral("资金")}, QStringLiteral("资金"));
    EXPECT_EQ(bar.tabRects(), before);
    EXPECT_EQ(bar.selected(), QStringLiteral("资金"));

    // The caption grows from 6 characters to 10. At 8 px each plus 24 that is 72, raised to the 76
    // minimum, against 104, so the tab has to widen.
    count = QStringLiteral("12345");
    bar.setTabs({QStringLiteral("持仓"), QStringLiteral("资金")}, QStringLiteral("资金"));
    ASSERT_EQ(bar.tabRects().size(), 2);
    EXPECT_GT(bar.tabRects()[0].width(), before[0].width()) << "the longer caption widens its tab";
    EXPECT_EQ(bar.shownText(QStringLiteral("持仓")), QStringLiteral("持仓 (12345)"));
}

TEST(SectionTabsTest, ATranslatedTitleWiderThanItsMeasureWidensItsTabRatherThanBeingCut)
{
    // Measured by its four Chinese characters, shown in English.
    const std::optional<AppLocale> before = TranslationLocale::current();
    TranslationLocale::apply(AppLocale(QStringLiteral("en"), QStringLiteral("US")));
    const QString label = QStringLiteral("当日成交");
    SectionTabs bar({.tabs = {label, QStringLiteral("资金")}, .selected = label, .scrollable = true});
    bar.resize(42 + 120, SectionTabs::height);
    bar.show();
    const QString shown = bar.shownText(label);
    // Measured in the font the caption is expected to be drawn in; another size or weight would
    // make the comparisons below meaningless.
    const int advance = QFontMetrics(chromeFont(11.5, QFont::Bold)).horizontalAdvance(shown);
    // A precondition of the test: the English text with its insets must exceed the width measured
    // from the Chinese title, or the widening would not be exercised.
    ASSERT_GT(advance + 2 * SectionTabMetrics::textInset, SectionTabMetrics::tabWidth(label)) << shown.toStdString();
    ASSERT_EQ(bar.tabRects().size(), 2);
    // The inset applies on both sides, so what remains between them must hold the full text.
    EXPECT_GE(bar.tabRects()[0].width() - 2 * SectionTabMetrics::textInset, advance);
    EXPECT_GT(bar.maxScrollExtent(), 0) << "the wider tab scrolls into view";
    TranslationLocale::apply(before.value_or(TranslationLocale::fallback()));
}

} // namespace
} // namespace tavrin
