#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tavrin {

// A post of the community feed.
struct ContentArticle {
    QString id{};
    QString userId{}; // the author (in SocialState's users)
    QString title{};
    QString context{};                    // the post's text
    std::optional<qint64> resourceType{}; // 0 images, 1 a video; none for text only
    QStringList resources{};
    qint64 reviewPermission = 0;
    qint64 views = 0;
    qint64 likeCount = 0;
    bool liked = false;    // by the demo user
    bool favorite = false; // by the demo user
    qint64 createdAt = 0;  // epoch milliseconds
};

// A comment on a post, or a reply in a comment's thread.
struct ContentComment {
    QString id{};
    QString articleId{};
    QString commenterId{};
    QString context{};
    QString parentId{}; // the comment replied to; empty for a top-level comment
    QString rootId{};   // the thread's top-level comment; empty for one
    QString replyToUserId{};
    qint64 likeCount = 0;
    bool liked = false;
    qint64 createdAt = 0;
};

struct ContentParagraph {
    QString type{};
    QString text{};
};

struct ContentNews {
    QString id{};
    QString type{}; // the feed's kind, a text
    QString title{};
    QString description{};
    QString createBy{};
    QString createAvatar{};
    QString coverImg{};
    QStringList tickers{}; // the instruments the article is about
    QList<ContentParagraph> content{};
    qint64 likeCount = 0;
    qint64 time = 0; // epoch milliseconds
};

// A system message of the notice centre.
struct ContentNotice {
    QString id{};
    QString title{};
    QString content{}; // JSON text of the template's parameters
    qint64 type = 0; // 0 system, 3 trade, 5 social, 6 event
    qint64 tplType = 0;
    QString relatedId{};
    qint64 readStatus = 0; // 1 read
    qint64 createdAt = 0;
};

// An announcement the operator publishes.
struct ContentAnnouncement {
    QString id{};
    QString type{};
    QString title{};
    QString summary{};
    QString contentHtml{};
    QString locale{}; // empty: every language
    QStringList channels{};
    QString placement{};
    QString bannerUrl{};
    QString linkUrl{};
    QString ctaText{};
    bool pinned = false;
    qint64 sortOrder = 0;
    bool isRead = false;
    std::optional<qint64> readAt{};
    qint64 publishedAt = 0;
    qint64 offlineAt = 0;
};

// Posts, comments, news, system messages and announcements while the back
// end runs.
struct ContentState {
    QList<ContentArticle> articles{}; // newest first
    QList<ContentComment> comments{}; // in posting order
    QList<ContentNews> news{};        // newest first
    QList<ContentNotice> notices{};   // newest first
    QList<ContentAnnouncement> announcements{};
    qint64 nextId = 980001;

    // Three posts with comments and a reply, three news articles, a system
    // and a trade notice among three messages, and two announcements.
    static ContentState seeded();

    QString newId();
    ContentArticle *article(const QString &id);
    ContentComment *comment(const QString &id);
    qint64 commentCount(const QString &articleId) const;
    const ContentNews *newsArticle(const QString &id) const;
    ContentNotice *notice(const QString &id);
    ContentAnnouncement *announcement(const QString &id);
};

} // namespace tavrin
