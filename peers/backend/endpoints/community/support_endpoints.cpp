#include "backend/endpoints/community/support_endpoints.h"

#include "backend/demo/demo_account.h"
#include "backend/endpoints/community/community_json.h"
#include "backend/endpoints/community/community_lookup.h"
#include "backend/endpoints/community/community_routes.h"
#include "backend/endpoints/community/community_state.h"
#include "backend/server/app_page.h"
#include "backend/server/app_refusal.h"
#include "backend/server/backend_codes.h"

namespace tavrin {

namespace {

using J = CommunityJson;

const QString customer = QStringLiteral("CUSTOMER");
const QString agent = QStringLiteral("AGENT");
const QString waitingAgent = QStringLiteral("WAITING_AGENT_REPLY");
const QString resolved = QStringLiteral("RESOLVED");
// The service desk's user, who answers tickets and live chats.
const QString deskUserId = QStringLiteral("100090");
constexpr qint64 openStatus = 0;

ContentTicket &ticket(CommunityState &state, const QString &id)
{
    ContentTicket *found = state.support.ticket(id);
    if (!found)
        throw AppRefusal{BackendCode::notFound, QStringLiteral("Ticket not found")};
    return *found;
}

JsonObject listItem(const ContentTicket &t)
{
    return J::object({
        {"id", t.id},
        {"ticketNo", t.ticketNo},
        {"status", t.status},
        {"subStatus", t.subStatus},
        {"waitingOn", t.waitingOn},
        {"category", t.category},
        {"priority", t.priority},
        {"title", t.title},
        {"content", t.content},
        {"relatedRefNo", J::textOrNull(t.relatedRefNo)},
        {"attachmentCount", t.attachments.size()},
        {"gmtCreate", t.createdAt},
        {"gmtUpdate", t.updatedAt},
    });
}

// The time of the first or last message of a sender type, or null.
JsonValue replyTime(const ContentTicket &t, const QString &senderType, bool first)
{
    std::optional<qint64> time;
    for (const ContentTicketMessage &m : t.messages) {
        if ((senderType.isEmpty() || m.senderType == senderType) && (!first || !time))
            time = m.createdAt;
    }
    return J::integer(time);
}

JsonObject detail(const CommunityState &state, const ContentTicket &t)
{
    JsonArray attachments;
    for (const ContentTicketAttachment &a : t.attachments)
        attachments.append(J::object({{"id", a.id},
                                      {"ticketId", t.id},
                                      {"messageId", a.messageId},
                                      {"fileName", a.fileName},
                                      {"fileUrl", a.fileUrl},
                                      {"objectKey", a.objectKey},
                                      {"mimeType", a.mimeType},
                                      {"type", a.type},
                                      {"fileSize", a.fileSize},
                                      {"uploadedByType", customer},
                                      {"uploadedById", DemoAccount::userId()},
                                      {"gmtCreate", a.createdAt}}));
    JsonArray messages;
    for (const ContentTicketMessage &m : t.messages)
        messages.append(J::object({{"id", m.id},
                                   {"ticketId", t.id},
                                   {"senderType", m.senderType},
                                   {"senderId", m.senderId},
                                   {"visibility", QStringLiteral("PUBLIC")},
                                   {"messageType", QStringLiteral("TEXT")},
                                   {"content", m.content},
                                   {"contentJson", nullptr},
                                   {"clientMsgId", J::textOrNull(m.clientMsgId)},
                                   {"gmtCreate", m.createdAt},
                                   {"gmtUpdate", m.createdAt}}));
    const JsonValue firstAgentReply = replyTime(t, agent, true);
    return J::object({
        {"id", t.id},
        {"ticketNo", t.ticketNo},
        {"source", QStringLiteral("APP")},
        {"category", t.category},
        {"problemType", t.category},
        {"priority", t.priority},
        {"status", t.status},
        {"subStatus", t.subStatus},
        {"waitingOn", t.waitingOn},
        {"title", t.title},
        {"content", t.content},
        {"relatedRefNo", J::textOrNull(t.relatedRefNo)},
        {"ownerName", firstAgentReply.isNull() ? JsonValue() : JsonValue(CommunityLookup::nickname(state, deskUserId))},
        {"isOverdue", false},
        {"isWaitingCustomer", t.waitingOn == customer},
        {"attachments", attachments},
        {"messages", messages},
        {"firstReplyAt", firstAgentReply},
        {"lastReplyAt", replyTime(t, QString(), false)},
        {"lastCustomerReplyAt", replyTime(t, customer, false)},
        {"lastAgentReplyAt", replyTime(t, agent, false)},
        {"gmtCreate", t.createdAt},
        {"gmtUpdate", t.updatedAt},
    });
}

// The attachments of a submit or reply body, owned by messageId.
QList<ContentTicketAttachment> attachments(const RequestFields &body, CommunityState &state, const QString &messageId,
                                           qint64 now)
{
    QList<ContentTicketAttachment> list;
    for (const JsonValue &value : body.object().value(u"attachments").toArray()) {
        if (!value.isObject())
            throw AppRefusal{BackendCode::badRequest, QStringLiteral("\"attachments\" must be a list of files")};
        const RequestFields file(value.asObject());
        list.append({state.support.newId(), messageId, file.text(u"name").value_or(QString()),
                     file.requiredText(u"url"), file.text(u"objectKey").value_or(QString()),
                     file.text(u"mimeType").value_or(QString()), file.text(u"type").value_or(QString()),
                     file.integer(u"size").value_or(0), now});
    }
    return list;
}

JsonValue submit(const AppCall &call, CommunityState &state)
{
    const RequestFields body = call.body();
    const qint64 now = J::now();
    ContentTicket t;
    t.id = state.support.newId();
    t.ticketNo = ContentSupportDesk::ticketNumber(t.id);
    t.category = body.requiredText(u"category");
    t.priority = body.text(u"priority").value_or(QStringLiteral("normal"));
    if (t.priority != QLatin1String("normal") && t.priority != QLatin1String("urgent"))
        throw AppRefusal{BackendCode::badRequest, QStringLiteral("\"priority\" must be normal or urgent")};
    t.content = body.requiredText(u"content");
    t.title = body.text(u"title").value_or(QString()).trimmed();
    if (t.title.isEmpty())
        t.title = t.category;
    if (const std::optional<QString> ref = body.text(u"relatedRefNo"); ref && !ref->trimmed().isEmpty())
        t.relatedRefNo = ref->trimmed();
    t.status = openStatus;
    t.subStatus = waitingAgent;
    t.waitingOn = agent;
    const QString messageId = state.support.newId();
    t.messages = {
        {messageId, customer, DemoAccount::userId(), t.content, body.text(u"clientMsgId").value_or(QString()), now}};
    t.attachments = attachments(body, state, messageId, now);
    t.createdAt = now;
    t.updatedAt = now;
    state.support.tickets.prepend(t);
    return J::object({{"id", t.id},
                      {"ticketNo", t.ticketNo},
                      {"status", t.status},
                      {"subStatus", t.subStatus},
                      {"gmtCreate", t.createdAt}});
}

JsonValue reply(const AppCall &call, CommunityState &state)
{
    const RequestFields body = call.body();
    ContentTicket &t = ticket(state, body.requiredText(u"id"));
    const qint64 now = J::now();
    const QString messageId = state.support.newId();
    const QString content = body.requiredText(u"content");
    const QList<ContentTicketAttachment> files = attachments(body, state, messageId, now);
    t.messages.append(
        {messageId, customer, DemoAccount::userId(), content, body.text(u"clientMsgId").value_or(QString()), now});
    t.attachments.append(files);
    t.status = openStatus;
    t.subStatus = waitingAgent;
    t.waitingOn = agent;
    t.updatedAt = now;
    return true;
}

// One live session per run: connecting again answers the same session.
JsonValue connectLiveChat(CommunityState &state)
{
    ContentSupportDesk &desk = state.support;
    if (!desk.liveChatOffered)
        throw AppRefusal{BackendCode::notAllowed, QStringLiteral("Live chat is not available now")};
    if (!desk.liveSession) {
        const QString roomId = state.social.newId();
        state.social.rooms.append(SocialRoom{roomId,
                                             SocialRoom::supportRoom,
                                             QStringLiteral("Support"),
                                             QString(),
                                             QString(),
                                             deskUserId,
                                             {DemoAccount::userId(), deskUserId},
                                             0});
        desk.liveSession =
            ContentLiveSession{desk.newId().toLongLong(), roomId.toLongLong(), deskUserId.toLongLong(), J::now()};
    }
    const ContentLiveSession &session = *desk.liveSession;
    return J::object({
        {"sessionId", session.sessionId},
        {"mmId", 1},
        {"userId", DemoAccount::userId().toLongLong()},
        {"agentId", 1},
        {"agentUserId", session.agentUserId},
        {"roomId", session.roomId},
        {"status", 1},
        {"message", QStringLiteral("You are connected to the service desk.")},
        {"gmtCreate", session.createdAt},
        {"gmtUpdate", session.createdAt},
    });
}

} // namespace

void SupportEndpoints::install(CommunityRoutes &routes, std::shared_ptr<CommunityState> state)
{
    routes.post(QStringLiteral("cms/agent/my-tickets"), [state](const AppCall &call) -> JsonValue {
        const AppPage page = AppPage::read(call);
        const std::optional<QString> group = page.queryFields().text(u"statusGroup");
        if (group && *group != QLatin1String("processing") && *group != QLatin1String("resolved"))
            throw AppRefusal{BackendCode::badRequest, QStringLiteral("\"statusGroup\" must be processing or resolved")};
        JsonArray items;
        for (const ContentTicket &t : state->support.tickets) {
            const bool isResolved = t.subStatus == resolved;
            if (!group || isResolved == (*group == QLatin1String("resolved")))
                items.append(listItem(t));
        }
        return page.of(items);
    });
    routes.post(QStringLiteral("cms/agent/ticket-detail"), [state](const AppCall &call) -> JsonValue {
        return detail(*state, ticket(*state, call.body().requiredText(u"id")));
    });
    routes.post(QStringLiteral("cms/agent/submit-ticket"),
                [state](const AppCall &call) { return submit(call, *state); });
    routes.post(QStringLiteral("cms/agent/reply-ticket"), [state](const AppCall &call) { return reply(call, *state); });
    routes.post(QStringLiteral("agent/connect-live-chat"),
                [state](const AppCall &) { return connectLiveChat(*state); });
    routes.get(QStringLiteral("agent/live-support-availability"), [state](const AppCall &) -> JsonValue {
        const bool offered = state->support.liveChatOffered;
        return J::object({{"liveChat", offered},
                          {"services", offered ? J::list({QStringLiteral("TICKET"), QStringLiteral("LIVE_CHAT")})
                                               : J::list({QStringLiteral("TICKET")})}});
    });
}

} // namespace tavrin
