/*
 * Runs the whole stock workspace against canned backend answers and checks it in compact and
 * desktop windows. A test first registers the answers with serve(), then builds a StockPage, puts
 * it in a window of a chosen size and runs frames until the loads have settled. Two logics matter
 * for that: the page's own, for indices, calendars and boards, and the "stockList" one found in
 * the DependencyContainer, for the hot list. Later tests act on the settled page by pulling,
 * resizing, switching the language or hiding it, and read the result from its widgets.
 */
#include "app/events/market_events.h"
#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/localization/translation_locale.h"
#include "app/localization/key_translator.h"
#include "app/modules/market/list/controllers/market_list_logic.h"
#include "app/modules/market/list/detail/page/market_detail_page_fixture.h"
#include "app/modules/market/list/views/quote_list_view.h"
#include "app/modules/market/stock/controllers/stock_logic.h"
#include "app/modules/market/stock/views/index_list.h"
#include "app/modules/market/stock/views/industry_card.h"
#include "app/modules/market/stock/views/information_card.h"
#include "app/modules/market/stock/views/stock_page.h"
#include "app/modules/market/stock/views/stock_panel.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/event_bus/event_bus.h"
#include "app/utils/format/key_text.h"
#include "app/widgets/containers/progress_ring.h"
#include "app/widgets/pull_to_refresh/pull_to_refresh.h"

#include <QCoreApplication>

#include <QLabel>
#include <QScrollArea>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace tavrin::test {
namespace {

// Returns the rows joined by commas but without brackets, because one caller puts them in a bare
// array and another inside an "items" object. Tickers count from 1 and asks from 100, so prefix
// "IX" starts with IX1 at 100; the percents alternate between 0.40 and -0.20.
QByteArray rows(const char *prefix, int count, qint64 market)
{
    QByteArrayList items;
    for (int i = 0; i < count; ++i)
        items << QStringLiteral(R"({"ticker":"%1%2","name":"Name %2","ask":"%3","bid":"1","change":"-0.5","percent":"%4","market":%5})")
                     .arg(QLatin1String(prefix))
                     .arg(i + 1)
                     .arg(100 + i)
                     .arg(i % 2 == 0 ? QStringLiteral("0.40") : QStringLiteral("-0.20"))
                     .arg(market)
                     .toUtf8();
    return items.join(',');
}

// Unlike rows(), this returns a complete JSON array. The change cycles through -1, 0 and 1 as i %
// 3 - 1.
QByteArray boards(int count)
{
    QByteArrayList items;
    for (int i = 0; i < count; ++i)
        items << QStringLiteral(R"({"id":"b%1","name":"Board %1","icon":"","pec":%2})").arg(i + 1).arg(i % 3 - 1).toUtf8();
    return "[" + items.join(',') + "]";
}

class StockPageTest : public MarketDetailPageFixture {
protected:
    // Registers an answer for each of the four endpoints the workspace loads from. The tests call
    // it before they build the page, so that the answers are in place when the page asks. The
    // number of indices and boards varies by test; the hot list has 20 rows each time.
    void serve(int indices, int industries)
    {
        const auto envelope = [](const QByteArray &data) { return jsonAnswer(R"({"code":0,"msg":"","data":)" + data + "}"); };
        // The qualification is needed: this class's two-argument serve() hides the base's overload
        // of the same name.
        MarketDetailPageFixture::serve("POST", QStringLiteral("/app-api/v1/market/recommended-index-list"),
                                       envelope("[" + rows("IX", indices, 6) + "]"));
        MarketDetailPageFixture::serve(
            "POST", QStringLiteral("/app-api/v1/market/get-economic-calendar"),
            envelope(R"({"financial":{"number":"4","icons":["a","b","c","d","e","f","g"]},"economic":{"number":"0","icons":[]}})"));
        MarketDetailPageFixture::serve("POST", QStringLiteral("/app-api/v1/market/industry-list"), envelope(boards(industries)));
        MarketDetailPageFixture::serve("POST", QStringLiteral("/app-api/v1/market/ticker-list"),
                                       envelope(R"({"items":[)" + rows("ST", 20, 3) + "]}"));
    }
    // Collects the texts of labels not hidden anywhere between themselves and their window. Labels
    // scrolled out of the viewport count as well, so a test can look for a text without scrolling
    // to it.
    static QStringList texts(const QWidget *root)
    {
        QStringList found;
        for (const QLabel *label : root->findChildren<QLabel *>())
            if (label->isVisibleTo(root->window()))
                found << label->text();
        return found;
    }
};

TEST_F(StockPageTest, TheCompactWorkspaceShowsIndicesCalendarsBoardsAndTheHotList)
{
    serve(5, 12);
    auto *page = new StockPage({});
    const auto window = windowOf(page, 393, 851);
    StockLogic &logic = page->logic();
    const auto stocks = DependencyContainer::instance().find<MarketListLogic>(QStringLiteral("stockList"));
    // The hot list loads through its own logic, so the page's loading flag says nothing about it
    // and both are waited for.
    ASSERT_TRUE(frameUntil([&] {
        return !logic.isLoading() && logic.industryList().size() == 12 && stocks->list().size() == 20;
    }));
    int frames = 0;
    // The condition turns true on its sixth check, so this waits for no state; it only gives the
    // layout a few rounds to settle after the data came.
    frameUntil([&] { return ++frames > 5; });
    // Five rows under 760: a scrolling row of narrow panels.
    EXPECT_EQ(page->indexList()->layoutNow().kind, IndexStripLayout::Kind::scroll);
    EXPECT_EQ(page->indexList()->panels().size(), 5);
    const QStringList shown = texts(window.get());
    EXPECT_TRUE(shown.contains(QStringLiteral("+2"))) << "seven flags: five chips and a +2 chip";
    // The hot list grows with its rows inside the page.
    QuoteListView *hot = page->findChild<QuoteListView *>();
    ASSERT_NE(hot, nullptr);
    // 20 rows of at least 60 make 1200, more than the window's 851, so the list cannot have been
    // squeezed into the window with a scroll area of its own.
    EXPECT_GE(hot->height(), 20 * 60);
    const IndustryCard *card = page->findChild<IndustryCard *>();
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->isWide());
    EXPECT_EQ(card->tileCount(), 12);
    EXPECT_LE(page->scrollArea()->widget()->width(), page->scrollArea()->viewport()->width())
        << "nothing runs past the window's right edge";
}

} // namespace
} // namespace tavrin::test

