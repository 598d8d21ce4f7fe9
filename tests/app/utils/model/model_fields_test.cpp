#include "sample_order.h"
#include "scoped_time_zone.h"

#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_value.h"
#include "app/utils/model/model_fields.h"
#include "app/utils/money/money.h"
#include "app/utils/money/typed_id.h"

#include <gtest/gtest.h>

#include <string>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;
using test::SampleItem;
using test::SampleOrder;

constexpr qint64 kTableNowMs = 1717000000123;

QDateTime tableNow()
{
    return QDateTime::fromMSecsSinceEpoch(kTableNowMs, Qt::UTC);
}

// SampleOrder's fields as a table, beside its hand-spelled reader and
// writer: the two must read and write alike.
constexpr FieldTable kSampleOrderFields{
    field(u"id", &SampleOrder::id),
    field(u"name", &SampleOrder::name).alias(u"nickName", u"userName"),
    field(u"price", &SampleOrder::price),
    field(u"rate", &SampleOrder::rate),
    field(u"createTime", &SampleOrder::createTime),
    field(u"active", &SampleOrder::active),
    field(u"first", &SampleOrder::first),
    field(u"items", &SampleOrder::items),
    field(u"tags", &SampleOrder::tags),
    field(u"codes", &SampleOrder::codes),
    field(u"extras", &SampleOrder::extras),
    field(u"attrs", &SampleOrder::attrs),
    field(u"payload", &SampleOrder::payload),
};

// A model whose rows carry every note of a table.
struct NotedModel {
    qint64 code = 0;
    std::optional<QString> name;
    qint64 count = 0;
    std::optional<QString> userId;
    std::optional<qint64> openTime;
    QList<SampleItem> items;
    std::optional<QString> level;
    std::optional<QString> secret;
    std::optional<QString> label;
    std::optional<QDateTime> shownAt;
};

constexpr FieldTable kNotedModelFields{
    field(u"code", &NotedModel::code).integerOnly().required(),
    field(u"name", &NotedModel::name).alias(u"nickName", u"userName"),
    field(u"count", &NotedModel::count).orDefault(7),
    field(u"userId", &NotedModel::userId).stringOnly(),
    instantField(u"openTime", &NotedModel::openTime),
    field(u"items", &NotedModel::items).orEmpty(),
    field(u"priority", &NotedModel::level).writtenAs(u"level"),
    field(u"secret", &NotedModel::secret).notWritten(),
    field(u"label", &NotedModel::label).notRead(),
    isoTimeField(u"shownAt", &NotedModel::shownAt),
};

// A quote-like model: a time that a record without one means "now", kept as
// an instant and written as local text, and a text whose default its
// initialiser holds.
struct StampedModel {
    qint64 stamp = 0;
    QString unit = QStringLiteral("kg");
};

constexpr FieldTable kStampedModelFields{
    isoTimeField(u"stamp", &StampedModel::stamp).readBy(&readInstantOrNow),
    field(u"unit", &StampedModel::unit).orInitial(),
};

// What a reader and writer give for json: the compact text written after
// reading it, or the message of the read's failure.
template <typename Read>
std::string readWritten(Read read, const char *json)
{
    try {
        return Json::compact(read(Json::parse(QByteArrayView(json)).asObject())).toStdString();
    } catch (const FormatException &e) {
        return e.message().toStdString();
    }
}

// A record and what reading it by a table and writing it back gives.
struct RoundTrip {
    const char *json;
    const char *result;
};

// Reads each case's record by the table and checks what it writes back.
template <typename Model, typename Table>
void expectRoundTrips(const Table &table, std::initializer_list<RoundTrip> cases)
{
    const auto through = [&table](const JsonObject &json) { return writeFields(table, readFields<Model>(table, json)); };
    for (const RoundTrip &c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(readWritten(through, c.json), c.result);
    }
}

class ModelFieldsTest : public ::testing::Test {
    test::ScopedTimeZone zone_{"UTC"};
};

