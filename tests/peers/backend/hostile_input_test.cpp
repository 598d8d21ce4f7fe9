#include "app_api_session.h"
#include "backend/server/backend_codes.h"

#include <QCoroTask>

#include <algorithm>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using test::at;

// Every key an operation of the back end reads from a body.
constexpr const char *kKeys[] = {
    "account", "address", "amount", "articleId", "attachments", "avatar", "bankName", "bgImg", "category",
    "cityText", "clearStopLoss", "clearTakeProfit", "clientMsgId", "code", "coinType", "confirmPassword",
    "content", "context", "countryCode", "countryText", "days", "description", "deviceId", "email", "endDate",
    "endTime", "gender", "gmtEnd", "gmtStart", "groupId", "groupName", "holderAddress", "holderName", "ibanCode",
    "id", "ids", "inPending", "interval", "isEnabled", "items", "keyword", "language", "limit", "locale",
    "marginRate", "marketType", "memberIds", "mimeType", "name", "nickname", "objectKey", "oldPassword",
    "orderId", "orderSide", "orderType", "page", "pageSize", "parentCommentId", "pilotId", "price", "priority",
    "qty", "qtyRate", "query", "readStatus", "reason", "relatedRefNo", "remark", "replyToUserId", "resource",
    "resourceType", "reviewPermission", "roomId", "sharingRate", "size", "startDate", "startTime",
    "statusGroup", "stopLose", "stopLoss", "stopProfit", "swiftCode", "takeProfit", "targetId", "targetUserId",
    "ticker", "title", "token", "type", "url", "userId", "userNumber", "walletType",
};

// A body whose every key holds value.
QByteArray everyKey(const QByteArray &value)
{
    QByteArray body = "{";
    for (const char *key : kKeys)
        body += (body.size() > 1 ? ",\"" : "\"") + QByteArray(key) + "\":" + value;
    return body + "}";
}

// Each operation of the back end, sent malformed or out-of-range values
// where it reads its fields (and malformed bodies, queries and parts),
// answers a refusal or an answer, never the internal-error answer.
TEST(HostileInputTest, NoOperationFailsOnABadValue)
{
    const QList<QByteArray> values = {
        "1e999999999", R"("1e999999999")", "1e-1000", R"("1e-1000")", "99999999999999999999999",
        "-9223372036854775809", R"("-9223372036854775809")", '"' + QByteArray(70, '9') + '"', R"("")", "[]",
        "{}", "[{}]", "true", "0.5", "-1",
    };
    QList<QByteArray> bodies = {"{", "[1]", "\"text\"", "\xff\xfe", QByteArray(600, '[') + QByteArray(600, ']'),
                                "--XyZ\r\nContent-Disposition: form-data; name=\"file\"\r\n\r\nx", "--XyZ--\r\n"};
    for (const QByteArray &value : values)
        bodies.append(everyKey(value));
    const QString query = QStringLiteral("?fileType=99999999999999999999&date=2024-13-45&ticket=x");

    test::AppApiSession session;
    BackendServer &server = session.server();
    QList<QPair<QByteArray, QString>> routes = server.routes().served();
    for (const QString &prefix : server.routes().fallbackPrefixes())
        routes.append({"POST", prefix + QStringLiteral("x%FF")});
    ASSERT_GT(routes.size(), 100);
    // Closing the account refuses every later sign-in: it goes last.
    std::stable_partition(routes.begin(), routes.end(),
                          [](const auto &route) { return !route.second.endsWith(QStringLiteral("/public/delete-user")); });
    const DemoUser &user = server.settings().demoUser;
    test::BackendClient client(server.origin());
    for (const auto &[method, path] : routes) {
        // A fresh token each time: one of the operations signs the user out.
        const test::BackendAnswer signedIn = session.signIn(user.username, user.password);
        const QByteArray token = at(signedIn.body, QStringLiteral("data.access_token")).toString().toLatin1();
        ASSERT_FALSE(token.isEmpty());
        const QByteArray type = path.contains(QStringLiteral("upload")) ? "multipart/form-data; boundary=XyZ"
                                                                        : "application/json";
        for (const QByteArray &body : bodies) {
            QCoro::Task<test::BackendAnswer> sending =
                client.send(method, path + query, body,
                            {{"Authorization", "Bearer " + token}, {"token", token}, {"Content-Type", type}});
            const test::BackendAnswer answer = QCoro::waitFor(std::move(sending));
            EXPECT_NE(answer.status, 500) << method.constData() << ' ' << qPrintable(path) << ' ' << body.left(60).constData();
            EXPECT_NE(at(answer.body, QStringLiteral("code")), JsonValue(BackendCode::internalError))
                << qPrintable(path);
        }
    }
}

} // namespace
} // namespace tavrin
