/*
 * Switches the application's language while the bottom bar and the quote cards stay open, and
 * compares their texts with the translation tables. The widgets are built once per test and not
 * made again, so a right text after use() shows that the widget itself followed the change. The
 * source texts are Chinese and serve as the lookup keys. The locale is process-wide, so the
 * fixture puts the fallback back when a test ends.
 */
#include "app/dataSdk/market_registry/market_subscription_registry.h"
#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/localization/translation_locale.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/chrome_label.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/ticket/order_ticket_controls.h"
#include "app/modules/home/widgets/bars/full_desktop_bottom_status_bar.h"
#include "app/services/global/locale_type.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/utils/desktop/desktop_window_controller.h"
#include "candlegraph/renderer/study_port_caption.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

// The texts of the trade desk that stay on screen while the language is
// switched (in the settings dialog, over the open workbench) follow every
// language at once, as the tables give them.
class TradeDeskLanguageTest : public ::testing::Test {
protected:
    TradeDeskLanguageTest() { DesktopWindowController::resetForTesting(); }
    ~TradeDeskLanguageTest() override
    {
        use(TranslationLocale::fallback());
        DesktopWindowController::resetForTesting();
    }

    // Returns with the posted events already run, so a caller can read the new texts straight
    // away.
    static void use(const AppLocale &locale)
    {
        TranslationLocale::apply(locale);
        // The change reaches the application, then its windows, then their children.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    // Builds the bar on empty lists, as only its fixed texts matter here. The registry is passed
    // as a plain pointer to the fixture's member, so the bar must go before the fixture does; as a
    // local of the test body it does. Running the clock lets the work scheduled at construction
    // finish first.
    std::unique_ptr<FullDesktopBottomStatusBar> bottomBar()
    {
        FullDesktopBottomStatusBar::Options options;
        options.services.indices = []() -> QCoro::Task<QList<TickerListItemDTO>> { co_return {}; };
        options.services.watchlist = []() -> QCoro::Task<QList<TickerListItemDTO>> { co_return {}; };
        options.services.registry = &registry;
        options.services.syncSubscriptions = [] {};
        options.services.allowsMarketId = [](std::optional<int>) { return true; };
        auto bar = std::make_unique<FullDesktopBottomStatusBar>(std::move(options));
        clock.runPending();
        return bar;
    }

    VirtualClock clock;
    Clock::Override clockOverride{clock};
    MarketSubscriptionRegistry registry;
};

TEST_F(TradeDeskLanguageTest, BuiltInEnglishTheTextsFollowEveryLanguage)
{
    use(TranslationLocale::fallback());
    const auto bar = bottomBar();
    const OrderQuotePriceCard ask(true);
    const OrderQuotePriceCard bid(false);
    // These stop the test if the start is not English, since the loop would then prove less about
    // a change of language.
    ASSERT_EQ(bar->signOutButton()->text(), u"Sign out"_s);
    ASSERT_EQ(bar->selector()->text(), u"Market overview"_s);
    ASSERT_EQ(ask.caption()->text(), u"Ask · Buy"_s);

    // Each round starts from the language of the round before, so the texts must also change
    // between two translations and not just away from English.
    for (const LocaleType type : LocaleTypeHelper::all()) {
        const AppLocale locale = LocaleTypeHelper::locale(type);
        SCOPED_TRACE(locale.name().toStdString());
        use(locale);
        const QString language = locale.languageCode();
        // Looks the source text up afresh for this round's language, so the expected values come
        // from the tables and are not repeated here.
        const auto text = [&language](const QString &source) { return desktopTextForLanguage(source, language); };
        EXPECT_EQ(bar->signOutButton()->text(), text(u"退出登录"_s));
        EXPECT_EQ(bar->selector()->text(), text(u"市场概览"_s));
        EXPECT_EQ(bar->selector()->toolTip(), text(u"切换市场概览"_s));
        EXPECT_EQ(bar->displaySettingsButton()->toolTip(), text(u"显示设置"_s));
        // Each action keeps its source text as data, which does not change with the language; the
        // shown text is derived from it.
        for (QAction *action : bar->selectorMenu()->actions())
            EXPECT_EQ(action->text(), text(action->data().toString()));
        // The part before the dot stays as it is in every language; just the word after it is
        // translated.
        EXPECT_EQ(ask.caption()->text(), u"Ask · "_s + text(u"买入"_s));
        EXPECT_EQ(bid.caption()->text(), u"Bid · "_s + text(u"卖出"_s));
        // This caption is computed on each call, and the study and port are looked up together as
        // one key, "MA value".
        EXPECT_EQ(studyPortCaption(u"MA"_s, u"value"_s), text(u"MA value"_s));
    }
}

TEST_F(TradeDeskLanguageTest, TheChineseEntryShowsTheSimplifiedTexts)
{
    const auto bar = bottomBar();
    const OrderQuotePriceCard ask(true);
    const OrderQuotePriceCard bid(false);
    // The language list names its Chinese entry "繁體中文"; it stands for
    // zh_CN, whose texts are the simplified source texts.
    EXPECT_EQ(LocaleTypeHelper::label(LocaleType::zh), u"繁體中文"_s);
    use(LocaleTypeHelper::locale(LocaleType::zh));
    EXPECT_EQ(bar->signOutButton()->text(), u"退出登录"_s);
    EXPECT_EQ(bar->selector()->text(), u"市场概览"_s);
    EXPECT_EQ(ask.caption()->text(), u"Ask · 买入"_s);
    EXPECT_EQ(bid.caption()->text(), u"Bid · 卖出"_s);
    // The study's name is kept and its port translated: "value" becomes 数值 here, and "upper"
    // becomes 上轨 below.
    EXPECT_EQ(studyPortCaption(u"MA"_s, u"value"_s), u"MA 数值"_s);
    EXPECT_EQ(studyPortCaption(u"BOLL"_s, u"upper"_s), u"BOLL 上轨"_s);

    // A second switch on the same bar: it has to leave the Chinese texts as readily as it took
    // them.
    use(LocaleTypeHelper::locale(LocaleType::ja));
    EXPECT_EQ(bar->signOutButton()->text(), u"ログアウト"_s);
    EXPECT_EQ(bar->selector()->text(), u"マーケット概要"_s);
    // A port the catalogue does not know is shown as the chart writes it.
    EXPECT_EQ(studyPortCaption(u"ADX"_s, u"plus_di"_s), u"ADX plus_di"_s);
}

} // namespace
} // namespace tavrin