namespace tavrin::test {
namespace {

TEST_F(StockPageTest, TheDesktopWorkspaceLeavesTheCalendarsToTheShellAndShowsBoardsWide)
{
    serve(6, 12);
    auto *page = new StockPage({});
    const auto window = windowOf(page, 1600, 1000);
    const auto stocks = DependencyContainer::instance().find<MarketListLogic>(QStringLiteral("stockList"));
    ASSERT_TRUE(frameUntil([&] {
        return !page->logic().isLoading() && page->logic().industryList().size() == 12 && stocks->list().size() == 20;
    }));
    int frames = 0;
    frameUntil([&] { return ++frames > 5; });
    // At this width the card is expected not to exist at all, rather than to exist and be hidden.
    EXPECT_EQ(page->findChild<InformationCard *>(), nullptr);
    // Six rows from 760: five columns, the sixth alone on a second line.
    EXPECT_EQ(page->indexList()->layoutNow().kind, IndexStripLayout::Kind::wrap);
    EXPECT_EQ(page->indexList()->layoutNow().columns, 5);
    const IndustryCard *card = page->findChild<IndustryCard *>();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->isWide());
    EXPECT_TRUE(card->hasHero());
    // The hero shows one board and the tiles nine, which makes ten of the twelve served.
    EXPECT_EQ(card->tileCount(), 9) << "boards 11 and 12 are not shown in the wide form";
    QuoteListView *hot = page->findChild<QuoteListView *>();
    ASSERT_NE(hot, nullptr);
    EXPECT_TRUE(hot->showsCards());
    EXPECT_GE(hot->height(), 2 * 188) << "the hot list's cards take their rows' height";
}

// A pull from the top of the workspace reloads its indices, calendars,
// boards and the first page of its hot list, and ends at once.
TEST_F(StockPageTest, APullFromTheTopReloadsEverySectionAndEndsAtOnce)
{
    serve(6, 12);
    auto *page = new StockPage({});
    const auto window = windowOf(page, 430, 900);
    const auto stocks = DependencyContainer::instance().find<MarketListLogic>(QStringLiteral("stockList"));
    // Every start-up load must be over before the record is cleared, or a late one would be
    // counted as part of the pull.
    ASSERT_TRUE(frameUntil([&] { return !page->logic().isLoading() && stocks->list().size() == 20 && !stocks->loading()(); }));
    received->clear();

    pullDown(*page->scrollArea()->viewport());
    // Both loading flags are already false before the pull's requests begin, so without the count
    // this wait could end at once.
    ASSERT_TRUE(frameUntil([&] { return received->size() >= 4 && !page->logic().isLoading() && !stocks->loading()(); }));
    QStringList paths;
    for (const BackendRequest &request : *received)
        paths << request.path.section(u'/', -1);
    // The four loads may reach the backend in any order. Comparing the sorted list still shows
    // that each endpoint was asked exactly once.
    paths.sort();
    EXPECT_EQ(paths, QStringList({u"get-economic-calendar"_s, u"industry-list"_s, u"recommended-index-list"_s,
                                  u"ticker-list"_s}));
    EXPECT_EQ(stocks->nextPage(), 2) << "the hot list starts again from its first page";
    const PullToRefresh *pull = page->pullToRefresh();
    EXPECT_FALSE(pull->gesture().isRefreshing());
    EXPECT_FALSE(pull->indicator()->isVisible());
}

// Built in a wide window, the workspace takes the calendars over once the
// window narrows below the desktop frame, and leaves them again when wide.
TEST_F(StockPageTest, AWorkspaceBuiltWideShowsTheCalendarsWhileTheWindowIsNarrow)
{
    serve(6, 12);
    auto *page = new StockPage({});
    const auto window = windowOf(page, 1600, 1000);
    ASSERT_TRUE(frameUntil([&] { return !page->logic().isLoading() && page->logic().industryList().size() == 12; }));
    // Starting from 1600, the widths cross the desktop boundary three times: in, out and in again.
    // 900 is still on the narrow side.
    for (const auto &[width, shown] : {std::pair{393, true}, std::pair{1600, false}, std::pair{900, true}}) {
        SCOPED_TRACE(width);
        window->resize(width, 851);
        int frames = 0;
        frameUntil([&] { return ++frames > 3; });
        // Looked up afresh in each pass, since a resize may create or remove the card and an older
        // pointer could dangle.
        const InformationCard *card = page->findChild<InformationCard *>();
        // No card and a hidden card both count as not shown.
        EXPECT_EQ(card != nullptr && card->isVisibleTo(window.get()), shown);
    }
}

} // namespace
} // namespace tavrin::test

