#include "sample_order.h"
#include "scoped_time_zone.h"

#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_value.h"
#include "app/utils/model/model_reader.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace tavrin {
namespace {

using test::SampleOrder;

constexpr qint64 kNowMs = 1717000000123;

JsonObject parseObject(const char *json)
{
    return Json::parse(QByteArrayView(json)).asObject();
}

SampleOrder read(const char *json)
{
    return SampleOrder::fromJson(parseObject(json), [] { return QDateTime::fromMSecsSinceEpoch(kNowMs, Qt::UTC); });
}

// The compact JSON that the model writes for one key after reading json.
std::string roundTrip(const char *json, const char *key)
{
    return Json::compact(read(json).toJson().value(QString::fromLatin1(key))).toStdString();
}

// What read gives, or the message of its failure.
std::string outcome(const std::function<std::string()> &read)
{
    try {
        return read();
    } catch (const FormatException &e) {
        return e.message().toStdString();
    }
}

class ModelReaderTest : public ::testing::Test {
    test::ScopedTimeZone zone_{"UTC"};
};

TEST_F(ModelReaderTest, ReadsEachTypeWordByItsRule)
{
    const struct {
        const char *json;
        const char *key;
        const char *written;
    } cases[] = {
        {R"({"name":123})", "name", R"("123")"},
        {R"({"name":true})", "name", R"("true")"},
        {R"({"name":"Ann"})", "name", R"("Ann")"},
        {R"({"id":3.9})", "id", "3"},
        {R"({"id":-3.9})", "id", "-3"},
        {R"({"id":1.5e2})", "id", "150"},
        {R"({"id":-9223372036854775808})", "id", "-9223372036854775808"},
        {R"({"price":0.1})", "price", R"("0.1")"},
        {R"({"price":"1e3"})", "price", R"("1000")"},
        {R"({"price":2.500})", "price", R"("2.5")"},
        {R"({"price":"-0.0"})", "price", R"("0")"},
        {R"({"rate":0.5})", "rate", "0.5"},
        {R"({"createTime":1700000000})", "createTime", "1700000000000"},
        {R"({"createTime":1700000000000})", "createTime", "1700000000000"},
        {R"({"createTime":"1700000000"})", "createTime", "1700000000000"},
        {R"({"createTime":""})", "createTime", "1717000000123"},
        {R"({"createTime":"2024-01-01"})", "createTime", "1717000000123"},
        {R"({"createTime":1700000000.0})", "createTime", "1717000000123"},
        {R"({"createTime":null})", "createTime", "null"},
        {R"({"active":false})", "active", "false"},
        {R"({"first":{"id":4,"x":1}})", "first", R"({"id":4})"},
        {R"({"items":[]})", "items", "[]"},
        {R"({"items":null})", "items", "null"},
        {R"({"items":[{"id":1},{}]})", "items", R"([{"id":1},{"id":null}])"},
        {R"({"tags":[1,null,"a",true,1.50]})", "tags", R"(["1","null","a","true","1.50"])"},
        {R"({"codes":[1,-2]})", "codes", "[1,-2]"},
        {R"({"extras":[{"b":1,"a":[2]}]})", "extras", R"([{"b":1,"a":[2]}])"},
        {R"({"attrs":{"z":null,"y":"1"}})", "attrs", R"({"z":null,"y":"1"})"},
        {R"({"payload":[1,{"k":2.50}]})", "payload", R"([1,{"k":2.50}])"},
        {R"({"payload":"x"})", "payload", R"("x")"},
        // keys are exact and case-sensitive; keys nobody reads are ignored
        {R"({"Id":5,"ID":6,"unknown":{"id":7}})", "id", "null"},
        {R"({"Name":"b"})", "name", "null"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(roundTrip(c.json, c.key), c.written);
    }
}

TEST_F(ModelReaderTest, TypeErrorsAbortTheReadNamingTheKey)
{
    const struct {
        const char *json;
        const char *message;
    } cases[] = {
        {R"({"id":"3"})", R"("id": expected int, found string "3")"},
        {R"({"id":true})", R"("id": expected int, found bool)"},
        {R"({"id":9223372036854775808})", R"("id": expected int, found number 9223372036854775808 (out of range))"},
        {R"({"id":1e400})", R"("id": expected int, found number 1e400 (out of range))"},
        {R"({"id":1e999999999})", R"("id": expected int, found number 1e999999999 (out of range))"},
        {R"({"price":""})", R"("price": expected decimal, found string "")"},
        {R"({"price":"abc"})", R"("price": expected decimal, found string "abc")"},
        {R"({"price":true})", R"("price": expected decimal, found bool)"},
        {R"({"price":"1e999999999"})", R"("price": expected decimal, found string "1e999999999")"},
        // beyond the decimal's bounds: the field's failure like any other
        {R"({"price":"1234567890123456789012345678901234567890123456789012345678901234567890"})",
         R"("price": expected decimal, found string "1234567890123456789012345678901234567890...")"},
        {R"({"price":1e-1000})", R"("price": expected decimal, found number 1e-1000)"},
        {R"({"price":1e64})", R"("price": expected decimal, found number 1e64)"},
        {R"({"rate":"0.5"})", R"("rate": expected real, found string "0.5")"},
        {R"({"active":"true"})", R"("active": expected bool, found string "true")"},
        {R"({"active":1})", R"("active": expected bool, found number 1)"},
        {R"({"first":[]})", R"("first": expected object, found array)"},
        {R"({"first":{"id":"x"}})", R"("id": expected int, found string "x")"},
        {R"({"items":[1]})", R"("items": expected list of objects, found number 1 at index 0)"},
        {R"({"items":{}})", R"("items": expected list of objects, found object)"},
        {R"({"tags":"a"})", R"("tags": expected list, found string "a")"},
        {R"({"codes":[1,1.5]})", R"("codes": expected list of int, found number 1.5 at index 1)"},
        {R"({"codes":["1"]})", R"("codes": expected list of int, found string "1" at index 0)"},
        {R"({"extras":[{},null]})", R"("extras": expected list of objects, found null at index 1)"},
        {R"({"attrs":[]})", R"("attrs": expected object, found array)"},
        // the first failing key ends the read, whatever follows
        {R"({"id":1,"name":"n","price":"x","active":"y"})", R"("price": expected decimal, found string "x")"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(outcome([&] { return roundTrip(c.json, "id"); }), c.message);
    }
}

TEST_F(ModelReaderTest, AliasesAreTriedInTheirListedOrder)
{
    // name, also nickName, userName
    const struct {
        const char *json;
        const char *name;
    } cases[] = {
        {R"({"name":"a","nickName":"b"})", R"("a")"},
        {R"({"name":null,"nickName":"b","userName":"c"})", R"("b")"},
        {R"({"userName":"c","nickName":"b"})", R"("b")"},
        {R"({"nickName":null,"userName":7})", R"("7")"},
        {R"({"name":null,"nickName":null})", "null"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(roundTrip(c.json, "name"), c.name);
    }
    // The value found is checked by the type's rule: no falling through to
    // a later alias.
    const JsonObject json = parseObject(R"({"uid":"x","userId":5})");
    const auto readId = [&] {
        return std::to_string(*std::optional<qint64>(ModelReader(json).integer(u"id", {u"uid", u"userId"})));
    };
    EXPECT_EQ(outcome(readId), R"("id": expected int, found string "x")");
}

TEST_F(ModelReaderTest, NotesWordsChangeTheRule)
{
    using Read = std::function<std::string(const ModelReader &)>;
    const Read withDefault = [](const ModelReader &r) { return std::to_string(r.integer(u"n").orDefault(7)); };
    const Read required = [](const ModelReader &r) { return r.text(u"userId").required().toStdString(); };
    const Read stringOnly = [](const ModelReader &r) {
        return std::optional<QString>(r.text(u"userId").stringOnly()).value_or(QStringLiteral("none")).toStdString();
    };
    const Read requiredInteger = [](const ModelReader &r) {
        return std::to_string(r.integer(u"code").integerOnly().required());
    };
    const struct {
        const char *name;
        Read read;
        const char *json;
        const char *result; // the value read, or the failure message
    } cases[] = {
        {"default", withDefault, R"({})", "7"},
        {"default", withDefault, R"({"n":null})", "7"},
        {"default", withDefault, R"({"n":2})", "2"},
        {"default", withDefault, R"({"n":"2"})", R"("n": expected int, found string "2")"},
        {"required", required, R"({"userId":"u1"})", "u1"},
        {"required", required, R"({"userId":5})", "5"},
        {"required", required, R"({})", R"("userId": expected text, found nothing)"},
        {"required", required, R"({"userId":null})", R"("userId": expected text, found null)"},
        {"string only", stringOnly, R"({"userId":"u1"})", "u1"},
        {"string only", stringOnly, R"({})", "none"},
        {"string only", stringOnly, R"({"userId":123})", R"("userId": expected string, found number 123)"},
        {"required, integer only", requiredInteger, R"({"code":3})", "3"},
        {"required, integer only", requiredInteger, R"({"code":3.0})", R"("code": expected integer, found number 3.0)"},
        {"required, integer only", requiredInteger, R"({"code":"3"})", R"("code": expected integer, found string "3")"},
        {"required, integer only", requiredInteger, R"({})", R"("code": expected int, found nothing)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.json);
        const ModelReader reader(parseObject(c.json));
        EXPECT_EQ(outcome([&] { return c.read(reader); }), c.result);
    }
}


// Look-ups start after the member found last: whatever the order of
// asking, each key gives its own value and absent keys give nothing.
TEST_F(ModelReaderTest, FindsKeysInAnyOrderOfAsking)
{
    constexpr int keyCount = 40;
    JsonObject json;
    for (int i = 0; i < keyCount; ++i)
        json.append(QStringLiteral("k%1").arg(i), i);
    json.append(QStringLiteral("gone"), nullptr);
    QList<QString> asked;
    for (int i = 0; i < keyCount; ++i)
        asked.append(QStringLiteral("k%1").arg(i)); // the wire's order
    for (int i = keyCount - 1; i >= 0; --i)
        asked.append(QStringLiteral("k%1").arg(i)); // backwards
    std::mt19937 random(34);
    for (int i = 0; i < 400; ++i) {
        const int pick = int(random() % (keyCount + 4));
        asked.append(pick < keyCount ? QStringLiteral("k%1").arg(pick)
                     : pick == keyCount ? QStringLiteral("gone")
                                        : QStringLiteral("k%1").arg(pick + 100)); // absent
    }
    const ModelReader reader(json);
    for (const QString &key : asked) {
        const std::optional<qint64> read = reader.integer(key);
        const JsonValue *direct = json.find(key);
        if (direct && !direct->isNull())
            EXPECT_EQ(read, direct->asNumber().toInt64()) << key.toStdString();
        else
            EXPECT_EQ(read, std::nullopt) << key.toStdString();
    }
    // An alias is found wherever the last look-up stopped.
    EXPECT_EQ(std::optional<qint64>(reader.integer(u"k39")), 39);
    EXPECT_EQ(std::optional<qint64>(reader.integer(u"missing", {u"gone", u"k0"})), 0);
}

// An instant is the epoch count time() reads, without the local step.
TEST_F(ModelReaderTest, InstantsReadAsTimesDo)
{
    const auto now = [] { return QDateTime::fromMSecsSinceEpoch(kNowMs, Qt::UTC); };
    const char *const values[] = {R"("1700000000")", "1700000000", "1700000000123", R"("1700000000123")",
                                  R"("-86400")", R"("2024-01-01")", "1.5", "true", R"("")", "-0"};
    for (const char *value : values) {
        const JsonObject json = parseObject((std::string(R"({"t":)") + value + "}").c_str());
        const ModelReader reader(json, now);
        const std::optional<qint64> instant = reader.instant(u"t");
        const std::optional<QDateTime> time = reader.time(u"t");
        ASSERT_TRUE(instant && time) << value;
        EXPECT_EQ(*instant, time->toMSecsSinceEpoch()) << value;
    }
    const ModelReader empty(parseObject(R"({"t":null})"), now);
    EXPECT_EQ(std::optional<qint64>(empty.instant(u"t")), std::nullopt);
    EXPECT_EQ(std::optional<qint64>(empty.instant(u"absent")), std::nullopt);
}

} // namespace
} // namespace tavrin
