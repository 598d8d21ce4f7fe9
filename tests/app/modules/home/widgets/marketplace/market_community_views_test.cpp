/*
 * Checks the marketplace's community pages and its listing detail page against fixed records,
 * without starting a server. One in-memory store feeds free functions that turn its records into
 * plain values such as cards, discussion rows and release blocks, and the tests compare those
 * values directly. Where a test empties one of the store's lists, it calls the function again to
 * see the new result. The widget tests build the detail layout inside a parent window and reach
 * its buttons by object name. Expected interface texts go through the localisation call too, so
 * they follow whatever language is in force.
 */
#include "app/modules/home/widgets/marketplace/market_community_rows.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"

#include "app/modules/home/widgets/marketplace/market_detail_geometry.h"
#include "app/modules/home/widgets/marketplace/market_text_rows.h"
#include "app/modules/home/widgets/marketplace/quant_marketplace_detail_layout.h"
#include "app/modules/home/workbench/marketplace/strategy_marketplace_store.h"
#include "app/modules/home/workbench/strategy/draft/visual_strategy_document.h"
#include "app/modules/home/workbench/strategy/project/strategy_project_file.h"
#include "app/utils/json/json_parser.h"
#include "backend/endpoints/marketplace/marketplace_demo_listings.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

// Every literal passed here must be a JSON object, because toObject() is applied without a look at
// the kind of value that was parsed.
JsonObject parsed(const char *json)
{
    return Json::parse(QByteArray(json)).toObject();
}

// The marketplace of one account, as fixed records: the user "me" with
// a published and a withdrawn listing, a draft in review and one not, the
// author "ann" with two listings, and acquisitions of both of hers.
class FixedStore final : public StrategyMarketplaceStore {
public:
    QList<JsonObject> listings() const override { return listings_; }
    // Gives the same list as listings(), withdrawn ones included, so leaving those out of a page
    // is up to the functions under test.
    QList<JsonObject> catalogueListings() const override { return listings_; }
    QList<JsonObject> drafts() const override { return drafts_; }
    QList<JsonObject> acquisitions() const override { return acquisitions_; }
    // Holds the comments of several listings at once; marketDiscussionRows has to pick out those
    // of the listing it is asked for.
    QList<JsonObject> comments() const override { return comments_; }
    QStringList favorites() const override { return {QStringLiteral("m1")}; }
    QStringList follows() const override { return follows_; }
    QString authorName() const override { return QStringLiteral("Me"); }
    QString authorBio() const override { return QStringLiteral("my own bio"); }
    QString currentAuthorId() const override { return QStringLiteral("me"); }
    bool loading() const override { return false; }
    bool hasMore() const override { return false; }
    std::optional<QString> error() const override { return std::nullopt; }
    // The 7 turns up again as the acquisition count on the card of m1 in the "mine" view.
    qint64 downloads(const QString &listingId) const override { return listingId == u"m1" ? 7 : 0; }
    // Only "ann" has a display name. Any other id comes back unchanged, so a comment by the user
    // is headed "me", not the "Me" of authorName().
    QString nameFor(const QString &authorId) const override { return authorId == u"ann" ? QStringLiteral("Ann") : authorId; }
    // The callback is dropped: nothing announces a change to these lists, and a test that edits
    // one has to ask for its cards again.
    Subscription subscribe(std::function<void()>) const override { return {}; }
    void dispose() override {}

