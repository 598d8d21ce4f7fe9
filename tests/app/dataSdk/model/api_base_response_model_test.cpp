#include "app/dataSdk/model/api_base_response_model.h"
#include "app/dataSdk/model/api_base_response_model_old.h"
#include "app/utils/errors/exceptions.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

JsonObject parse(const char *json)
{
    return Json::parse(QByteArrayView(json)).asObject();
}

qint64 sum(const JsonArray &list)
{
    qint64 total = 0;
    for (const JsonValue &item : list)
        total += *item.asNumber().toInt64();
    return total;
}

TEST(ApiBaseResponseModelTest, ReadsTheApplicationEnvelope)
{
    const auto plain = ApiBaseResponseModel<bool>::fromJson(parse(R"({"data":true})"));
    EXPECT_EQ(plain.code, 100000);
    EXPECT_EQ(plain.msg, QString());
    EXPECT_TRUE(plain.data);

    const auto listed = ApiBaseResponseModel<qint64>::fromJson(parse(R"({"code":0,"msg":null,"data":[1,2,3]})"), {}, &sum);
    EXPECT_EQ(listed.code, 0);
    EXPECT_EQ(listed.msg, QString());
    EXPECT_EQ(listed.data, 6);

    const auto object = ApiBaseResponseModel<qint64>::fromJson(
        parse(R"({"code":7,"msg":"m","data":{"n":4}})"),
        [](const JsonObject &data) { return *data.value(u"n").asNumber().toInt64(); });
    EXPECT_EQ(object.code, 7);
    EXPECT_EQ(object.data, 4);
    EXPECT_EQ(Json::compact(object.toJson()), R"({"code":7,"data":4,"msg":"m"})");
}

TEST(ApiBaseResponseModelTest, AValueOfTheWrongTypeFailsTheReadAndIsLoggedWithoutTheAnswer)
{
    const char *const unreadable[] = {
        R"({"code":0,"data":null})",                    // an object decoder needs an object
        R"({"code":"E1","data":{}})",                   // a code that is not an integer
        R"({"code":1.5,"data":{}})",
        R"({"code":0,"msg":5,"data":{}})",              // a msg that is not a text
        R"({"code":0,"data":"secret-token-value"})",    // data of the wrong type
    };
    for (const char *json : unreadable) {
        test::LogCapture log;
        EXPECT_THROW(ApiBaseResponseModel<JsonObject>::fromJson(
                         parse(json), std::string_view(json).find("null") != std::string_view::npos
                                          ? ApiBaseResponseModel<JsonObject>::ObjectFactory(
                                                [](const JsonObject &data) { return data; })
                                          : ApiBaseResponseModel<JsonObject>::ObjectFactory()),
                     FormatException)
            << json;
        ASSERT_EQ(log.lines().size(), 1) << json;
        EXPECT_TRUE(log.lines().first().contains(QStringLiteral("ApiBaseResponseModel")));
        EXPECT_FALSE(log.lines().first().contains(QStringLiteral("secret"))) << log.lines().first().toStdString();
    }
}

TEST(ApiBaseResponseModelTest, ANullDataIsAcceptedOnlyWhereTheTypeAllowsIt)
{
    EXPECT_FALSE(ApiBaseResponseModel<std::optional<QString>>::fromJson(parse(R"({"code":0,"data":null})")).data);
    EXPECT_THROW(ApiBaseResponseModel<QString>::fromJson(parse(R"({"code":0,"data":null})")), FormatException);
    EXPECT_THROW(ApiBaseResponseModel<QString>::fromJson(parse(R"({"code":0,"data":5})")), FormatException);
}

TEST(ApiBaseResponseModelOldTest, UnwrapsADataObjectOfOneKey)
{
    const char *head = R"("code":200,"message":"ok","success":true)";
    const auto envelope = [head](const char *data) { return parse(("{" + QByteArray(head) + ",\"data\":" + data + "}").constData()); };
    const auto objectCount = [](const JsonObject &data) { return JsonValue(data.size()); };

    EXPECT_EQ(ApiBaseResponseModelOld<JsonValue>::fromJson(envelope(R"({"list":[1,2]})"), {},
                                                           [](const JsonArray &list) { return JsonValue(sum(list)); })
                  .data,
              JsonValue(3));
    EXPECT_EQ(ApiBaseResponseModelOld<JsonValue>::fromJson(envelope("{}")).data, JsonValue(JsonObject()));
    EXPECT_EQ(ApiBaseResponseModelOld<JsonValue>::fromJson(envelope(R"({"a":1,"b":2})")).data,
              JsonValue(parse(R"({"a":1,"b":2})")));
    EXPECT_EQ(ApiBaseResponseModelOld<JsonValue>::fromJson(envelope(R"({"a":1,"b":2})"), objectCount).data, JsonValue(2));
    EXPECT_EQ(ApiBaseResponseModelOld<JsonValue>::fromJson(envelope(R"({"card":{"x":1,"y":2,"z":3}})"), objectCount).data,
              JsonValue(3));
    EXPECT_EQ(ApiBaseResponseModelOld<QString>::fromJson(envelope(R"({"question":"Why?"})")).data, QStringLiteral("Why?"));

    const auto full = ApiBaseResponseModelOld<JsonValue>::fromJson(envelope("{}"));
    EXPECT_EQ(full.code, 200);
    EXPECT_EQ(full.message, QStringLiteral("ok"));
    EXPECT_TRUE(full.success);
    EXPECT_EQ(Json::compact(full.toJson()), R"({"code":200,"data":{},"message":"ok","success":true})");
}

TEST(ApiBaseResponseModelOldTest, EveryKeyIsRequired)
{
    const char *const unreadable[] = {
        R"({"code":200,"data":null,"message":"ok","success":true})",
        R"({"code":200,"data":{},"message":"ok"})",
        R"({"code":200,"data":{},"success":true})",
        R"({"data":{},"message":"ok","success":true})",
        R"({"code":200,"message":"ok","success":true})",
        R"({"code":200,"data":{"q":5},"message":"ok","success":true})", // one key unwrapped, not a text
    };
    for (const char *json : unreadable) {
        test::LogCapture log;
        EXPECT_THROW(ApiBaseResponseModelOld<QString>::fromJson(parse(json)), FormatException) << json;
        EXPECT_EQ(log.lines().size(), 1);
    }
}

} // namespace
} // namespace tavrin
