#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace tavrin {

// Another user as the community areas know them (the demo user included).
struct SocialUser {
    QString userId{};
    QString userNumber{}; // the short number shown on the profile
    QString nickname{};
    QString email{};
    QString avatar{};
    QString description{};
    QString country{};
    QString city{};
    qint64 gender = 0; // 1 male, 2 female
    bool allowedAddFriend = true;
    bool verificationFriend = true;
};

struct SocialFriend {
    QString userId{};
    QString remark{}; // the name the demo user gave the friend
};

struct SocialFriendRequest {
    static constexpr qint64 pending = 0;
    static constexpr qint64 agreed = 1;
    static constexpr qint64 rejected = 2;

    QString id{};
    QString fromUserId{};
    QString targetUserId{};
    QString content{};
    qint64 status = pending;
    qint64 createdAt = 0; // epoch milliseconds
    bool isRead = false;
};

struct SocialFollow {
    QString followerId{};
    QString followeeId{};
};

struct SocialRoom {
    static constexpr qint64 privateRoom = 1;
    static constexpr qint64 groupRoom = 2;
    static constexpr qint64 supportRoom = 3;

    QString roomId{};
    qint64 type = privateRoom;
    QString name{};
    QString image{};
    QString notice{};
    QString hostId{};
    QStringList memberIds{};
    qint64 unreadCount = 0;
};

struct SocialChatRecord {
    static constexpr qint64 text = 0;

    QString id{};
    QString roomId{};
    QString senderId{};
    qint64 type = text;
    QString content{}; // JSON text {"messageContent": ...}
    QString clientMsgId{};
    QString replyTo{};
    qint64 sentAt = 0; // epoch milliseconds
};

struct SocialGroup {
    QString groupId{};
    QString roomId{};
    QString name{};
    QString ownerId{};
    qint64 status = 0;
    qint64 createdAt = 0; // epoch milliseconds
    QStringList memberIds{};
};

struct SocialGroupJoinRequest {
    QString groupId{};
    QString userId{};
    QString remark{};
};

// The demo user's social world while the back end runs: the people, the
// friends and friend requests, who follows whom, the chat rooms with their
// messages and the groups. Ids are numeric texts, as the server's are.
struct SocialState {
    QList<SocialUser> users{};
    QList<SocialFriend> friends{};
    QList<SocialFriendRequest> friendRequests{};
    QList<SocialFollow> follows{};
    QList<SocialRoom> rooms{};
    QList<SocialChatRecord> records{}; // in sending order
    QList<SocialGroup> groups{};
    QList<SocialGroupJoinRequest> groupJoinRequests{};
    qint64 nextId = 900001;

    // A small seeded world around DemoAccount: three friends, one pending
    // friend request, a private chat, the demo user's group with its chat
    // and another group to ask to join.
    static SocialState seeded();

    // A fresh id, never one of the seeded ones.
    QString newId();

    const SocialUser *user(const QString &userId) const;
    const SocialUser *userByEmail(const QString &email) const;
    const SocialUser *userByNumber(const QString &userNumber) const;
    SocialFriend *findFriend(const QString &userId);
    bool isFriend(const QString &userId) const;
    bool isFollowing(const QString &followerId, const QString &followeeId) const;
    qint64 fansCount(const QString &userId) const;
    qint64 followCount(const QString &userId) const;
    SocialRoom *room(const QString &roomId);
    // The private room of the demo user and userId, or nullptr.
    SocialRoom *privateRoomWith(const QString &userId);
    SocialGroup *group(const QString &groupId);
};

} // namespace tavrin