    // These lists are public and mutable so that a test can empty one between two calls. Releases
    // are stored oldest first, and "a1" jumps from version 1 to 3, so a latest version cannot be
    // confused with the number of releases.
    QList<JsonObject> listings_{
        parsed(R"({"id":"m1","authorId":"me","sourceId":"src-1","status":"published","releases":[
            {"version":1,"createdAt":"2026-01-02T00:00:00Z","fields":{"title":"Mine","summary":"s1","notes":"first","backtest":{"runId":"r1"}}},
            {"version":2,"createdAt":"2026-02-03T00:00:00Z","fields":{"title":"Mine 2","summary":"s2","notes":"second"}}]})"),
        parsed(R"({"id":"m2","authorId":"me","sourceId":"src-2","status":"withdrawn","releases":[
            {"version":1,"createdAt":"x","fields":{"title":"Old"}}]})"),
        parsed(R"({"id":"a1","authorId":"ann","sourceId":"s","status":"published","releases":[
            {"version":1,"fields":{"title":"Ann one","summary":"one"}},{"version":3,"fields":{"title":"Ann three","summary":"three"}}]})"),
        parsed(R"({"id":"a2","authorId":"ann","sourceId":"t","status":"withdrawn","releases":[{"version":1,"fields":{"title":"Ann gone"}}]})"),
    };
    // One draft has a null feedback and the other a text, which covers both cases of the feedback
    // line on a draft's card.
    QList<JsonObject> drafts_{
        parsed(R"({"id":"d1","sourceId":"src-1","status":"review","feedback":null,"fields":{"title":"Waiting"}})"),
        parsed(R"({"id":"d2","sourceId":"src-3","status":"draft","feedback":"fix the risks","fields":{"title":"Open"}})"),
    };
    // Stored oldest first. Version 1 of "a1" is behind its latest 3, version 3 is level with it,
    // version 0 of "a2" is behind 1 on a withdrawn listing, and "zz" matches no listing. The
    // second literal needs its own delimiter: its text has a closing bracket followed by a quote,
    // which would end a plain raw string.
    QList<JsonObject> acquisitions_{
        parsed(R"({"listingId":"a1","version":1,"localName":"Ann copy","createdAt":"t1"})"),
        parsed(R"json({"listingId":"a1","version":3,"localName":"Ann copy (2)","createdAt":"t2"})json"),
        parsed(R"({"listingId":"a2","version":0,"localName":"Gone copy","createdAt":"t3"})"),
        parsed(R"({"listingId":"zz","version":1,"localName":"Lost copy","createdAt":"t4"})"),
    };
    // "c3" answers "c2", which answers "c1", so the chain is two replies deep. "c9" belongs to
    // another listing and sits between the others, so the filter must look at each record.
    QList<JsonObject> comments_{
        parsed(R"({"listingId":"a1","id":"c1","parent":null,"authorId":"ann","createdAt":"t1","text":"hello"})"),
        parsed(R"({"listingId":"m1","id":"c9","parent":null,"authorId":"me","createdAt":"t1","text":"elsewhere"})"),
        parsed(R"({"listingId":"a1","id":"c2","parent":"c1","authorId":"me","createdAt":"t2","text":"reply"})"),
        parsed(R"({"listingId":"a1","id":"c3","parent":"c2","authorId":"ann","createdAt":"t3","text":"deeper"})"),
    };
    QStringList follows_{QStringLiteral("ann")};
};

// A fixed text as the interface shows it.
QString t(const char *source)
{
    return fullDesktopText(QString::fromUtf8(source));
}

using Kind = MarketCommunityAction::Kind;

// Each breakpoint is checked on both of its sides, so moving one by a single pixel fails here.
TEST(MarketDetailGeometryTest, BreakpointsSidebarWidthsAndDates)
{
    EXPECT_TRUE(MarketDetailGeometry::wide(980));
    EXPECT_FALSE(MarketDetailGeometry::wide(979));
    // The sidebar does not grow in step with the page: the first 200 pixels add 46 to it, the next
    // 200 only 24.
    for (const auto &[page, sidebar] : {std::pair{1000, 290}, std::pair{1200, 336}, std::pair{1400, 360}})
        EXPECT_EQ(MarketDetailGeometry::sidebarWidth(page), sidebar) << page;
    EXPECT_TRUE(MarketDetailGeometry::compactHero(519));
    EXPECT_FALSE(MarketDetailGeometry::compactHero(520));
    EXPECT_FALSE(MarketDetailGeometry::actionsBeside(759));
    EXPECT_TRUE(MarketDetailGeometry::actionsBeside(760));
    // Eight hours east, in seconds. 23:30 UTC on the 5th is 07:30 on the 6th there, so the date
    // must be taken after the conversion to the zone.
    const QTimeZone east(8 * 3600);
    EXPECT_EQ(MarketDetailGeometry::dateText(QStringLiteral("2024-03-05T23:30:00Z"), east), QStringLiteral("2024-03-06"));
    // A year below 1000 is written without a leading zero.
    EXPECT_EQ(MarketDetailGeometry::dateText(QStringLiteral("0999-01-02T00:00:00Z"), QTimeZone::utc()), QStringLiteral("999-01-02"));
    // A text that is no timestamp comes back as it is instead of as an empty date.
    EXPECT_EQ(MarketDetailGeometry::dateText(QStringLiteral("yesterday")), QStringLiteral("yesterday"));
}

