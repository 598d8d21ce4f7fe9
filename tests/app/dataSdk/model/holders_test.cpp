#include "app/dataSdk/model/coin_dto.h"
#include "app/dataSdk/model/login_dto.h"
#include "app/dataSdk/model/market_dto.h"
#include "app/dataSdk/model/page_query.h"
#include "app/dataSdk/model/page_result_total.h"
#include "app/dataSdk/model/token_dto.h"
#include "app/utils/errors/exceptions.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

JsonObject parse(const char *json)
{
    return Json::parse(QByteArrayView(json)).asObject();
}

TEST(PageQueryTest, WritesATextQueryAsItIsAndAModelByItsWriter)
{
    EXPECT_EQ(Json::compact(PageQuery<QString>{3, 30, QStringLiteral("industry-7")}.toJson()),
              R"({"page":3,"pageSize":30,"query":"industry-7"})");
    LoginDTO query;
    query.username = QStringLiteral("u");
    EXPECT_EQ(Json::compact(PageQuery<LoginDTO>{1, 20, query}.toJson()),
              R"({"page":1,"pageSize":20,"query":{"username":"u","password":"","captchaId":null,)"
              R"("captchaCode":null,"grant_type":"password","type":0}})");
}

TEST(PageResultTotalTest, ReadsTheTotalLeniently)
{
    const auto total = [](const char *json) {
        return PageResultTotal<JsonObject>::fromJson(parse(json), [](const JsonObject &item) { return item; }).total;
    };
    EXPECT_EQ(total(R"({"total":7,"items":[]})"), 7);
    EXPECT_EQ(total(R"({"total":"12","items":[]})"), 12);
    EXPECT_EQ(total(R"({"total":"1x","items":[]})"), 0);
    EXPECT_EQ(total(R"({"total":7.5,"items":[]})"), 0);
    EXPECT_EQ(total(R"({"total":null,"items":[]})"), 0);
    EXPECT_EQ(total(R"({"items":[]})"), 0);
}

TEST(PageResultTotalTest, ItemsMustBeAListOfObjects)
{
    const auto idOf = [](const JsonObject &item) { return item.value(u"id").toString(); };
    const auto page = PageResultTotal<QString>::fromJson(parse(R"({"total":2,"items":[{"id":"a"},{"id":"b"}]})"), idOf);
    EXPECT_EQ(page.items, (QList<QString>{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(Json::compact(page.toJson()), R"({"total":2,"items":["a","b"]})");

    for (const char *json : {R"({"total":1})", R"({"total":1,"items":{}})", R"({"total":1,"items":[{"id":"a"},3]})"})
        EXPECT_THROW(PageResultTotal<QString>::fromJson(parse(json), idOf), FormatException) << json;
}

TEST(CoinDTOTest, AKeyedDecoderLearnsWhichKeysArePresent)
{
    const auto describe = [](const std::optional<QString> &key, const JsonValue &value) {
        return (key ? *key : QStringLiteral("-")) + QLatin1Char('=') + QString::fromUtf8(Json::compact(value));
    };
    const auto coins = CoinDTO<QString>::fromJson(parse(R"({"usd":{"a":1}})"), {}, describe);
    EXPECT_EQ(coins.usd, QStringLiteral(R"(usd={"a":1})"));
    EXPECT_EQ(coins.usdt, QStringLiteral("-=null"));

    const auto plain = CoinDTO<JsonValue>::fromJson(parse(R"({"usdt":2,"usd":1})"), [](const JsonValue &v) { return v; });
    EXPECT_EQ(Json::compact(plain.toJson()), R"({"usd":1,"usdt":2})");
}

TEST(MarketDTOTest, ReadsEveryMarketAndWritesThemInOrder)
{
    const auto markets = MarketDTO<JsonValue>::fromJson(parse(R"({"indices":7,"forex":1})"), [](const JsonValue &v) { return v; });
    EXPECT_EQ(Json::compact(markets.toJson()),
              R"({"forex":1,"spot":null,"crypto":null,"stock":null,"etf":null,"fund":null,"indices":7})");
}

TEST(TokenDTOTest, TheTokenIsATextFormAndInfoIsOptional)
{
    const auto identity = [](const JsonValue &v) { return v; };
    const auto missing = TokenDTO<JsonValue>::fromJson(parse(R"({"info":null})"), identity);
    EXPECT_EQ(missing.token, QStringLiteral("null"));
    EXPECT_FALSE(missing.info);
    EXPECT_EQ(Json::compact(missing.toJson()), R"({"token":"null","info":null})");

    const auto full = TokenDTO<JsonValue>::fromJson(parse(R"({"token":12,"info":{"k":[1]}})"), identity);
    EXPECT_EQ(full.token, QStringLiteral("12"));
    EXPECT_EQ(Json::compact(full.toJson()), R"({"token":"12","info":{"k":[1]}})");
}

} // namespace
} // namespace tavrin