namespace tavrin::test {
namespace {

// The workspace's fixed texts follow a language switched while it shows.
TEST_F(StockPageTest, TheFixedTextsFollowALanguageSwitchedWhileThePageShows)
{
    KeyTranslator::install();
    serve(3, 2);
    auto *page = new StockPage({});
    const auto window = windowOf(page, 393, 851);
    ASSERT_TRUE(frameUntil([&] { return !page->logic().isLoading() && page->findChild<InformationCard *>(); }));
    // A key added here must be visible at this window size, and its text must differ between the
    // starting locale and zh_CN, or the checks after the switch fail.
    const QStringList keys{u"Indices"_s, u"calendars"_s, u"marketPage_industry"_s, u"economicCalendars"_s,
                           u"financialCalendars"_s, u"marketPage_hotTicker"_s};
    // Pairs each visible label's key with its text as "key=text", so a right text under the wrong
    // key is noticed as well.
    const auto shownKeys = [&] {
        QStringList shown;
        for (const StockKeyText *label : page->findChildren<StockKeyText *>())
            if (label->isVisibleTo(window.get()))
                shown << label->key() + u'=' + label->text();
        shown.sort();
        return shown;
    };
    const QStringList english = shownKeys();
    for (const QString &key : keys)
        EXPECT_TRUE(english.contains(key + u'=' + keyText(key))) << key.toStdString();
    const QStringList subtitles = texts(window.get());

    // The locale is shared by the whole process, so it is remembered here and put back at the end.
    // The checks in between are EXPECTs for that reason: a failing ASSERT would leave the test
    // with the Chinese locale still applied.
    const std::optional<AppLocale> before = TranslationLocale::current();
    TranslationLocale::apply(AppLocale(u"zh"_s, u"CN"_s));
    // The second turn handles what the first one posted.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    const QStringList chinese = shownKeys();
    for (const QString &key : keys) {
        EXPECT_TRUE(chinese.contains(key + u'=' + keyText(key))) << key.toStdString();
        // Takes the English entry for the key and cuts it after its first '='. The filter matches
        // substrings with regard to case, which is why "calendars=" does not also pick up
        // "economicCalendars=" or "financialCalendars=".
        EXPECT_FALSE(chinese.contains(key + u'=' + english.filter(key + u'=').value(0).section(u'=', 1)))
            << key.toStdString() << " still shows its English text";
    }
    // This label is looked up by its Chinese source text and not by a key, so shownKeys() does not
    // cover it.
    EXPECT_TRUE(texts(window.get()).contains(fullDesktopText(u"宏观数据与政策动态"_s)));
    EXPECT_NE(texts(window.get()), subtitles);
    // If no locale had been set before, the fallback is applied, as there is nothing to return to.
    TranslationLocale::apply(before.value_or(TranslationLocale::fallback()));
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

} // namespace
} // namespace tavrin::test

namespace tavrin::test {
namespace {

// The page stays alive behind other destinations: its index strip follows
// the quotes only while it shows, and catches up when shown again.
TEST_F(StockPageTest, AHiddenPagesIndexStripFollowsNoQuoteAndCatchesUpWhenShown)
{
    serve(3, 4);
    auto *page = new StockPage({});
    const auto window = windowOf(page, 1600, 900);
    StockLogic &logic = page->logic();
    ASSERT_TRUE(frameUntil([&] { return !logic.isLoading() && page->indexList()->panels().size() == 3; }));
    // IX1 is the first index served, so the quote belongs to the panel shownPrice reads. The bus
    // is drained before returning, so a check straight after the call already sees the quote's
    // effect.
    const auto quote = [](const char *ask) {
        eventBus().fire(MarketQuoteEvent(MarketQuoteItem{.marketType = MarketTypeEnum::indices,
                                                         .ticker = QStringLiteral("IX1"),
                                                         .percent = Decimal::parse(u"0.4"),
                                                         .ask = Decimal::parse(QByteArrayView(ask)),
                                                         .bid = Decimal::fromInt64(1)}));
        drainBus();
    };
    const auto shownPrice = [&] { return page->indexList()->panels().constFirst()->look().price.toString(); };

    // The served price of IX1 is 100, so reading 250 can only come from the quote.
    quote("250");
    EXPECT_EQ(shownPrice(), u"250"_s) << "a shown strip follows each quote";
    page->hide();
    quote("300");
    quote("310");
    EXPECT_EQ(shownPrice(), u"250"_s) << "a hidden strip does no work per quote";
    page->show();
    // Nothing runs the event loop between show() and this check, so the strip has to catch up
    // within show() itself. It goes straight to 310; the 300 that came in between is never seen on
    // it.
    EXPECT_EQ(shownPrice(), u"310"_s) << "shown again, it shows the last quote";
}

} // namespace
} // namespace tavrin::test