// The empty and the unknown view name fall back to the page of followed authors.
TEST(MarketCommunityCardsTest, FollowedAuthorsAndUnknownViews)
{
    FixedStore store;
    for (const char *view : {"following", "", "whatever"}) {
        const QList<MarketCommunityCard> cards = marketCommunityCards(store, QString::fromUtf8(view));
        // The first card lists the authors, the second is a listing. ASSERT ends the test on a
        // wrong size, before the indexes below could run past the list.
        ASSERT_EQ(cards.size(), 2) << view;
        EXPECT_EQ(cards[0].title, t("我关注的作者"));
        // The button shows the author's name but carries the id, which is what opens the page. The
        // extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ(cards[0].actions, (QList<MarketCommunityAction>{{Kind::openAuthor, QStringLiteral("Ann"), QStringLiteral("ann")}}));
        // Only her published listing, at its latest version.
        EXPECT_EQ(cards[1].title, QStringLiteral("Ann three · v3"));
        EXPECT_EQ(cards[1].lines, QList<MarketCommunityLine>{{QStringLiteral("three")}});
    }
    // With nobody followed, the authors' card remains and carries a note in place of the buttons.
    store.follows_.clear();
    const QList<MarketCommunityCard> none = marketCommunityCards(store, QStringLiteral("following"));
    ASSERT_EQ(none.size(), 1);
    EXPECT_EQ(none[0].lines, (QList<MarketCommunityLine>{{t("还没有关注作者"), true}}));
}

// A copy remembers the version it was made from, and its card compares that with the latest
// version of the listing. The outcome decides between a link to the source alone and an added
// button for a new copy.
TEST(MarketCommunityCardsTest, AcquisitionsNewestFirstWithTheirSourceAndNewerVersions)
{
    FixedStore store;
    const QList<MarketCommunityCard> idle = marketCommunityCards(store, QStringLiteral("acquired"));
    // A leading card and one for each of the four acquisitions. Stored as t1 to t4 and shown
    // newest first, they land at index 4 down to 1.
    ASSERT_EQ(idle.size(), 5);
    // A listing the store does not hold: only the title and the date.
    EXPECT_EQ(idle[1], (MarketCommunityCard{QStringLiteral("Lost copy") + t(" · 来源 v") + QStringLiteral("1"), {{QStringLiteral("t4"), true}}}));
    // A withdrawn listing's newer version is offered, disabled.
    EXPECT_EQ(idle[2].actions.last(), (MarketCommunityAction{Kind::acquire, t("获取新版副本"), QStringLiteral("a2"), 1, true, false}));
    // The latest version already: the source, no new copy.
    EXPECT_EQ(idle[3].title, QStringLiteral("Ann copy (2)") + t(" · 来源 v") + QStringLiteral("3"));
    EXPECT_EQ(idle[3].lines.last().text, t("当前市场版本 v") + QStringLiteral("3"));
    EXPECT_EQ(idle[3].actions, (QList<MarketCommunityAction>{{Kind::openDetail, t("查看来源"), QStringLiteral("a1")}}));
    // This copy came from version 1 while the listing is at 3, so the button asks for 3, the
    // version to fetch and not the one already held.
    EXPECT_EQ(idle[4].actions.last(), (MarketCommunityAction{Kind::acquire, t("获取新版副本"), QStringLiteral("a1"), 3, true, true}));
    // While another operation runs the new copy waits.
    EXPECT_FALSE(marketCommunityCards(store, QStringLiteral("acquired"), {.busy = true})[4].actions.last().enabled);

    store.acquisitions_.clear();
    // The leading card stays when there are no records, so an empty page has two cards, not one.
    const QList<MarketCommunityCard> empty = marketCommunityCards(store, QStringLiteral("acquired"));
    ASSERT_EQ(empty.size(), 2);
    EXPECT_EQ(empty[1], (MarketCommunityCard{QString(), {{t("暂无获取记录")}}}));
}

