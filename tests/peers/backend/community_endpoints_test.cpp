/*
 * Runs the community operations (pilots, friends, chat, posts, notices and support tickets) over
 * HTTP against seeded data. Two tables drive it: one sends each operation once and repeats it
 * without a valid session, the other plays sequences in which later reads must show what earlier
 * changes did. Both use one client, which signs in the demo user, sends a Step and compares one
 * field of the JSON answer. Each test case builds its own back end, so the ids, counts and list
 * positions in the tables count from the seed, whatever ran before.
 */
#include "app_api_session.h"
#include "backend_client.h"

#include <gtest/gtest.h>

#include <QCoroTask>

#include <ostream>
#include <string>
#include <vector>

namespace tavrin {
namespace {

using test::at;
using test::BackendAnswer;

// One request and what its answer must hold at a dotted path.
struct Step {
    // Handed on as plain text, so a row can name any HTTP method.
    const char *method;
    // Starts with a slash and is appended to "/tavrin-bff-app", so "/app-api/v1/chat/rooms" is
    // requested as "/tavrin-bff-app/app-api/v1/chat/rooms". The "/web-api" rows sit below the same
    // prefix. It is read as Latin-1, so keep it to plain ASCII.
    const char *path; // below the application API's origin
    // Sent byte for byte, which lets MalformedBodies send "not json" or "[1]". Operations that
    // take no parameters use an empty string, which sends an empty body and not "{}".
    const char *body;
    // A number in the path indexes an array from 0: "data.items.0.userId" is the userId of the
    // first item. The first word also decides what is checked: a path that starts with "code"
    // marks a step that expects a refusal, any other a success. In "data.data.6.profitCount" the
    // first "data" is the envelope's and the second a member of the result.
    const char *field;
    // The JSON type counts as well as the value: create-chat answers its room id as the string
    // "900001", connect-live-chat as the number 900001. nullptr stands for JSON null and is also
    // how the flows expect an absent element, as with "data.3" for a list of three. Such a row
    // therefore cannot tell a null member from a missing one.
    JsonValue expected;
};

// Names the request in GoogleTest's output. The endpoint cases are only numbered, so this text is
// what links a failing case to its row.
void PrintTo(const Step &step, std::ostream *out)
{
    *out << step.method << ' ' << step.path;
}

// Builds the expected value from decimal text, so an amount such as 1726.69 is never rounded
// through a binary floating-point literal on its way into the table.
JsonValue number(const char *text)
{
    // The result is dereferenced unchecked, so the text has to be a valid JSON number. The tables
    // are filled during static initialisation, before any test runs, so a mistyped number would
    // not show up as an ordinary test failure.
    return *JsonNumber::fromText(QByteArrayView(text));
}

// A signed-in demo user on a fresh back end, sending any method to any
// path, with the user's token or with the Authorization value given.
class CommunityClient {
public:
    // The port is known only once the session's server is up, so the client can be made only after
    // the session.
    CommunityClient() : client_(session_.server().origin()) {}

    // An empty authorization means a request without the header, which is how the tests act as a
    // caller who is not signed in. Any other value is sent as it stands, so the caller writes the
    // "Bearer " prefix itself.
    BackendAnswer send(const Step &step, const QByteArray &authorization)
    {
        // Sent with every request, also with the GET and with empty bodies, so a refusal cannot be
        // down to a missing content type.
        test::HeaderList headers{{"Content-Type", "application/json"}};
        // The header is left out altogether; an empty Authorization header would be a different
        // request.
        if (!authorization.isEmpty())
            headers.append({"Authorization", authorization});
        // Waits for the answer before returning, so the steps of a flow reach the back end
        // strictly one after another and a read always follows the change it checks.
        return QCoro::waitFor(client_.send(step.method, QStringLiteral("/tavrin-bff-app") + QLatin1String(step.path),
                                           step.body, headers));
    }
    // Acts as the demo user, id 100001 in the seeded data, whose friends, groups, posts and
    // tickets the tables refer to.
    BackendAnswer send(const Step &step) { return send(step, "Bearer " + session_.accessToken()); }

