#include "app/dataSdk/models/lenient/lenient_field.h"
#include "app/dataSdk/models/round_trip/model_round_trip.h"


namespace tavrin {
namespace {

using test::expectReadWrite;

struct LenientItem {
    std::optional<qint64> id;

    static LenientItem fromJson(const JsonObject &json);
    JsonObject toJson() const;
};

constexpr FieldTable kLenientItemFields{field(u"id", &LenientItem::id)};

LenientItem LenientItem::fromJson(const JsonObject &json)
{
    return readFields<LenientItem>(kLenientItemFields, json);
}

JsonObject LenientItem::toJson() const
{
    return writeFields(kLenientItemFields, *this);
}

// One lenient row of each type the lenient reading knows.
struct LenientRows {
    std::optional<QString> name;
    std::optional<qint64> count;
    std::optional<Decimal> amount;
    QList<LenientItem> items;
    std::optional<LenientItem> first;
    qint64 unread = 0;

    static LenientRows fromJson(const JsonObject &json);
    JsonObject toJson() const;
};

constexpr FieldTable kLenientRowsFields{
    lenientField(u"name", &LenientRows::name),
    lenientField(u"count", &LenientRows::count),
    lenientField(u"amount", &LenientRows::amount),
    lenientField(u"items", &LenientRows::items),
    lenientField(u"first", &LenientRows::first),
    lenientField(u"unread", &LenientRows::unread).orDefault(0),
};

LenientRows LenientRows::fromJson(const JsonObject &json)
{
    return readFields<LenientRows>(kLenientRowsFields, json);
}

JsonObject LenientRows::toJson() const
{
    return writeFields(kLenientRowsFields, *this);
}

TEST(LenientFieldTest, AValueOfAnyFormReadsAsNoneOrItsDefault)
{
    expectReadWrite<LenientRows>({
        {R"({})", R"({"name":null,"count":null,"amount":null,"items":[],"first":null,"unread":0})"},
        {R"({"name":"Ann","count":" -12 ","unread":"3","amount":"2.50","items":[{"id":1}],"first":{"id":2}})",
         R"({"name":"Ann","count":-12,"amount":"2.5","items":[{"id":1}],"first":{"id":2},"unread":3})"},
        // a text only as a JSON string; a whole number in any form
        {R"({"name":12,"count":7.9,"unread":null})",
         R"({"name":null,"count":7,"amount":null,"items":[],"first":null,"unread":0})"},
        {R"({"name":true,"count":"7.5","unread":"x","amount":"abc"})",
         R"({"name":null,"count":null,"amount":null,"items":[],"first":null,"unread":0})"},
        // elements that are not objects are dropped; a model only as an object
        {R"({"items":[1,{"id":3},null,"x"],"first":[{"id":2}]})",
         R"({"name":null,"count":null,"amount":null,"items":[{"id":3}],"first":null,"unread":0})"},
        // a list that is no array is still a failure, as for any list
        {R"({"items":{"id":1}})", R"(FormatException: "items": expected list, found object)"},
    });
}

} // namespace
} // namespace tavrin