TEST(MarketCommunityCardsTest, OwnPublicationsDraftsAndListings)
{
    FixedStore store;
    const QList<MarketCommunityCard> cards = marketCommunityCards(store, QStringLiteral("mine"), {.canPublish = false});
    // A leading card, then the two drafts, then the account's own two listings. Ann's listings do
    // not appear.
    ASSERT_EQ(cards.size(), 5);
    // Both drafts count, whatever their status, but of the two own listings only "m1" is
    // published, hence 2 and 1.
    EXPECT_EQ(cards[0].lines.first().text, t("发布草稿 ") + QStringLiteral("2") + t(" · 已发布 ") + QStringLiteral("1"));
    // Without the right to publish, the leading card's button is still there but disabled.
    EXPECT_FALSE(cards[0].actions.first().enabled);
    // In review: no second submission, still editable; an absent feedback shows nothing.
    EXPECT_EQ(cards[1], (MarketCommunityCard{QStringLiteral("Waiting · ") + t("待审核"), {}, {{Kind::editDraft, t("继续编辑"), QStringLiteral("d1")}}}));
    EXPECT_EQ(cards[2].title, QStringLiteral("Open · ") + t("发布草稿"));
    EXPECT_EQ(cards[2].lines, QList<MarketCommunityLine>{{QStringLiteral("fix the risks")}});
    // A draft that is not in review can be submitted, and that action comes last.
    EXPECT_EQ(cards[2].actions.last().kind, Kind::submitDraft);
    EXPECT_EQ(cards[3].title, QStringLiteral("Mine 2 · ") + t("已发布"));
    // Views show 0 because the record has no such figure, 7 comes from downloads(), and the
    // closing words from "m1" being in favorites().
    EXPECT_EQ(cards[3].lines.first().text, QStringLiteral("v2") + t(" · 浏览 ") + QStringLiteral("0") + t(" · 获取 ") + QStringLiteral("7 · ") + t("本地已收藏"));
    // An update starts from the strategy the listing was made from, so the action carries the
    // source id. Restoring, further down, carries the listing id.
    EXPECT_EQ(cards[3].actions[1], (MarketCommunityAction{Kind::update, t("准备更新"), QStringLiteral("src-1")}));
    EXPECT_EQ(cards[3].actions[2].kind, Kind::withdraw);
    // A withdrawn listing is put back, not withdrawn again.
    EXPECT_EQ(cards[4].title, QStringLiteral("Old · ") + t("已下架"));
    EXPECT_EQ(cards[4].actions[2], (MarketCommunityAction{Kind::restore, t("重新上架"), QStringLiteral("m2")}));
}

// The view name holds the author's id after "author:". Comparing it with the account's own id
// decides whether the first card offers editing or following.
TEST(MarketCommunityCardsTest, TheOwnAuthorPageEditsTheProfileAndOthersAreFollowed)
{
    FixedStore store;
    const QList<MarketCommunityCard> own = marketCommunityCards(store, QStringLiteral("author:me"));
    // The profile card and one more, so the account's two listings do not both get a card.
    ASSERT_EQ(own.size(), 2);
    EXPECT_EQ(own[0].lines.first().text, QStringLiteral("my own bio"));
    EXPECT_EQ(own[0].actions, (QList<MarketCommunityAction>{{Kind::editProfile, t("编辑作者资料"), QStringLiteral("me")}}));
    const QList<MarketCommunityCard> ann = marketCommunityCards(store, QStringLiteral("author:ann"));
    // The store offers a bio for the account itself only, so another author gets a fixed sentence.
    EXPECT_EQ(ann[0].lines.first().text, t("基础指标策略示例，用于本地模拟发布和使用流程。"));
    EXPECT_EQ(ann[0].actions.first().label, t("已关注"));
    store.follows_.clear();
    // The same button changes its label with the follow list, which is read anew at each call.
    EXPECT_EQ(marketCommunityCards(store, QStringLiteral("author:ann"))[0].actions.first().label, t("关注作者"));
}