TEST_F(ModelFieldsTest, TableReadsAndWritesAsTheHandSpelledModel)
{
    const char *const inputs[] = {
        R"({})",
        R"({"id":3.9,"name":123,"price":"1e3","rate":0.5,"createTime":1700000000,"active":false})",
        R"({"name":null,"nickName":null,"userName":7})",
        R"({"userName":"c","nickName":"b"})",
        R"({"createTime":"2024-01-01"})",
        R"({"first":{"id":4,"x":1},"items":[{"id":1},{}],"tags":[1,null,"a",true,1.50]})",
        R"({"codes":[1,-2],"extras":[{"b":1,"a":[2]}],"attrs":{"z":null,"y":"1"},"payload":[1,{"k":2.50}]})",
        R"({"payload":"x","Id":5,"unknown":{"id":7}})",
        // failures name the same key the same way
        R"({"id":"3"})",
        R"({"id":9223372036854775808})",
        R"({"price":"abc"})",
        R"({"first":{"id":"x"}})",
        R"({"items":[1]})",
        R"({"codes":[1,1.5]})",
        R"({"extras":[{},null]})",
        R"({"id":1,"name":"n","price":"x","active":"y"})",
    };
    const auto handSpelled = [](const JsonObject &json) { return SampleOrder::fromJson(json, &tableNow).toJson(); };
    const auto table = [](const JsonObject &json) {
        return writeFields(kSampleOrderFields, readFields<SampleOrder>(kSampleOrderFields, json, &tableNow));
    };
    for (const char *json : inputs) {
        SCOPED_TRACE(json);
        EXPECT_EQ(readWritten(table, json), readWritten(handSpelled, json));
    }
}

TEST_F(ModelFieldsTest, NotesOfARowChangeItsRule)
{
    const auto readWrite = [](const JsonObject &json) {
        return writeFields(kNotedModelFields, readFields<NotedModel>(kNotedModelFields, json, &tableNow));
    };
    const struct {
        const char *note;
        const char *json;
        const char *result; // the text written, or the failure message
    } cases[] = {
        {"plain", R"({"code":1})",
         R"({"code":1,"name":null,"count":7,"userId":null,"openTime":null,"items":[],"level":null,"label":null,)"
         R"("shownAt":null})"},
        {"required", R"({})", R"("code": expected int, found nothing)"},
        {"required", R"({"code":null})", R"("code": expected int, found null)"},
        {"integer only", R"({"code":3.0})", R"("code": expected integer, found number 3.0)"},
        {"integer only", R"({"code":"3"})", R"("code": expected integer, found string "3")"},
        {"alias", R"({"code":1,"userName":"u","nickName":"n"})", R"("name":"n")"},
        {"alias", R"({"code":1,"name":null,"userName":"u"})", R"("name":"u")"},
        {"alias", R"({"code":1,"name":"a","nickName":"n"})", R"("name":"a")"},
        {"default", R"({"code":1,"count":null})", R"("count":7)"},
        {"default", R"({"code":1,"count":2})", R"("count":2)"},
        {"default", R"({"code":1,"count":"2"})", R"("count": expected int, found string "2")"},
        {"string only", R"({"code":1,"userId":"u1"})", R"("userId":"u1")"},
        {"string only", R"({"code":1,"userId":123})", R"("userId": expected string, found number 123)"},
        {"instant", R"({"code":1,"openTime":"1700000000"})", R"("openTime":1700000000000)"},
        {"instant", R"({"code":1,"openTime":1700000000123})", R"("openTime":1700000000123)"},
        {"instant", R"({"code":1,"openTime":"soon"})", R"("openTime":1717000000123)"},
        {"default empty", R"({"code":1,"items":null})", R"("items":[])"},
        {"default empty", R"({"code":1,"items":[{"id":2}]})", R"("items":[{"id":2}])"},
        {"written as", R"({"code":1,"priority":"high","level":"low"})", R"("level":"high")"},
        {"not written", R"({"code":1,"secret":"s"})", R"("items":[],"level":null,"label")"},
        {"not read", R"({"code":1,"label":"l"})", R"("label":null)"},
        {"iso time", R"({"code":1,"shownAt":1700000000})", R"("shownAt":"2023-11-14T22:13:20.000")"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.note) + " " + c.json);
        const std::string result = readWritten(readWrite, c.json);
        // A written text must hold the expected part; a failure is the whole message.
        if (result.front() == '{')
            EXPECT_NE(result.find(c.result), std::string::npos) << result;
        else
            EXPECT_EQ(result, c.result);
    }
}

