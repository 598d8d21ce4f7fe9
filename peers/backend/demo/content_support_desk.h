#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace tavrin {

struct ContentTicketMessage {
    QString id{};
    QString senderType{}; // "CUSTOMER" or "AGENT"
    QString senderId{};
    QString content{};
    QString clientMsgId{};
    qint64 createdAt = 0; // epoch milliseconds
};

struct ContentTicketAttachment {
    QString id{};
    QString messageId{};
    QString fileName{};
    QString fileUrl{};
    QString objectKey{};
    QString mimeType{};
    QString type{};
    qint64 fileSize = 0;
    qint64 createdAt = 0;
};

// A support ticket of the demo user with its conversation.
struct ContentTicket {
    QString id{};
    QString ticketNo{};
    QString category{};
    QString priority{}; // "normal" or "urgent"
    QString title{};
    QString content{};
    std::optional<QString> relatedRefNo{};
    qint64 status = 0; // 0 open, 1 answered, 2 resolved
    QString subStatus{}; // "WAITING_AGENT_REPLY", "WAITING_CUSTOMER_REPLY", "RESOLVED"
    QString waitingOn{}; // "AGENT" or "CUSTOMER"
    QList<ContentTicketMessage> messages{};
    QList<ContentTicketAttachment> attachments{};
    qint64 createdAt = 0;
    qint64 updatedAt = 0;
};

// A live chat session with the service desk.
struct ContentLiveSession {
    qint64 sessionId = 0;
    qint64 roomId = 0;
    qint64 agentUserId = 0;
    qint64 createdAt = 0;
};

// The service desk: the demo user's tickets and live chat.
struct ContentSupportDesk {
    QList<ContentTicket> tickets{}; // newest first
    bool liveChatOffered = true;
    std::optional<ContentLiveSession> liveSession{};
    qint64 nextId = 990001;

    // One ticket with the agent's reply, waiting for the customer; live
    // chat offered.
    static ContentSupportDesk seeded();

    QString newId();
    ContentTicket *ticket(const QString &id);
    // "TK" and the ticket's id: the number shown to the user.
    static QString ticketNumber(const QString &id);
};

} // namespace tavrin