    // Sends the step and checks the success envelope and the step's field.
    void expect(const Step &step)
    {
        // The request is sent once and all checks read the same answer. This matters for steps
        // that change state: sending again to look at another field would repeat the change.
        const BackendAnswer answer = send(step);
        const QString field = QLatin1String(step.field);
        EXPECT_EQ(answer.status, 200) << step.path;
        // Success steps must also have code 0 and an empty msg. Refusal steps name "code" as their
        // field, so these two checks are skipped and the comparison at the end looks at the code
        // itself. HTTP 200 is demanded of both. A data path must therefore not begin with "code",
        // or the success checks would be lost without notice.
        if (!field.startsWith(QLatin1String("code"))) {
            // The back end's msg is added to the failure text, so an unexpected refusal gives its
            // reason in the test log.
            EXPECT_EQ(at(answer.body, QStringLiteral("code")), JsonValue(0))
                << step.path << ": " << qPrintable(at(answer.body, QStringLiteral("msg")).toString());
            // On success msg is present as an empty string; null would fail here.
            EXPECT_EQ(at(answer.body, QStringLiteral("msg")), JsonValue(QString())) << step.path;
        }
        // The actual value is printed as compact JSON, which shows its type too: a failure reads
        // "2" in quotes for a string and 2 for a number.
        EXPECT_EQ(at(answer.body, field), step.expected)
            << step.path << " " << step.field << " is " << Json::compact(at(answer.body, field)).constData();
    }

private:
    // Declared before the client because the constructor reads the origin from it. Destruction
    // runs in reverse, so the client with its network manager is gone before the server stops.
    test::AppApiSession session_;
    test::BackendClient client_;
};

// Every operation once, on a fresh back end: the envelope and a key field
// from the seeded data; and the same request without a token, or with one
// that was never issued, ends the session.
const Step endpoints[] = {
    {"POST", "/app-api/v1/pilot/total-rank-list", R"({"page":1,"pageSize":20,"query":{"marketType":null,"rankingType":0,"days":null}})", "data.items.0.userId", "100011"},
    {"POST", "/app-api/v1/pilot/my-rank", R"({"marketType":null,"rankingType":0,"days":null})", "data.userId", "100001"},
    {"POST", "/app-api/v1/pilot/leaderboard-list", R"({"marketType":2,"rankingType":null,"days":null})", "data.0.userName", "Satoshi Lane"},
    {"POST", "/app-api/v1/pilot/profit-loss-ratio-chart", R"({"marketType":null,"rankingType":0,"days":null})", "data.data.6.profitCount", 15},
    {"POST", "/app-api/v1/pilot/product-distribution", R"({"days":30,"pilotId":"300002"})", "data.tickerDistribution.0.name", "XAUUSD"},
    {"POST", "/app-api/v1/pilot/total-rank-list-by-ticker", R"({"ticker":"BTCUSDT","market":2})", "data.0.userId", "100013"},
    {"POST", "/app-api/v1/pilot/search-pilot", R"({"userNumber":null,"email":null,"mobile":null,"nickname":"atlas","status":null,"openPilotStatus":null,"pilotStatus":null})", "data.0.id", "100011"},
    {"POST", "/app-api/v1/pilot/detail", R"({"id":"100012","days":null})", "data.userStats.followers", "86"},
    {"POST", "/app-api/v1/pilot/get-stat-data", R"({"id":"100011","days":15})", "data.totalProfit", number("9125.20")},
    {"POST", "/app-api/v1/pilot/info", R"({"id":"300001"})", "data.isFollowed", true},
    {"POST", "/app-api/v1/pilot/follow-pilot", R"({"id":"100012"})", "data", true},
    {"POST", "/app-api/v1/pilot/unfollow-pilot", R"({"id":"100011"})", "data", true},
    {"POST", "/app-api/v1/pilot/followed-pilots", R"({"page":1,"pageSize":20,"query":{"id":"100001"}})", "data.items.0.pilotId", "300001"},
    {"POST", "/app-api/v1/pilot/submit-follow-settings", R"({"userType":null,"targetId":"100012","marketType":1,"coinType":100,"orderSide":0,"type":1,"walletType":0,"sharingRate":"8","amount":null,"qtyRate":50,"marginRate":null,"gmtStart":null,"gmtEnd":null})", "data", true},
    {"POST", "/app-api/v1/pilot/follow-settings", R"({"page":1,"pageSize":20,"query":{"orderSide":null,"marketType":null,"coinType":null,"userIds":null}})", "data.items.0.amount", number("500")},
    {"POST", "/app-api/v1/pilot/del-follow-settings", R"({"id":"310001"})", "data", true},
    {"POST", "/app-api/v1/pilot/get-applye-status", "", "data.openPilotStatus", 0},
    {"POST", "/app-api/v1/pilot/apply-pilot", R"({"userId":null,"sharingRate":"5","description":"Swing trades","nickname":"Demo Pilot"})", "data", true},
    {"POST", "/app-api/v1/pilot/reapply-pilot", R"({"pilotId":null,"sharingRate":"0.1","description":"Again","nickname":"Demo Pilot"})", "data", true},
    {"POST", "/app-api/v1/pilot/get-my-settings", "", "data.userId", "100001"},
    {"POST", "/app-api/v1/pilot/update-settings", R"({"userId":null,"nickname":"DP","description":"d","sharingRate":"2","isEnabled":false,"enabled":false})", "data", true},
    {"POST", "/app-api/v1/friend/sync-friends", "", "data.0.remark", "Mia"},
    {"POST", "/app-api/v1/friend/friend-request-count", "", "data", 1},
    {"POST", "/app-api/v1/friend/friend-request-list", R"({"page":1,"pageSize":30})", "data.items.0.fromName", "Noah Berg"},
    {"POST", "/app-api/v1/friend/agree-friend-request", R"({"id":"400002"})", "data", true},
    {"POST", "/app-api/v1/friend/reject-friend-request", R"({"id":"400002"})", "data", true},
    {"POST", "/app-api/v1/friend/apply-friend", R"({"userId":"100006","remark":"Hi Zoe"})", "data", true},
    {"POST", "/app-api/v1/friend/search-by-email", R"({"email":"zoe@tavrin.test"})", "data.canApply", true},
    {"POST", "/app-api/v1/friend/query-user-info", R"({"userNumber":"800003","email":null,"mobile":null,"nickname":null,"status":null,"openPilotStatus":null,"pilotStatus":null})", "data.userId", "100003"},
    {"POST", "/app-api/v1/friend/user-info", R"({"id":"100003"})", "data.isFocus", true},
    {"POST", "/app-api/v1/friend/modify-friend-nickname", R"({"userId":"100003","remark":"Leo P"})", "data", true},
    {"POST", "/app-api/v1/friend/delete-friend", R"({"id":"100004"})", "data", true},
    {"POST", "/app-api/v1/friend/follow-user", R"({"id":"100006"})", "data", true},
    {"POST", "/app-api/v1/friend/unfollow-user", R"({"id":"100003"})", "data", true},
    {"POST", "/app-api/v1/friend/fans-list", R"({"page":1,"pageSize":20,"query":{"id":"100001"}})", "data.total", 2},
    {"POST", "/app-api/v1/friend/user-article-list", R"({"page":1,"pageSize":20,"query":{"id":"100011"}})", "data.items.0.id", "800001"},
    {"POST", "/app-api/v1/chat/sync-state", "", "data.0.latestRecord.id", "700003"},
    {"POST", "/app-api/v1/chat/rooms", "", "data.1.roomName", "Gold Watchers"},
    {"POST", "/app-api/v1/chat/records", R"({"page":1,"pageSize":50,"query":{"roomId":"600002","messageType":null,"keyword":null,"beforeId":null,"afterId":"700004"}})", "data.items.0.id", "700005"},
    {"POST", "/app-api/v1/chat/sync-chat-data", "", "data.0.roomId", "600002"},
    {"POST", "/app-api/v1/chat/create-chat", R"({"targetUserId":"100003"})", "data.targetUserId", "100003"},
    {"POST", "/app-api/v1/chat/apply-group-join", R"({"groupId":"500002","remark":""})", "data", true},
    {"POST", "/app-api/v1/chat/add-friend-to-group", R"({"groupId":"500001","memberIds":["100004"]})", "data", true},
    {"POST", "/app-api/v1/chat/modify-group-name", R"({"groupId":"500001","groupName":"Gold & Silver"})", "data", true},
    {"POST", "/app-api/v1/chat/leave-group", R"({"id":"500001"})", "data", true},
    {"POST", "/app-api/v1/chat/delete-group", R"({"id":"500001"})", "data", true},
    {"POST", "/app-api/v1/article/article-list", R"({"page":1,"pageSize":20,"query":{"keyword":null,"status":null}})", "data.items.0.commentCount", 3},
    {"POST", "/app-api/v1/article/publish-article", R"({"context":"Hello","resourceType":null,"resource":null,"reviewPermission":0})", "data", true},
    {"POST", "/app-api/v1/article/del-article", R"({"id":"800002"})", "data", true},
    {"POST", "/app-api/v1/article/like-article", R"({"id":"800002"})", "data", true},
    {"POST", "/app-api/v1/article/unlike-article", R"({"id":"800003"})", "data", true},
    {"POST", "/app-api/v1/article/favorite-article", R"({"id":"800003"})", "data", true},
    {"POST", "/app-api/v1/article/unfavorite-article", R"({"id":"800001"})", "data", true},
    {"POST", "/app-api/v1/article/get-comment-list", R"({"page":1,"pageSize":20,"query":{"id":"800003"}})", "data.items.0.replies.0.replyToUserNickname", "Mia Chen"},
    {"POST", "/app-api/v1/article/get-comment-replies", R"({"page":1,"pageSize":20,"query":{"id":"810001"}})", "data.items.0.id", "820001"},
    {"POST", "/app-api/v1/article/submit-article-comment", R"({"articleId":"800003","commenterId":"100001","context":"Nice","parentCommentId":null,"replyToUserId":null})", "data", "980001"},
    {"POST", "/app-api/v1/article/del-article-comment", R"({"id":"810002"})", "data", true},
    {"POST", "/app-api/v1/article/like-article-comment", R"({"id":"810001"})", "data", true},
    {"POST", "/app-api/v1/article/unlike-article-comment", R"({"id":"810001"})", "data", true},
    {"POST", "/app-api/v1/article/news-list", R"({"page":1,"pageSize":20,"query":{"ticker":"EURUSD","market":0}})", "data.items.0.id", "900002"},
    {"POST", "/app-api/v1/article/news-detail", R"({"id":"900003"})", "data.content.1.type", "paragraph"},
    {"POST", "/app-api/v1/notice/message-list", R"({"page":1,"pageSize":30,"query":{"userType":null,"type":3,"readStatus":null}})", "data.items.0.tplType", 5},
    {"POST", "/app-api/v1/notice/mark-message-read", R"({"id":"1000003"})", "data", true},
    {"POST", "/app-api/v1/notice/mark-message-all-read", "", "data", true},
    {"POST", "/web-api/v1/notice/get-unread-sys-msg-count", "", "data", "2"},
    {"POST", "/app-api/v1/cms/announcement/get-list", R"({"page":1,"pageSize":20,"query":{"locale":"en","platform":"app","appVersion":"1.0.0","limit":20}})", "data.items.0.channels.0", "banner"},
    {"POST", "/app-api/v1/cms/announcement/mark-read", R"({"id":"1100001"})", "data", true},
    {"POST", "/app-api/v1/cms/agent/my-tickets", R"({"page":1,"pageSize":20,"query":{"statusGroup":"processing","keyword":null}})", "data.items.0.ticketNo", "TK1200001"},
    {"POST", "/app-api/v1/cms/agent/ticket-detail", R"({"id":"1200001"})", "data.messages.1.senderType", "AGENT"},
    {"POST", "/app-api/v1/cms/agent/submit-ticket", R"({"category":"withdrawal","priority":"urgent","relatedRefNo":null,"title":"Late withdrawal","content":"Not received yet","clientMsgId":"app_1","attachments":[]})", "data.ticketNo", "TK990001"},
    {"POST", "/app-api/v1/cms/agent/reply-ticket", R"({"id":"1200001","content":"Receipt attached","clientMsgId":"app_reply_1","attachments":[]})", "data", true},
    {"POST", "/app-api/v1/agent/connect-live-chat", "", "data.agentUserId", 100090},
    {"GET", "/app-api/v1/agent/live-support-availability", "", "data.liveChat", true},
};

// A fresh back end for each row keeps the rows independent of order. Friend request 400002 is
// agreed to in one row and rejected in another, and group 500001 is renamed, left and deleted in
// separate rows; on a shared back end the later ones would be refused. Newly created ids are
// predictable for the same reason: the first comment is always "980001" and the first ticket
// "TK990001".
class CommunityEndpointTest : public ::testing::TestWithParam<Step> {
protected:
    CommunityClient client;
};

TEST_P(CommunityEndpointTest, AnswersTheSeededDataAndNeedsASession)
{
    const Step &step = GetParam();
    // Runs before the requests without a session, so an operation that changes state has already
    // taken effect when those are sent. They must still be refused for the missing session and not
    // for the state: after delete-group has removed 500001, the repeated request has to answer 401
    // with 10010, not "not found".
    client.expect(step);
    // The two ways of having no session have their own codes: 10010 when no token is sent, 10016
    // when the token is unknown. The status is 401 for both, in contrast to business refusals,
    // which answer 200.
    for (const auto &[authorization, code] : {std::pair<QByteArray, int>{QByteArray(), 10010},
                                              std::pair<QByteArray, int>{"Bearer never-issued", 10016}}) {
        // Uses the overload with an explicit authorization; the other one would add the demo
        // user's token and the request would be let through.
        const BackendAnswer refused = client.send(step, authorization);
        EXPECT_EQ(refused.status, 401) << step.path;
        EXPECT_EQ(at(refused.body, QStringLiteral("code")), JsonValue(code)) << step.path;
        // A refused answer must not carry any of the data the same request has just returned to
        // the signed-in user.
        EXPECT_TRUE(at(refused.body, QStringLiteral("data")).isNull()) << step.path;
    }
}

// Without a name generator the cases are called by their index in the table, from 0. A row
// inserted in the middle renumbers the ones after it, which matters to anyone who filters tests by
// name; adding at the end keeps the existing names.
INSTANTIATE_TEST_SUITE_P(Catalogue, CommunityEndpointTest, ::testing::ValuesIn(endpoints));

// Operations that change the state, each flow on a fresh back end: what a
// change does shows in the lists and details read after it, and refusals
// answer their business code (HTTP 200) without changing anything.
struct Flow {
    // Used as the test's name, so it may hold only letters and digits and must differ from the
    // other flows' names.
    const char *name;
    // Order is part of the meaning, because ids and positions depend on what went before. In
    // PostsAndComments the published post takes the first new id, so the comment after it is
    // "980002", while the same call on a fresh back end gives "980001"; the refused empty post in
    // between uses up none. The new post also heads the list, which moves 800003 to index 1, where
    // its commentCount has gone from 3 to 4.
    std::vector<Step> steps;
};

// Prints the name alone; GoogleTest would otherwise write out every step of the vector for each
// case.
void PrintTo(const Flow &flow, std::ostream *out)
{
    *out << flow.name;
}

// Answers an id that does not exist, such as user 199999, but also one that no longer applies to
// the demo user: changing the remark of a friend just deleted, or deleting a group just left.
// These codes are written out as numbers, so a changed code in the back end makes the flows fail.
constexpr int notFound = 30301;
// Answers a target that exists but may not be used this way: a friend request to oneself or to
// someone who is already a friend, agreeing twice to one request, adding 100006, who is not a
// friend, to a group, or deleting another user's post.
constexpr int notAllowed = 30302;
// Answers a body that cannot be accepted whatever the state: text that is not JSON, an array in
// place of an object, the id 7 as a number, page 0, a sharing rate of 11, or a reply of blanks
// only.
constexpr int badRequest = 40000;

// Several flows repeat a change to show that it counts once. Following pilot 300002 twice takes
// the followers of user 100012 from 86 to 87, and opening a chat with 100003 twice answers room
// "900001" both times. Others pin what a change must leave alone: after a friend request is sent
// the request count stays 1, since it counts those waiting for the demo user's answer. Pilots
// answer to either id, so a follow by 300002 is read back through 100012.
const Flow flows[] = {
    {"ApplyFriendIsListedAsSent",
     {{"POST", "/app-api/v1/friend/apply-friend", R"({"userId":"100006","remark":"Hi Zoe"})", "data", true},
      {"POST", "/app-api/v1/friend/friend-request-list", R"({"page":1,"pageSize":30})", "data.items.0.targetUserId", "100006"},
      {"POST", "/app-api/v1/friend/friend-request-list", R"({"page":1,"pageSize":30})", "data.items.0.content", "Hi Zoe"},
      {"POST", "/app-api/v1/friend/friend-request-count", "", "data", 1},
      {"POST", "/app-api/v1/friend/apply-friend", R"({"userId":"100002","remark":""})", "code", notAllowed},
      {"POST", "/app-api/v1/friend/apply-friend", R"({"userId":"100001","remark":""})", "code", notAllowed},
      {"POST", "/app-api/v1/friend/apply-friend", R"({"userId":"199999","remark":""})", "code", notFound}}},
    {"AgreeingMakesFriendsOnce",
     {{"POST", "/app-api/v1/friend/agree-friend-request", R"({"id":"400002"})", "data", true},
      {"POST", "/app-api/v1/friend/friend-request-count", "", "data", 0},
      {"POST", "/app-api/v1/friend/sync-friends", "", "data.3.friendId", "100005"},
      {"POST", "/app-api/v1/friend/user-info", R"({"id":"100005"})", "data.isFriend", true},
      {"POST", "/app-api/v1/friend/agree-friend-request", R"({"id":"400002"})", "code", notAllowed},
      {"POST", "/app-api/v1/friend/reject-friend-request", R"({"id":"400009"})", "code", notFound}}},
    {"RejectingKeepsStrangers",
     {{"POST", "/app-api/v1/friend/reject-friend-request", R"({"id":"400002"})", "data", true},
      {"POST", "/app-api/v1/friend/friend-request-list", R"({"page":1,"pageSize":30})", "data.items.0.status", 2},
      {"POST", "/app-api/v1/friend/friend-request-count", "", "data", 0},
      {"POST", "/app-api/v1/friend/sync-friends", "", "data.3", nullptr}}},
    {"FriendsRemarksFollowsAndLookUps",
     {{"POST", "/app-api/v1/friend/modify-friend-nickname", R"({"userId":"100003","remark":"Leo P"})", "data", true},
      {"POST", "/app-api/v1/friend/sync-friends", "", "data.1.remark", "Leo P"},
      {"POST", "/app-api/v1/friend/delete-friend", R"({"id":"100002"})", "data", true},
      {"POST", "/app-api/v1/friend/sync-friends", "", "data.0.friendId", "100003"},
      {"POST", "/app-api/v1/friend/modify-friend-nickname", R"({"userId":"100002","remark":"x"})", "code", notFound},
      {"POST", "/app-api/v1/friend/follow-user", R"({"id":"100004"})", "data", true},
      {"POST", "/app-api/v1/friend/follow-user", R"({"id":"100004"})", "data", true},
      {"POST", "/app-api/v1/friend/fans-list", R"({"page":1,"pageSize":20,"query":{"id":"100004"}})", "data.total", 1},
      {"POST", "/app-api/v1/friend/unfollow-user", R"({"id":"100004"})", "data", true},
      {"POST", "/app-api/v1/friend/user-info", R"({"id":"100004"})", "data.fansCount", 0},
      {"POST", "/app-api/v1/friend/search-by-email", R"({"email":"nobody@tavrin.test"})", "data", nullptr},
      {"POST", "/app-api/v1/friend/search-by-email", R"({"email":"MIA@tavrin.test"})", "data.isFriend", false},
      {"POST", "/app-api/v1/friend/query-user-info", R"({"userNumber":"000000"})", "data", nullptr},
      {"POST", "/app-api/v1/friend/user-info", R"({"id":"199999"})", "code", notFound}}},
    {"FollowingPilots",
     {{"POST", "/app-api/v1/pilot/follow-pilot", R"({"id":"300002"})", "data", true},
      {"POST", "/app-api/v1/pilot/follow-pilot", R"({"id":"300002"})", "data", true},
      {"POST", "/app-api/v1/pilot/info", R"({"id":"100012"})", "data.followers", 87},
      {"POST", "/app-api/v1/pilot/followed-pilots", R"({"page":1,"pageSize":20,"query":{"id":"100001"}})", "data.total", 2},
      {"POST", "/app-api/v1/pilot/unfollow-pilot", R"({"id":"100011"})", "data", true},
      {"POST", "/app-api/v1/pilot/detail", R"({"id":"100011","days":null})", "data.hasFollowed", false},
      {"POST", "/app-api/v1/pilot/followed-pilots", R"({"page":1,"pageSize":20,"query":{"id":"100001"}})", "data.items.0.pilotId", "300002"},
      {"POST", "/app-api/v1/pilot/follow-pilot", R"({"id":"399999"})", "code", notFound}}},
    {"CopySettings",
     {{"POST", "/app-api/v1/pilot/submit-follow-settings", R"({"targetId":"100012","marketType":1,"coinType":100,"orderSide":1,"type":1,"walletType":0,"sharingRate":"8","amount":null,"qtyRate":50})", "data", true},
      {"POST", "/app-api/v1/pilot/follow-settings", R"({"page":1,"pageSize":20,"query":{}})", "data.items.0.pilotName", "Copper Kite"},
      {"POST", "/app-api/v1/pilot/follow-settings", R"({"page":1,"pageSize":20,"query":{}})", "data.items.0.qtyRate", 50},
      {"POST", "/app-api/v1/pilot/follow-settings", R"({"page":1,"pageSize":20,"query":{"orderSide":1}})", "data.total", 1},
      {"POST", "/app-api/v1/pilot/submit-follow-settings", R"({"targetId":"100012","marketType":1,"coinType":100,"orderSide":1,"type":0,"amount":"250.5"})", "data", true},
      {"POST", "/app-api/v1/pilot/follow-settings", R"({"page":1,"pageSize":20,"query":{}})", "data.total", 2},
      {"POST", "/app-api/v1/pilot/follow-settings", R"({"page":1,"pageSize":20,"query":{}})", "data.items.0.amount", number("250.5")},
      {"POST", "/app-api/v1/pilot/submit-follow-settings", R"({"targetId":"100013","type":0,"amount":null})", "code", badRequest},
      {"POST", "/app-api/v1/pilot/submit-follow-settings", R"({"targetId":"100013","type":1,"qtyRate":null})", "code", badRequest},
      {"POST", "/app-api/v1/pilot/del-follow-settings", R"({"id":"310001"})", "data", true},
      {"POST", "/app-api/v1/pilot/follow-settings", R"({"page":1,"pageSize":20,"query":{}})", "data.total", 1},
      {"POST", "/app-api/v1/pilot/del-follow-settings", R"({"id":"310001"})", "code", notFound}}},
    {"PilotApplication",
     {{"POST", "/app-api/v1/pilot/apply-pilot", R"({"sharingRate":"11","nickname":"DP"})", "code", badRequest},
      {"POST", "/app-api/v1/pilot/apply-pilot", R"({"sharingRate":"5","description":" Swing ","nickname":"Demo Pilot"})", "data", true},
      {"POST", "/app-api/v1/pilot/get-applye-status", "", "data.openPilotStatus", 1},
      {"POST", "/app-api/v1/pilot/get-applye-status", "", "data.pilot.status", 0},
      {"POST", "/app-api/v1/pilot/get-my-settings", "", "data.pilotDescription", "Swing"},
      {"POST", "/app-api/v1/pilot/apply-pilot", R"({"sharingRate":"5","nickname":"Again"})", "code", notAllowed},
      {"POST", "/app-api/v1/pilot/update-settings", R"({"sharingRate":"2.5","isEnabled":false,"enabled":false})", "data", true},
      {"POST", "/app-api/v1/pilot/get-my-settings", "", "data.sharingRate", number("2.5")},
      {"POST", "/app-api/v1/pilot/get-my-settings", "", "data.pilotStatus", 1}}},
    {"RankingsByMarketAndTicker",
     {{"POST", "/app-api/v1/pilot/total-rank-list", R"({"page":1,"pageSize":20,"query":{"marketType":1}})", "data.total", 1},
      {"POST", "/app-api/v1/pilot/total-rank-list", R"({"page":1,"pageSize":20,"query":{"marketType":1}})", "data.items.0.rank", 1},
      {"POST", "/app-api/v1/pilot/total-rank-list", R"({"page":2,"pageSize":2,"query":{}})", "data.items.0.userId", "100013"},
      {"POST", "/app-api/v1/pilot/total-rank-list-by-ticker", R"({"ticker":"NONE"})", "data.0", nullptr},
      {"POST", "/app-api/v1/pilot/get-stat-data", R"({"id":"300003","days":7})", "data.totalProfit", number("1726.69")},
      {"POST", "/app-api/v1/pilot/detail", R"({"id":"199999"})", "code", notFound}}},
    {"GroupsChangeTheirChat",
     {{"POST", "/app-api/v1/chat/add-friend-to-group", R"({"groupId":"500001","memberIds":["100004"]})", "data", true},
      {"POST", "/app-api/v1/chat/sync-chat-data", "", "data.0.members.3.userId", "100004"},
      {"POST", "/app-api/v1/chat/rooms", "", "data.1.members.3.userId", "100004"},
      {"POST", "/app-api/v1/chat/add-friend-to-group", R"({"groupId":"500001","memberIds":["100006"]})", "code", notAllowed},
      {"POST", "/app-api/v1/chat/add-friend-to-group", R"({"groupId":"500001","memberIds":[]})", "code", badRequest},
      {"POST", "/app-api/v1/chat/modify-group-name", R"({"groupId":"500001","groupName":"Gold & Silver"})", "data", true},
      {"POST", "/app-api/v1/chat/rooms", "", "data.1.roomName", "Gold & Silver"},
      {"POST", "/app-api/v1/chat/apply-group-join", R"({"groupId":"500001","remark":""})", "code", notAllowed},
      {"POST", "/app-api/v1/chat/modify-group-name", R"({"groupId":"500002","groupName":"Mine"})", "code", notFound},
      {"POST", "/app-api/v1/chat/leave-group", R"({"id":"500001"})", "data", true},
      {"POST", "/app-api/v1/chat/sync-chat-data", "", "data.0", nullptr},
      {"POST", "/app-api/v1/chat/rooms", "", "data.1", nullptr},
      {"POST", "/app-api/v1/chat/delete-group", R"({"id":"500001"})", "code", notFound}}},
    {"DeletingAGroupRemovesItsRoom",
     {{"POST", "/app-api/v1/chat/delete-group", R"({"id":"500001"})", "data", true},
      {"POST", "/app-api/v1/chat/sync-state", "", "data.1", nullptr},
      {"POST", "/app-api/v1/chat/records", R"({"page":1,"pageSize":50,"query":{"roomId":"600002"}})", "code", notFound},
      {"POST", "/app-api/v1/chat/apply-group-join", R"({"groupId":"500001","remark":""})", "code", notFound}}},
    {"ChatRoomsAndRecords",
     {{"POST", "/app-api/v1/chat/create-chat", R"({"targetUserId":"100002"})", "data.roomId", "600001"},
      {"POST", "/app-api/v1/chat/create-chat", R"({"targetUserId":"100003"})", "data.roomId", "900001"},
      {"POST", "/app-api/v1/chat/create-chat", R"({"targetUserId":"100003"})", "data.roomId", "900001"},
      {"POST", "/app-api/v1/chat/rooms", "", "data.2.roomName", "Leo Park"},
      {"POST", "/app-api/v1/chat/sync-state", "", "data.2.latestMsgId", nullptr},
      {"POST", "/app-api/v1/chat/create-chat", R"({"targetUserId":"100001"})", "code", notAllowed},
      {"POST", "/app-api/v1/chat/records", R"({"page":1,"pageSize":50,"query":{"roomId":"600001","beforeId":"700003"}})", "data.items.0.id", "700002"},
      {"POST", "/app-api/v1/chat/records", R"({"page":1,"pageSize":50,"query":{"roomId":"600001","beforeId":"700003"}})", "data.total", 2},
      {"POST", "/app-api/v1/chat/records", R"({"page":1,"pageSize":50,"query":{"roomId":"600001"}})", "data.items.0.content", R"({"messageContent":"Nice trade!"})"},
      {"POST", "/app-api/v1/chat/records", R"({"page":1,"pageSize":50,"query":{"roomId":"600003"}})", "code", notFound},
      {"POST", "/app-api/v1/chat/records", R"({"page":1,"pageSize":50,"query":{"roomId":"600001","afterId":"x"}})", "code", badRequest}}},
    {"LiveChatOpensOneSupportRoom",
     {{"POST", "/app-api/v1/agent/connect-live-chat", "", "data.roomId", 900001},
      {"POST", "/app-api/v1/agent/connect-live-chat", "", "data.roomId", 900001},
      {"POST", "/app-api/v1/chat/rooms", "", "data.2.roomType", 3},
      {"POST", "/app-api/v1/chat/rooms", "", "data.3", nullptr}}},
    {"PostsAndComments",
     {{"POST", "/app-api/v1/article/publish-article", R"({"context":" Hello ","resourceType":null,"resource":null,"reviewPermission":0})", "data", true},
      {"POST", "/app-api/v1/article/article-list", R"({"page":1,"pageSize":20,"query":{}})", "data.items.0.context", "Hello"},
      {"POST", "/app-api/v1/friend/user-article-list", R"({"page":1,"pageSize":20,"query":{"id":"100001"}})", "data.total", 2},
      {"POST", "/app-api/v1/article/publish-article", R"({"context":"","resource":null,"reviewPermission":0})", "code", badRequest},
      {"POST", "/app-api/v1/article/article-list", R"({"page":1,"pageSize":20,"query":{"keyword":"copy"}})", "data.items.0.id", "800001"},
      {"POST", "/app-api/v1/article/submit-article-comment", R"({"articleId":"800003","context":"Reply","parentCommentId":"820001"})", "data", "980002"},
      {"POST", "/app-api/v1/article/get-comment-replies", R"({"page":1,"pageSize":20,"query":{"id":"810001"}})", "data.items.1.replyToUserId", "100003"},
      {"POST", "/app-api/v1/article/get-comment-list", R"({"page":1,"pageSize":20,"query":{"id":"800003"}})", "data.items.0.replyCount", 2},
      {"POST", "/app-api/v1/article/article-list", R"({"page":1,"pageSize":20,"query":{}})", "data.items.1.commentCount", 4},
      {"POST", "/app-api/v1/article/del-article-comment", R"({"id":"810001"})", "code", notAllowed},
      {"POST", "/app-api/v1/article/like-article", R"({"id":"800002"})", "data", true},
      {"POST", "/app-api/v1/article/like-article", R"({"id":"800002"})", "data", true},
      {"POST", "/app-api/v1/friend/user-article-list", R"({"page":1,"pageSize":20,"query":{"id":"100001"}})", "data.items.1.likeCount", 6},
      {"POST", "/app-api/v1/article/del-article", R"({"id":"800003"})", "code", notAllowed},
      {"POST", "/app-api/v1/article/del-article", R"({"id":"800009"})", "code", notFound},
      {"POST", "/app-api/v1/article/news-detail", R"({"id":"900009"})", "code", notFound}}},
    {"NoticesAndAnnouncements",
     {{"POST", "/web-api/v1/notice/get-unread-sys-msg-count", "", "data", "2"},
      {"POST", "/app-api/v1/notice/mark-message-read", R"({"id":"1000003"})", "data", true},
      {"POST", "/web-api/v1/notice/get-unread-sys-msg-count", "", "data", "1"},
      {"POST", "/app-api/v1/notice/mark-message-all-read", "", "data", true},
      {"POST", "/web-api/v1/notice/get-unread-sys-msg-count", "", "data", "0"},
      {"POST", "/app-api/v1/notice/message-list", R"({"page":1,"pageSize":30,"query":{"readStatus":0}})", "data.total", 0},
      {"POST", "/app-api/v1/notice/mark-message-read", R"({"id":"1000009"})", "code", notFound},
      {"POST", "/app-api/v1/cms/announcement/mark-read", R"({"id":"1100002"})", "data", true},
      {"POST", "/app-api/v1/cms/announcement/get-list", R"({"page":1,"pageSize":20,"query":{"limit":20}})", "data.items.1.isRead", true},
      {"POST", "/app-api/v1/cms/announcement/get-list", R"({"page":1,"pageSize":20,"query":{"limit":1}})", "data.total", 1}}},
    {"TicketsSubmitAndReply",
     {{"POST", "/app-api/v1/cms/agent/submit-ticket", R"({"category":"withdrawal","priority":"normal","relatedRefNo":null,"title":"Late","content":"Not received","clientMsgId":"app_1","attachments":[{"name":"a.png","url":"https://static.tavrin.test/a.png","type":"image","objectKey":"a","mimeType":"image/png","size":10}]})", "data.id", "990001"},
      {"POST", "/app-api/v1/cms/agent/my-tickets", R"({"page":1,"pageSize":20,"query":{"statusGroup":"processing"}})", "data.total", 2},
      {"POST", "/app-api/v1/cms/agent/my-tickets", R"({"page":1,"pageSize":20,"query":{"statusGroup":"processing"}})", "data.items.0.attachmentCount", 1},
      {"POST", "/app-api/v1/cms/agent/ticket-detail", R"({"id":"990001"})", "data.relatedRefNo", nullptr},
      {"POST", "/app-api/v1/cms/agent/ticket-detail", R"({"id":"990001"})", "data.attachments.0.messageId", "990002"},
      {"POST", "/app-api/v1/cms/agent/reply-ticket", R"({"id":"1200001","content":"Receipt attached","clientMsgId":"app_reply_1","attachments":[]})", "data", true},
      {"POST", "/app-api/v1/cms/agent/ticket-detail", R"({"id":"1200001"})", "data.messages.2.content", "Receipt attached"},
      {"POST", "/app-api/v1/cms/agent/ticket-detail", R"({"id":"1200001"})", "data.isWaitingCustomer", false},
      {"POST", "/app-api/v1/cms/agent/my-tickets", R"({"page":1,"pageSize":20,"query":{"statusGroup":"resolved"}})", "data.total", 0},
      {"POST", "/app-api/v1/cms/agent/reply-ticket", R"({"id":"1200001","content":"  "})", "code", badRequest},
      {"POST", "/app-api/v1/cms/agent/submit-ticket", R"({"category":"other","content":"x","priority":"later"})", "code", badRequest},
      {"POST", "/app-api/v1/cms/agent/ticket-detail", R"({"id":"1299999"})", "code", notFound}}},
    {"MalformedBodies",
     {{"POST", "/app-api/v1/friend/user-info", "not json", "code", badRequest},
      {"POST", "/app-api/v1/friend/user-info", "[1]", "code", badRequest},
      {"POST", "/app-api/v1/friend/user-info", R"({"id":7})", "code", badRequest},
      {"POST", "/app-api/v1/pilot/total-rank-list", R"({"page":0,"pageSize":20})", "code", badRequest}}},
};

// Each flow gets its own back end, so two flows can both use up group 500001 and neither depends
// on the other. Within a flow the state is kept from step to step.
class CommunityFlowTest : public ::testing::TestWithParam<Flow> {
protected:
    // Built anew with the fixture, together with its server and sign-in; nothing in a flow needs
    // to undo its changes.
    CommunityClient client;
};

// A change usually answers just true, so its effect is proved by the reads that follow. In
// CopySettings the seed holds one setting and the first submit adds a second. Submitting again for
// the same target, market, coin and side replaces it: the total stays 2 and the first item now has
// the amount 250.5. Deleting 310001 brings the total to 1, and deleting it again is refused as not
// found.
TEST_P(CommunityFlowTest, ChangesShowInLaterReads)
{
    // The checks do not stop the loop, so after one failed step the remaining ones still run,
    // against a state that may differ from what they expect. In a log with several failures from
    // one flow, the first is the one to look at.
    for (const Step &step : GetParam().steps)
        client.expect(step);
}

// The flow's name replaces the index, so a test is called for example
// Flows/CommunityFlowTest.ChangesShowInLaterReads/CopySettings and keeps that name when flows are
// added or reordered.
INSTANTIATE_TEST_SUITE_P(Flows, CommunityFlowTest, ::testing::ValuesIn(flows),
                         [](const ::testing::TestParamInfo<Flow> &info) { return std::string(info.param.name); });

} // namespace
} // namespace tavrin