TEST_F(ModelFieldsTest, AnInstantWithoutValueIsNowAndAnInitialDefaultStays)
{
    const auto readWrite = [](const JsonObject &json) {
        return writeFields(kStampedModelFields, readFields<StampedModel>(kStampedModelFields, json, &tableNow));
    };
    const struct {
        const char *json;
        const char *written;
    } cases[] = {
        {R"({})", R"({"stamp":"2024-05-29T16:26:40.123","unit":"kg"})"},
        {R"({"stamp":null,"unit":null})", R"({"stamp":"2024-05-29T16:26:40.123","unit":"kg"})"},
        {R"({"stamp":"soon"})", R"({"stamp":"2024-05-29T16:26:40.123","unit":"kg"})"},
        {R"({"stamp":"1700000000","unit":"g"})", R"({"stamp":"2023-11-14T22:13:20.000","unit":"g"})"},
        {R"({"stamp":1700000000123,"unit":5})", R"({"stamp":"2023-11-14T22:13:20.123","unit":"5"})"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(readWritten(readWrite, c.json), c.written);
    }
}

// A coin named by a text key of the record, for the money rows below.
struct CurrencyKey {
    QStringView key;

    Coin read(const ModelReader &r) const
    {
        const std::optional<QString> code = r.text(key);
        return code ? Coin(*code) : Coin();
    }
    void settle(ModelWriter &w, const Coin &coin) const
    {
        if (!coin.isEmpty())
            w.agree(key, coin.code());
    }
};

struct Ledger {
    std::optional<Money> fee;
    std::optional<QString> currency;
    Money total;
};

constexpr CurrencyKey kLedgerCurrency{u"currency"};
constexpr FieldTable kLedgerFields{
    moneyField(u"fee", &Ledger::fee, kLedgerCurrency),
    field(u"currency", &Ledger::currency),
    moneyField(u"total", &Ledger::total, kLedgerCurrency),
};
// The same record with no row of its own for the coin key.
constexpr FieldTable kLedgerAmountFields{
    moneyField(u"fee", &Ledger::fee, kLedgerCurrency),
    moneyField(u"total", &Ledger::total, kLedgerCurrency),
};

TEST_F(ModelFieldsTest, AMoneyRowReadsItsAmountWithTheRecordsCoinAndWritesBothBack)
{
    expectRoundTrips<Ledger>(kLedgerFields, {
        // the coin key keeps its row's place; the amounts their shortest text
        {R"({"total":2.5E3,"currency":"EUR","fee":"1.10"})", R"({"fee":"1.1","currency":"EUR","total":"2500"})"},
        {R"({"fee":null,"currency":"EUR","total":"-0"})", R"({"fee":null,"currency":"EUR","total":"0"})"},
        {R"({"total":"3"})", R"({"fee":null,"currency":null,"total":"3"})"},
        {R"({"fee":"1,5","currency":"EUR","total":"1"})", R"("fee": expected decimal, found string "1,5")"},
        {R"({"fee":"1","currency":"EUR"})", R"("total": expected decimal, found nothing)"},
    });
    const Ledger read =
        readFields<Ledger>(kLedgerFields, Json::parse(QByteArrayView(R"({"fee":"1.10","currency":"EUR","total":"2"})")).asObject());
    EXPECT_EQ(read.fee, Money(Decimal::parse(u"1.1"), Coin(u"EUR"_s)));
    EXPECT_EQ(read.total, Money(Decimal::fromInt64(2), Coin(u"EUR"_s)));

    // Without a row of its own the coin key is appended once.
    const Ledger inEuro{Money(Decimal::fromInt64(1), Coin(u"EUR"_s)), u"EUR"_s, Money(Decimal::fromInt64(2), Coin(u"EUR"_s))};
    EXPECT_EQ(Json::compact(writeFields(kLedgerAmountFields, inEuro)), QByteArray(R"({"fee":"1","total":"2","currency":"EUR"})"));

    // An amount in another coin than the record's is refused, not written
    // under the record's coin.
    const Ledger mixed{Money(Decimal::fromInt64(1), Coin(u"USD"_s)), u"EUR"_s, Money(Decimal::fromInt64(2), Coin(u"EUR"_s))};
    EXPECT_THROW(writeFields(kLedgerFields, mixed), ArgumentError);
    EXPECT_THROW(writeFields(kLedgerAmountFields, mixed), ArgumentError);
}

// An id of its own kind, for a list of them.
class MemberId : public TypedId<MemberId> {
public:
    using TypedId::TypedId;
};

struct Roster {
    std::optional<QList<MemberId>> memberIds;
};

constexpr FieldTable kRosterFields{
    field(u"memberIds", &Roster::memberIds),
};

// A list of ids reads as a list of texts does (each element's text form)
// into ids of their kind, and is written back as the list of their texts.
TEST_F(ModelFieldsTest, AListOfIdsReadsAndWritesAsTheTextsOfItsIds)
{
    expectRoundTrips<Roster>(kRosterFields, {
        {R"({"memberIds":["u1",100004,1.50]})", R"({"memberIds":["u1","100004","1.50"]})"},
        {R"({"memberIds":[]})", R"({"memberIds":[]})"},
        {R"({"memberIds":null})", R"({"memberIds":null})"},
        {R"({"memberIds":"u1"})", R"("memberIds": expected list, found string "u1")"},
    });
    const Roster read = readFields<Roster>(kRosterFields, Json::parse(QByteArrayView(R"({"memberIds":["a",7]})")).asObject());
    EXPECT_EQ(read.memberIds, (QList<MemberId>{MemberId(u"a"_s), MemberId(u"7"_s)}));
}

} // namespace
} // namespace tavrin
