#include "backend/demo/content_state.h"

#include "backend/demo/demo_account.h"

#include <algorithm>

namespace tavrin {

namespace {

constexpr qint64 seedTime = 1796083200000; // 2026-12-01 00:00 UTC
constexpr qint64 hour = 60 * 60 * 1000;
constexpr qint64 day = 24 * hour;

template <typename List> auto *byId(List &list, const QString &id)
{
    const auto found = std::find_if(list.begin(), list.end(), [&](const auto &item) { return item.id == id; });
    return found == list.end() ? nullptr : &*found;
}

ContentComment makeComment(const char *id, const char *articleId, const QString &commenterId, const char *text,
                           qint64 likes, qint64 createdAt)
{
    return ContentComment{QString::fromLatin1(id),
                          QString::fromLatin1(articleId),
                          commenterId,
                          QString::fromUtf8(text),
                          QString(),
                          QString(),
                          QString(),
                          likes,
                          false,
                          createdAt};
}

} // namespace

ContentState ContentState::seeded()
{
    const QString me = DemoAccount::userId();
    ContentState state;
    state.articles = {
        ContentArticle{.id = QStringLiteral("800003"),
                       .userId = QStringLiteral("100003"),
                       .context = QStringLiteral("XAUUSD held 2390 three times this week. Long with a stop at 2385."),
                       .resourceType = 0, // images
                       .resources = {QStringLiteral("https://static.tavrin.test/post/800003-1.png")},
                       .views = 214,
                       .likeCount = 9,
                       .liked = true,
                       .createdAt = seedTime + 12 * day},
        ContentArticle{.id = QStringLiteral("800002"),
                       .userId = me,
                       .context = QStringLiteral("Closed my EURUSD long at 1.0950 after the rate decision."),
                       .views = 158,
                       .likeCount = 5,
                       .createdAt = seedTime + 10 * day},
        ContentArticle{.id = QStringLiteral("800001"),
                       .userId = QStringLiteral("100011"),
                       .title = QStringLiteral("How I size copy trades"),
                       .context = QStringLiteral("Risk one percent per idea and let the winners run."),
                       .views = 902,
                       .likeCount = 41,
                       .favorite = true,
                       .createdAt = seedTime + 5 * day},
    };
    state.comments = {
        makeComment("810001", "800003", QStringLiteral("100002"), "Same level on my chart.", 2,
                    seedTime + 12 * day + hour),
        makeComment("810002", "800003", me, "Thanks, watching it too.", 1, seedTime + 12 * day + 2 * hour),
        makeComment("810003", "800002", QStringLiteral("100004"), "Good exit!", 0, seedTime + 10 * day + hour),
    };
    ContentComment reply = makeComment("820001", "800003", QStringLiteral("100003"), "Stop is below the weekly low.", 0,
                                       seedTime + 12 * day + 3 * hour);
    reply.parentId = QStringLiteral("810001");
    reply.rootId = QStringLiteral("810001");
    reply.replyToUserId = QStringLiteral("100002");
    state.comments.append(reply);

    state.news = {
        ContentNews{
            QStringLiteral("900003"),
            QStringLiteral("market"),
            QStringLiteral("Gold steadies near 2400"),
            QStringLiteral("Bullion holds its range as traders wait for US data."),
            QStringLiteral("Tavrin Research"),
            QStringLiteral("https://static.tavrin.test/avatar/research.png"),
            QStringLiteral("https://static.tavrin.test/news/900003.png"),
            {QStringLiteral("XAUUSD")},
            {{QStringLiteral("paragraph"), QStringLiteral("Gold traded between 2390 and 2410 for a third day.")},
             {QStringLiteral("paragraph"), QStringLiteral("Support sits at 2390; resistance at 2420.")}},
            37,
            seedTime + 13 * day},
        ContentNews{QStringLiteral("900002"),
                    QStringLiteral("market"),
                    QStringLiteral("Euro firms after rate decision"),
                    QStringLiteral("EURUSD climbs to 1.0950 as the central bank holds rates."),
                    QStringLiteral("Tavrin Research"),
                    QStringLiteral("https://static.tavrin.test/avatar/research.png"),
                    QStringLiteral("https://static.tavrin.test/news/900002.png"),
                    {QStringLiteral("EURUSD")},
                    {{QStringLiteral("paragraph"), QStringLiteral("The euro rose 0.4% against the dollar.")}},
                    52,
                    seedTime + 10 * day},
        ContentNews{QStringLiteral("900001"),
                    QStringLiteral("crypto"),
                    QStringLiteral("Bitcoin volumes pick up"),
                    QStringLiteral("Spot volumes rise for a second week."),
                    QStringLiteral("Tavrin Research"),
                    QStringLiteral("https://static.tavrin.test/avatar/research.png"),
                    QStringLiteral("https://static.tavrin.test/news/900001.png"),
                    {QStringLiteral("BTCUSDT")},
                    {{QStringLiteral("paragraph"), QStringLiteral("Exchange volumes rose 12% week on week.")}},
                    18,
                    seedTime + 8 * day},
    };
    state.notices = {
        ContentNotice{QStringLiteral("1000003"), QStringLiteral("Order filled"),
                      QStringLiteral("{\"ticker\":\"EURUSD\",\"amount\":\"1000\",\"price\":\"1.0950\"}"), 3, 5,
                      QStringLiteral("2000001"), 0, seedTime + 10 * day},
        ContentNotice{QStringLiteral("1000002"), QStringLiteral("Deposit received"),
                      QStringLiteral("{\"amount\":\"5000.00\",\"transferType\":\"bank\"}"), 0, 10,
                      QStringLiteral("2100001"), 0, seedTime + 4 * day},
        ContentNotice{QStringLiteral("1000001"), QStringLiteral("Welcome to Tavrin"), QStringLiteral("{}"), 0, 0,
                      QString(), 1, seedTime},
    };
    state.announcements = {
        ContentAnnouncement{QStringLiteral("1100001"),
                            QStringLiteral("maintenance"),
                            QStringLiteral("Weekend maintenance"),
                            QStringLiteral("Trading pauses on Saturday from 02:00 to 04:00 UTC."),
                            QStringLiteral("<p>Trading pauses on Saturday from 02:00 to 04:00 UTC.</p>"),
                            QString(),
                            {QStringLiteral("banner")},
                            QStringLiteral("APP_HOME"),
                            QString(),
                            QString(),
                            QString(),
                            true,
                            1,
                            false,
                            std::nullopt,
                            seedTime + 12 * day,
                            seedTime + 40 * day},
        ContentAnnouncement{QStringLiteral("1100002"),
                            QStringLiteral("event"),
                            QStringLiteral("Copy trading is live"),
                            QStringLiteral("Follow a pilot and copy their trades."),
                            QStringLiteral("<p>Pick a pilot from the rankings and copy their trades.</p>"),
                            QString(),
                            {QStringLiteral("popup")},
                            QStringLiteral("login-popup"),
                            QStringLiteral("https://static.tavrin.test/banner/copy-trading.png"),
                            QStringLiteral("https://www.tavrin.test/copy-trading"),
                            QStringLiteral("See pilots"),
                            false,
                            2,
                            false,
                            std::nullopt,
                            seedTime + 6 * day,
                            seedTime + 60 * day},
    };
    return state;
}

QString ContentState::newId()
{
    return QString::number(nextId++);
}

ContentArticle *ContentState::article(const QString &id)
{
    return byId(articles, id);
}

ContentComment *ContentState::comment(const QString &id)
{
    return byId(comments, id);
}

qint64 ContentState::commentCount(const QString &articleId) const
{
    return std::count_if(comments.begin(), comments.end(),
                         [&](const ContentComment &c) { return c.articleId == articleId; });
}

const ContentNews *ContentState::newsArticle(const QString &id) const
{
    return byId(news, id);
}

ContentNotice *ContentState::notice(const QString &id)
{
    return byId(notices, id);
}

ContentAnnouncement *ContentState::announcement(const QString &id)
{
    return byId(announcements, id);
}

} // namespace tavrin
