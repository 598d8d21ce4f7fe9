/*
 * Shows the news page on a container whose API client talks to the local back end, and checks what
 * the rail and the reading pane make of the answers. One request brings the list, which fills the
 * rail cards, and a second brings the full text of the selected article. The answers have to be
 * served before the page is shown, because showing it starts the loading. Tests then wait on the
 * page's own state and count the recorded requests to prove what was, or was not, asked again.
 */
#include "app/modules/community/news/view/news_page.h"

#include "app/data/providers/api_provider_fixture.h"
#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/community/news/controllers/news_logic.h"
#include "app/modules/community/news/view/news_article_body.h"
#include "app/modules/community/news/view/news_header_action.h"
#include "app/localization/translation_locale.h"
#include "app/modules/community/news/view/news_rail_card.h"
#include "app/modules/community/news/view/news_text.h"
#include "app/utils/container/dependency_container.h"
#include "support/test_support.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace tavrin {
namespace {

using test::waitUntil;

// Builds one article as JSON, with the id in each text: article(3) is "Story 3" by "Desk 3" with 3
// likes. The first arg call fills each %1 with the id, which leaves %2 for the path.
QByteArray article(int id, const char *path = "")
{
    return QStringLiteral(R"({"id":"%1","time":1797325500000,"title":"Story %1","description":"Summary %1",)"
                          R"("createBy":"Desk %1","coverImg":"","likeCount":%1,"createAvatar":"","path":"%2"})")
        .arg(id)
        .arg(QString::fromLatin1(path))
        .toUtf8();
}

// The news page over the application API client against the local back
// end, which serves the list and the detail of the articles the test names.
class NewsPageTest : public test::ApiProviderFixture {
protected:
    static inline const QString listPath = u"/app-api/v1/article/news-list"_s;
    static inline const QString detailPath = u"/app-api/v1/article/news-detail"_s;

    void SetUp() override
    {
        ApiProviderFixture::SetUp();
        // The client is passed as a plain pointer and belongs to the base fixture. The container
        // is a member of this class, so it is destroyed before the client.
        container.put(std::make_shared<ApiProvider>(http.get()));
    }

    void serveList(const QList<QByteArray> &items)
    {
        // The total is the number of items given, and an empty list joins to "items":[]. The
        // answer does not depend on the page asked for, so a second page brings the same articles
        // again.
        serve("POST", listPath,
              jsonAnswer(R"({"code":0,"msg":"","data":{"total":)" + QByteArray::number(items.size()) + R"(,"items":[)" +
                         items.join(',') + "]}}"));
    }

    // Every detail request answers the article it names, with the path.
    void serveDetails(const char *path)
    {
        // This route is added directly to the back end, so it notes its requests itself; without
        // that, requestsTo would count no details.
        backend.routes().add("POST", prefix() + detailPath, [received = received, path](const BackendRequest &request) {
            received->append(request);
            const QString id = Json::parse(QByteArrayView(request.body)).asObject().value(u"id").asString();
            QByteArray full = article(id.toInt(), path);
            // The detail reads "Full text 3" where the list reads "Summary 3", so a test can tell
            // the loaded article from the text of its list entry.
            full.replace("Summary", "Full text");
            return BackendResponse{200, "application/json", R"({"code":0,"msg":"","data":)" + full + "}"};
        });
    }

    std::unique_ptr<NewsPage> show()
    {
        auto page = std::make_unique<NewsPage>(container);
        page->resize(1280, 760);
        // Qt reports a child as visible only once its window is shown, and the tests ask that of
        // the link to the source.
        page->show();
        return page;
    }

    int requestsTo(const QString &path) const
    {
        int count = 0;
        for (const BackendRequest &request : *received)
            count += request.path == prefix() + path ? 1 : 0;
        return count;
    }

