/*
 * Builds the demo user's social world and answers lookups in it. The seeded lists refer to one
 * another only by id text, and nothing checks those links, so an id changed in one list has to be
 * changed in the others too. Lookups by id, email or number scan a list from the front and give a
 * pointer into it, or nullptr without a match; friend and follow questions test or count rows
 * instead. The non-const lookups let a caller change the row in place.
 */
#include "backend/demo/social_state.h"

#include "backend/demo/demo_account.h"

#include <algorithm>

namespace tavrin {

namespace {

// 2026-12-01 00:00 UTC: the seeded history happens in the days after it.
constexpr qint64 seedTime = 1796083200000;
constexpr qint64 minute = 60 * 1000;
// The qint64 type keeps sums such as 11 * day in 64 bits; from 25 * day (2160000000 ms) on, the
// product would no longer fit a 32-bit int.
constexpr qint64 day = 24 * 60 * minute;

// Only the nickname and description are read as UTF-8; the other texts must stay within Latin-1.
// The avatar address follows from the id, and the two friend settings are left at their default of
// true.
SocialUser person(const char *id, const char *number, const char *nickname, const char *email, const char *description,
                  const char *country, const char *city, qint64 gender)
{
    const QString userId = QString::fromLatin1(id);
    return SocialUser{userId,
                      QString::fromLatin1(number),
                      QString::fromUtf8(nickname),
                      QString::fromLatin1(email),
                      QStringLiteral("https://static.tavrin.test/avatar/%1.png").arg(userId),
                      QString::fromUtf8(description),
                      QString::fromLatin1(country),
                      QString::fromLatin1(city),
                      gender};
}

SocialChatRecord message(const char *id, const char *roomId, const QString &senderId, const char *text, qint64 sentAt)
{
    // The text goes into the JSON unescaped, so a seeded message must hold no double quote,
    // backslash or line break. "Nice trade!" becomes {"messageContent":"Nice trade!"}.
    const QString content = QStringLiteral("{\"messageContent\":\"%1\"}").arg(QString::fromUtf8(text));
    return SocialChatRecord{QString::fromLatin1(id),
                            QString::fromLatin1(roomId),
                            senderId,
                            SocialChatRecord::text,
                            content,
                            QString(),
                            QString(),
                            sentAt};
}

// Gives the first match, as a pointer to const when the list is const and a writable one
// otherwise. The pointer refers to the list's own element, so adding to or removing from that list
// can leave it dangling.
template <typename List, typename Test> auto *findIn(List &list, Test test)
{
    const auto found = std::find_if(list.begin(), list.end(), test);
    return found == list.end() ? nullptr : &*found;
}

} // namespace

SocialState SocialState::seeded()
{
    const QString me = DemoAccount::userId();
    SocialState state;
    state.users = {
        SocialUser{me, DemoAccount::userNumber(), DemoAccount::nickname(), DemoAccount::email(), DemoAccount::avatar(),
                   QStringLiteral("Trading forex and gold on the demo account."), QStringLiteral("SG"),
                   QStringLiteral("Singapore"), 1},
        person("100002", "800002", "Mia Chen", "mia@tavrin.test", "Forex swing trader.", "SG", "Singapore", 2),
        person("100003", "800003", "Leo Park", "leo@tavrin.test", "Gold and silver, mostly intraday.", "KR", "Seoul",
               1),
        person("100004", "800004", "Ava Rossi", "ava@tavrin.test", "Index futures and ETFs.", "IT", "Milan", 2),
        person("100005", "800005", "Noah Berg", "noah@tavrin.test", "New to copy trading.", "DE", "Berlin", 1),
        person("100006", "800006", "Zoe Laine", "zoe@tavrin.test", "Crypto since 2017.", "FR", "Lyon", 2),
        person("100011", "800011", "Atlas FX", "atlas@tavrin.test", "Trend following on the majors.", "GB", "London",
               1),
        person("100012", "800012", "Copper Kite", "copper@tavrin.test", "Commodities, patient entries.", "AU", "Perth",
               2),
        person("100013", "800013", "Satoshi Lane", "satoshi@tavrin.test", "Crypto momentum.", "JP", "Tokyo", 1),
        person("100090", "800090", "Support Desk", "support@tavrin.test", "The broker's service desk.", "SG",
               "Singapore", 0),
    };
    // An empty remark means the demo user gave the friend no name of their own. Each id here needs
    // a row in users, or user() finds no profile for the friend.
    state.friends = {
        {QStringLiteral("100002"), QStringLiteral("Mia")},
        {QStringLiteral("100003"), QString()},
        {QStringLiteral("100004"), QStringLiteral("Ava (indices)")},
    };
    // The two requests agree with the friends list: 100004 was accepted and is a friend, 100005 is
    // still pending and is not. Changing a status here means changing that list as well.
    state.friendRequests = {
        {QStringLiteral("400001"), QStringLiteral("100004"), me, QStringLiteral("Hi, it's Ava from the webinar."),
         SocialFriendRequest::agreed, seedTime + 1 * day, true},
        {QStringLiteral("400002"), QStringLiteral("100005"), me, QStringLiteral("Hi, I liked your EURUSD post."),
         SocialFriendRequest::pending, seedTime + 9 * day, false},
    };
    // Each row reads follower first, then followee. The demo user ends up with two fans and two
    // followed users, none of them mutual, and 100003 has two fans: the demo user and 100004.
    state.follows = {
        {QStringLiteral("100002"), me},
        {QStringLiteral("100005"), me},
        {me, QStringLiteral("100003")},
        {me, QStringLiteral("100011")},
        {QStringLiteral("100004"), QStringLiteral("100003")},
    };
    // The private room has no name, image or notice of its own. A group room shares its name,
    // members and host with a row in groups, and its image is named by the group id, not the room
    // id.
    state.rooms = {
        SocialRoom{QStringLiteral("600001"),
                   SocialRoom::privateRoom,
                   QString(),
                   QString(),
                   QString(),
                   me,
                   {me, QStringLiteral("100002")},
                   1},
        SocialRoom{QStringLiteral("600002"),
                   SocialRoom::groupRoom,
                   QStringLiteral("Gold Watchers"),
                   QStringLiteral("https://static.tavrin.test/group/500001.png"),
                   QStringLiteral("Levels and news on XAUUSD only, please."),
                   me,
                   {me, QStringLiteral("100002"), QStringLiteral("100003")},
                   2},
        SocialRoom{QStringLiteral("600003"),
                   SocialRoom::groupRoom,
                   QStringLiteral("Crypto Desk"),
                   QStringLiteral("https://static.tavrin.test/group/500002.png"),
                   QString(),
                   QStringLiteral("100013"),
                   {QStringLiteral("100013"), QStringLiteral("100006")},
                   0},
    };
    // Rows must be added in sending order, since the list is kept that way and nothing here sorts
    // it by sentAt. Each sender is a member of the room written to.
    state.records = {
        message("700001", "600001", QStringLiteral("100002"), "Hi! Did you see the EURUSD move?", seedTime + 10 * day),
        message("700002", "600001", me, "Yes, took profit at 1.0950.", seedTime + 10 * day + 2 * minute),
        message("700003", "600001", QStringLiteral("100002"), "Nice trade!", seedTime + 10 * day + 3 * minute),
        message("700004", "600002", QStringLiteral("100003"), "Gold is testing 2400 again.", seedTime + 11 * day),
        message("700005", "600002", me, "Watching the 2390 support.", seedTime + 11 * day + 5 * minute),
        message("700006", "600002", QStringLiteral("100002"), "Same here, stop below 2385.",
                seedTime + 11 * day + 6 * minute),
    };
    // Members are stored both here and in the room that roomId names, so the two lists must be
    // kept alike: 500001 goes with room 600002, 500002 with 600003.
    state.groups = {
        SocialGroup{QStringLiteral("500001"),
                    QStringLiteral("600002"),
                    QStringLiteral("Gold Watchers"),
                    me,
                    0,
                    seedTime + 2 * day,
                    {me, QStringLiteral("100002"), QStringLiteral("100003")}},
        // A group the demo user can ask to join.
        SocialGroup{QStringLiteral("500002"),
                    QStringLiteral("600003"),
                    QStringLiteral("Crypto Desk"),
                    QStringLiteral("100013"),
                    0,
                    seedTime + 4 * day,
                    {QStringLiteral("100013"), QStringLiteral("100006")}},
    };
    return state;
}

QString SocialState::newId()
{
    // One counter serves each kind of row, so new ids do not repeat across lists either: the first
    // call gives "900001", the next "900002".
    return QString::number(nextId++);
}

const SocialUser *SocialState::user(const QString &userId) const
{
    return findIn(users, [&](const SocialUser &u) { return u.userId == userId; });
}

const SocialUser *SocialState::userByEmail(const QString &email) const
{
    return findIn(users,
                  [&](const SocialUser &u) { return u.email.compare(email.trimmed(), Qt::CaseInsensitive) == 0; });
}

const SocialUser *SocialState::userByNumber(const QString &userNumber) const
{
    return findIn(users, [&](const SocialUser &u) { return u.userNumber == userNumber.trimmed(); });
}

SocialFriend *SocialState::findFriend(const QString &userId)
{
    // The result is writable, so a remark can be changed in place; isFriend() answers the plain
    // question on a const state.
    return findIn(friends, [&](const SocialFriend &f) { return f.userId == userId; });
}

bool SocialState::isFriend(const QString &userId) const
{
    return std::any_of(friends.begin(), friends.end(), [&](const SocialFriend &f) { return f.userId == userId; });
}

bool SocialState::isFollowing(const QString &followerId, const QString &followeeId) const
{
    // Direction matters: in the seeded world 100002 follows the demo user, but the same question
    // with the ids swapped gives false.
    return std::any_of(follows.begin(), follows.end(),
                       [&](const SocialFollow &f) { return f.followerId == followerId && f.followeeId == followeeId; });
}

qint64 SocialState::fansCount(const QString &userId) const
{
    // Rows are counted, not distinct followers, so a follow stored twice would count twice. Check
    // isFollowing() before adding one.
    return std::count_if(follows.begin(), follows.end(), [&](const SocialFollow &f) { return f.followeeId == userId; });
}

qint64 SocialState::followCount(const QString &userId) const
{
    return std::count_if(follows.begin(), follows.end(), [&](const SocialFollow &f) { return f.followerId == userId; });
}

SocialRoom *SocialState::room(const QString &roomId)
{
    return findIn(rooms, [&](const SocialRoom &r) { return r.roomId == roomId; });
}

SocialRoom *SocialState::privateRoomWith(const QString &userId)
{
    // The type test is needed because a group can hold the same two people: room 600002 also has
    // the demo user and 100002 as members.
    return findIn(rooms, [&](const SocialRoom &r) {
        return r.type == SocialRoom::privateRoom && r.memberIds.contains(userId)
               && r.memberIds.contains(DemoAccount::userId());
    });
}

SocialGroup *SocialState::group(const QString &groupId)
{
    return findIn(groups, [&](const SocialGroup &g) { return g.groupId == groupId; });
}

} // namespace tavrin