TEST(MarketListingDetailRowsTest, DiscussionVersionsPermissionsAndTitles)
{
    FixedStore store;
    // Other listings' comments stay out; a reply to a reply is indented once.
    EXPECT_EQ(marketDiscussionRows(store, QStringLiteral("a1")),
              (QList<MarketDiscussionRow>{{QStringLiteral("c1"), QStringLiteral("Ann · t1"), QStringLiteral("hello"), false},
                                          {QStringLiteral("c2"), QStringLiteral("me · t2"), QStringLiteral("reply"), true},
                                          {QStringLiteral("c3"), QStringLiteral("Ann · t3"), QStringLiteral("deeper"), true}}));
    // Blocks run newest first, the reverse of the stored order. Version 2 has no backtest and
    // yields nullopt; version 1 yields its backtest record unchanged.
    const QList<MarketReleaseBlock> releases = marketReleaseBlocks(store.listings_[0]);
    ASSERT_EQ(releases.size(), 2);
    EXPECT_EQ(releases[0], (MarketReleaseBlock{2, QStringLiteral("v2 · 2026-02-03T00:00:00Z"), QStringLiteral("second"), std::nullopt}));
    EXPECT_EQ(releases[1].backtest, parsed(R"({"runId":"r1"})"));
    // Only a JSON true grants a permission: the string "true" counts as a refusal. The first row
    // is granted although the record says nothing about it.
    EXPECT_EQ(marketPermissions(parsed(R"({"allowRepublish":"true","allowCommercial":true})")),
              (QList<MarketPermission>{{t("可查看逻辑、修改自用"), true},
                                       {t("不允许二次发布"), false},
                                       {t("允许商业使用"), true}}));
    // The title comes from the latest release, so "Mine 2" and not "Mine". An id without a listing
    // yields a message instead of an empty title.
    EXPECT_EQ(marketDetailTitle(store, QStringLiteral("m1")), QStringLiteral("Mine 2"));
    EXPECT_EQ(marketDetailTitle(store, QStringLiteral("nope")), t("作品不存在"));
    EXPECT_EQ(marketShareText(QStringLiteral("T"), 2, QStringLiteral("S"), QStringLiteral("A")), QStringLiteral("T · v2\nS\n") + t("作者：") + QStringLiteral("A"));
}

TEST(MarketListingDetailRowsTest, ParametersOfADecodedProjectAndOfOneWithoutComposition)
{
    // The demo projects are an object of project texts by name, so the inner text has to be
    // decoded a second time, as a project file.
    const QString macd = Json::parse(marketplaceDemoProjects()).toObject().value(u"macd").toString();
    const std::unique_ptr<VisualStrategyDocument> draft = StrategyProjectFile::decodeText(macd);
    // The checks below dereference the composition, so the test must stop here if the project
    // decoded without one.
    ASSERT_NE(draft->composition(), nullptr);
    const MarketParameterSection section = marketParameterSection(*draft);
    EXPECT_EQ(section.parameters.size(), draft->composition()->parameters().size());
    EXPECT_EQ(section.counts, QString::number(draft->composition()->nodes().size()) + t(" 个节点 · ") + QString::number(draft->composition()->wires().size()) + t(" 条连线"));
    ASSERT_EQ(section.nodes.size(), draft->composition()->nodes().size());
    const CompositionNode &first = draft->composition()->nodes().first();
    // Only the first line of a node's text is fixed here, its label and kind; what follows the
    // line break is left open.
    EXPECT_TRUE(section.nodes.first().startsWith(first.label + QStringLiteral(" · ") + first.kind + QLatin1Char('\n')));

    // A new draft has no composition yet.
    const VisualStrategyDocument plain;
    ASSERT_EQ(plain.composition(), nullptr);
    EXPECT_EQ(marketParameterSection(plain), (MarketParameterSection{{}, QStringLiteral("0") + t(" 个节点 · ") + QStringLiteral("0") + t(" 条连线"), {}}));
}

class MarketDetailLayoutTest : public ::testing::Test {
protected:
    // Of the callbacks only onTab is set, which is what the checks on disabled and absent buttons
    // rely on. The backtest is a string where an object is expected, and the tab matches no real
    // one.
    QuantMarketplaceDetailLayout::Options options()
    {
        QuantMarketplaceDetailLayout::Options made;
        made.key = QStringLiteral("community-detail-x");
        made.fields = parsed(R"({"title":"T","summary":"S","category":"趋势","asset":"股票","timeframe":"1h","backtest":"not a map"})");
        made.version = 2;
        made.tab = QStringLiteral("none of them");
        // Captures the fixture, which outlives the layout: the layout belongs to a window local to
        // the test body.
        made.onTab = [this](QString tab) { tapped << tab; };
        return made;
    }