    DependencyContainer container;
};

TEST_F(NewsPageTest, TheFeedOpensOnItsFirstArticleAndAClickReadsAnother)
{
    serveList({article(1), article(2), article(3)});
    serveDetails("https://news.tavrin.test/story");
    const auto page = show();
    ASSERT_TRUE(waitUntil([&] { return page->railCards().size() == 3 && !page->logic().isDetailLoading()(); }));
    EXPECT_FALSE(page->showsFirstLoading());
    EXPECT_TRUE(page->railCards()[0]->isSelected());
    ASSERT_TRUE(page->articleBody()->news());
    EXPECT_EQ(page->articleBody()->news()->description, u"Full text 1"_s);
    EXPECT_EQ(page->articleBody()->news()->path, u"https://news.tavrin.test/story"_s);
    // Three articles are fewer than a page: the feed has ended.
    EXPECT_TRUE(page->logic().noMore()());
    EXPECT_EQ(page->findChild<QWidget *>(u"newsOriginal"_s)->isVisible(), true);

    QTest::mouseClick(page->railCards()[2], Qt::LeftButton);
    // The pane is read all through the wait, so it has to hold an article while the next one
    // loads.
    ASSERT_TRUE(waitUntil([&] { return page->articleBody()->news()->description == u"Full text 3"_s; }));
    EXPECT_TRUE(page->railCards()[2]->isSelected());
    EXPECT_FALSE(page->railCards()[0]->isSelected());
    // Choosing the shown article again asks for nothing; refresh asks again.
    const int details = requestsTo(detailPath);
    QTest::mouseClick(page->railCards()[2], Qt::LeftButton);
    page->refreshAction()->click();
    // The click on the shown article came first, so a request from it would take the count to
    // details + 2.
    ASSERT_TRUE(waitUntil([&] { return requestsTo(detailPath) == details + 1 && !page->logic().isDetailLoading()(); }));
    // Refreshing the article leaves the list alone.
    EXPECT_EQ(requestsTo(listPath), 1);
}

// The rail's and the reading pane's counts read in the shown language, and
// again in the next one after a change.
TEST_F(NewsPageTest, TheFeedsCountsReadInTheShownLanguage)
{
    serveList({article(1), article(2), article(3)});
    serveDetails("https://news.tavrin.test/story");
    // The language is shared by the whole process, so the one in force is noted here and put back
    // at the end, or the fallback if there was none.
    const std::optional<AppLocale> before = TranslationLocale::current();
    TranslationLocale::apply(AppLocale(QStringLiteral("en"), QStringLiteral("US")));
    const auto page = show();
    ASSERT_TRUE(waitUntil([&] { return page->railCards().size() == 3 && !page->logic().isDetailLoading()(); }));
    const auto counts = [&](const QString &expected) {
        int found = 0;
        for (const NewsText *text : page->findChildren<NewsText *>())
            found += text->text() == expected ? 1 : 0;
        return found;
    };
    // One count is in the rail and one in the reading pane.
    EXPECT_EQ(counts(u"3 stories"_s), 2);
    TranslationLocale::apply(AppLocale(QStringLiteral("ja"), QStringLiteral("JP")));
    const QString japanese = fullDesktopText(u"%1 stories"_s).arg(3);
    // If the Japanese text were the same as the English, the wait below would succeed without any
    // change of language.
    ASSERT_NE(japanese, u"3 stories"_s);
    EXPECT_TRUE(waitUntil([&] { return counts(japanese) == 2; }));
    TranslationLocale::apply(before.value_or(TranslationLocale::fallback()));
}

TEST_F(NewsPageTest, AnEmptyFeedSaysThereIsNoNewsAndEnds)
{
    serveList({});
    const auto empty = show();
    ASSERT_TRUE(waitUntil([&] { return !empty->logic().isFirstLoading()(); }));
    EXPECT_TRUE(empty->showsEmpty());
    // No articles is fewer than a page, so the first answer already ends the feed.
    EXPECT_TRUE(empty->logic().noMore()());
}

TEST_F(NewsPageTest, AFullPageAsksForTheNextOneOnlyWhenScrolledNearTheEnd)
{
    QList<QByteArray> page;
    for (int i = 1; i <= NewsLogic::limit; ++i)
        page << article(i);
    serveList(page);
    serveDetails("/news/1");
    const auto view = show();
    ASSERT_TRUE(waitUntil([&] { return view->railCards().size() == NewsLogic::limit; }));
    EXPECT_FALSE(view->logic().noMore()());
    // A full page cannot show whether more follows, so the feed stays open and page() names the
    // page to ask for next.
    EXPECT_EQ(view->logic().page(), 2);
    // A path that is not a web address offers no way to the source.
    ASSERT_TRUE(waitUntil([&] { return !view->logic().isDetailLoading()(); }));
    EXPECT_FALSE(view->findChild<QWidget *>(u"newsOriginal"_s)->isVisible());

    // At the top 2000 are still to scroll, which must ask for nothing. At 1950 only 50 are left,
    // which brings the second list request.
    view->logic().scrolledTo(0, 2000);
    view->logic().scrolledTo(1950, 2000);
    ASSERT_TRUE(waitUntil([&] { return requestsTo(listPath) == 2 && !view->logic().isLoading()(); }));
    // The same articles come back for the second page and are appended as they are, without
    // dropping repeated ids.
    EXPECT_EQ(view->railCards().size(), 2 * NewsLogic::limit);
    EXPECT_EQ(view->logic().page(), 3);
}

} // namespace
} // namespace tavrin
