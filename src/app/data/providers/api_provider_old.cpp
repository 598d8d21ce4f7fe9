#include "app/data/providers/api_provider_old.h"

#include "app/data/providers/http_util_old.h"
#include "app/dataSdk/utils/http_client.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/model/model_writer.h"

#include <QUrl>

namespace tavrin {

namespace {

HttpRequestOptions post(const QString &path, HttpBody body = {})
{
    HttpRequestOptions options;
    options.method = "POST";
    options.path = path;
    options.body = std::move(body);
    return options;
}

HttpRequestOptions getWithDate(const QString &path, const QString &date)
{
    HttpRequestOptions options;
    options.path = path;
    options.queryParameters = {{QStringLiteral("date"), date}};
    return options;
}

QString withSegment(const QString &path, const QString &segment)
{
    return path + QString::fromLatin1(QUrl::toPercentEncoding(segment));
}

// Sends the request and gives its body, which must be a JSON object.
QCoro::Task<JsonObject> answerOf(HttpClient &client, HttpRequestOptions options)
{
    const HttpResponse response = co_await client.send(std::move(options));
    if (!response.data.isObject())
        throw FormatException(QStringLiteral("The answer of the older API is not a JSON object"));
    co_return response.data.asObject();
}

} // namespace

JsonObject SecurityProfileSwitches::toJson() const
{
    ModelWriter w;
    w.boolean(u"addFriend", addFriend)
        .boolean(u"friendSearch", friendSearch)
        .boolean(u"isQuestionCompleted", isQuestionCompleted)
        .boolean(u"publicEmail", publicEmail)
        .boolean(u"publicInfo", publicInfo)
        .boolean(u"publicTrading", publicTrading)
        .boolean(u"publicTradingHistory", publicTradingHistory)
        .boolean(u"twoStep", twoStep)
        .boolean(u"verificationFriend", verificationFriend);
    return w.object();
}

ApiProviderOld::ApiProviderOld(HttpUtilOld *http) : http_(http) {}

HttpClient &ApiProviderOld::client() const
{
    return (http_ ? *http_ : HttpUtilOld::instance()).client();
}

QCoro::Task<ApiBaseResponseModelOld<JsonValue>> ApiProviderOld::updateSecurityProfile(SecurityProfileSwitches switches)
{
    const JsonObject answer = co_await answerOf(
        client(), post(QStringLiteral("/api/mob/ucenter/user-profile/updateSecuritySetting"), switches.toJson()));
    co_return ApiBaseResponseModelOld<JsonValue>::fromJson(answer);
}

QCoro::Task<ApiBaseResponseModelOld<QString>> ApiProviderOld::getQuestionByMobile(QString mobile)
{
    const JsonObject answer = co_await answerOf(
        client(), post(withSegment(QStringLiteral("/api/mob/ucenter/user/getPasswordQuestionByPhoneNumber/"), mobile)));
    co_return ApiBaseResponseModelOld<QString>::fromJson(answer);
}

QCoro::Task<ApiBaseResponseModelOld<QString>> ApiProviderOld::getQuestionByEmail(QString email)
{
    const JsonObject answer = co_await answerOf(
        client(), post(withSegment(QStringLiteral("/api/mob/ucenter/user/getPasswordQuestionByEmail/"), email)));
    co_return ApiBaseResponseModelOld<QString>::fromJson(answer);
}

QCoro::Task<ApiBaseResponseModelOld<QString>> ApiProviderOld::checkPasswordQuestionAnswer(qint64 type, QString account,
                                                                                          QString answer)
{
    JsonObject body;
    body.append(QStringLiteral("type"), type);
    body.append(QStringLiteral("account"), std::move(account));
    body.append(QStringLiteral("answer"), std::move(answer));
    const JsonObject reply =
        co_await answerOf(client(), post(QStringLiteral("/api/mob/ucenter/user/checkPasswordQuestionAnswer"), std::move(body)));
    // The token is read by its name: a one-entry map under another key is
    // no token.
    const JsonValue data = reply.value(u"data");
    const JsonValue *token = data.isObject() ? data.asObject().find(u"token") : nullptr;
    if (!token || !token->isString())
        throw FormatException(QStringLiteral("The answer check's data holds no token"));
    // Beside other entries the token is still the data.
    const QString text = token->asString();
    ApiBaseResponseModelOld<QString> envelope =
        ApiBaseResponseModelOld<QString>::fromJson(reply, [&text](const JsonObject &) { return text; });
    if (envelope.success && envelope.data.isEmpty())
        throw FormatException(QStringLiteral("The answer check succeeded without a token"));
    co_return envelope;
}

QCoro::Task<ApiBaseResponseModelOld<QList<FinancialCalendarListItem>>>
ApiProviderOld::getFinancialCalendarByDayList(QString date)
{
    const JsonObject answer = co_await answerOf(
        client(), getWithDate(QStringLiteral("/api/mob/market/financial-calendar-entity/getCalendarListByDate"), date));
    co_return ApiBaseResponseModelOld<QList<FinancialCalendarListItem>>::fromJson(
        answer, {}, &modelList<FinancialCalendarListItem>);
}

QCoro::Task<ApiBaseResponseModelOld<QList<EconomicCalendarListItem>>> ApiProviderOld::getEconomicByDayList(QString date)
{
    const JsonObject answer = co_await answerOf(
        client(), getWithDate(QStringLiteral("/api/mob/market/economic-calendar-entity/getEconomicListByDate"), date));
    co_return ApiBaseResponseModelOld<QList<EconomicCalendarListItem>>::fromJson(
        answer, {}, &modelList<EconomicCalendarListItem>);
}

QCoro::Task<ApiBaseResponseModelOld<BankCardInfo>> ApiProviderOld::getBankCard()
{
    HttpRequestOptions options;
    options.path = QStringLiteral("/api/mob/trade/bank-card-info-entity/getBankCard");
    const JsonObject answer = co_await answerOf(client(), std::move(options));
    co_return ApiBaseResponseModelOld<BankCardInfo>::fromJson(answer, &BankCardInfo::fromJson);
}

QCoro::Task<ApiBaseResponseModelOld<JsonValue>> ApiProviderOld::deleteChatMsg(QStringList ids)
{
    JsonArray list;
    for (const QString &id : ids)
        list.append(id);
    JsonObject body;
    body.append(QStringLiteral("ids"), std::move(list));
    const JsonObject answer =
        co_await answerOf(client(), post(QStringLiteral("/api/mob/social/chats-msg/deleteById"), std::move(body)));
    co_return ApiBaseResponseModelOld<JsonValue>::fromJson(answer);
}

} // namespace tavrin