    QStringList tapped;
};

TEST_F(MarketDetailLayoutTest, SideBySideFrom980AndAbsentCallbacksDisableTheirButtons)
{
    // Inside a shown parent a resize arrives at once.
    QWidget window;
    window.resize(1100, 900);
    // The window owns the layout and deletes it at the end of the test, so the reference needs no
    // delete.
    auto &layout = *new QuantMarketplaceDetailLayout(options(), &window);
    window.show();
    layout.resize(980, 900);
    EXPECT_TRUE(layout.isWide());
    // The acquisition card is one widget that changes parents: it sits in the sidebar when wide
    // and leaves it one pixel below the breakpoint.
    EXPECT_EQ(layout.acquisitionCard()->parentWidget(), layout.sidebar());
    EXPECT_EQ(layout.sidebar()->width(), 290);
    layout.resize(979, 900);
    EXPECT_FALSE(layout.isWide());
    EXPECT_NE(layout.acquisitionCard()->parentWidget(), layout.sidebar());

    EXPECT_FALSE(layout.findChild<QPushButton *>(QStringLiteral("community-acquire"))->isEnabled());
    EXPECT_FALSE(layout.findChild<QPushButton *>(QStringLiteral("community-detail-favorite"))->isEnabled());
    // With no follow callback this button is not built at all, whereas the two above exist but are
    // disabled.
    EXPECT_EQ(layout.findChild<QPushButton *>(QStringLiteral("community-detail-follow")), nullptr);
    // A tab name none of the five marks none; a tap still reports its name.
    layout.findChild<QPushButton *>(QStringLiteral("community-tab-讨论"))->click();
    // Exactly one entry also shows that neither building the layout nor resizing it reported a
    // tab.
    EXPECT_EQ(tapped, QStringList{QStringLiteral("讨论")});
    const auto *information = layout.findChild<MarketTextRows *>(QStringLiteral("community-detail-information"));
    ASSERT_NE(information, nullptr);
    // A backtest that is not an object is shown as absent rather than as an error.
    EXPECT_TRUE(information->texts().contains(t("未提供回测成绩")));
}

// The listing's heart speaks of the marketplace's favourites in every
// language, not of the watchlist that shares its Chinese word.
TEST_F(MarketDetailLayoutTest, TheFavouriteButtonReadsAsAFavouriteOfTheListing)
{
    // This key is a lookup name and not a displayed text: even Chinese has an entry of its own for
    // it, the shorter one checked below.
    const QString key = QStringLiteral("收藏市场条目");
    QWidget window;
    auto &layout = *new QuantMarketplaceDetailLayout(options(), &window);
    const auto *favourite = layout.findChild<QPushButton *>(QStringLiteral("community-detail-favorite"));
    ASSERT_NE(favourite, nullptr);
    // The button keeps the untranslated key in a property, apart from the text it shows.
    EXPECT_EQ(favourite->property("sourceText").toString(), key);
    EXPECT_TRUE(favourite->text().endsWith(t("收藏市场条目"))) << favourite->text().toStdString();
    for (const char *language : {"en", "ja", "ko", "ar", "vi", "th"}) {
        SCOPED_TRACE(language);
        // A result equal to the key would mean the language has no translation of it.
        EXPECT_NE(desktopTextForLanguage(key, QString::fromLatin1(language)), key);
    }
    EXPECT_EQ(desktopTextForLanguage(key, QStringLiteral("zh")), QStringLiteral("收藏"));
    EXPECT_NE(desktopTextForLanguage(key, QStringLiteral("en")), desktopTextForLanguage(QStringLiteral("收藏"), QStringLiteral("en")));
    EXPECT_EQ(desktopTextForLanguage(QStringLiteral("收藏"), QStringLiteral("en")), QStringLiteral("Add to watchlist"));
}

} // namespace
} // namespace tavrin
