/*
 * Builds the requests that the engine tests send, decodes the answers and turns refusals into
 * plain lists that compare with one EXPECT_EQ. Calculations go straight to the method that answers
 * them, with no transport between. The PrintTo overloads are picked up by GoogleTest when a
 * comparison fails.
 */
#include "peers/quant_engine/engine_test_support.h"

#include "quant_engine/engine_failure.h"
#include "quant_engine/protocol/calculate_method.h"

#include <gtest/gtest.h>

// GoogleTest finds PrintTo through the namespace of the argument's type, so this one stands in the
// global namespace with QString and the JSON ones in tavrin.
void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace tavrin {
void PrintTo(const JsonValue &value, std::ostream *out)
{
    *out << Json::compact(value).toStdString();
}
void PrintTo(const JsonObject &value, std::ostream *out)
{
    // The wrapping selects the JsonValue overload; passing the object itself would call this
    // function again without end.
    PrintTo(JsonValue(value), out);
}
void PrintTo(const JsonArray &value, std::ostream *out)
{
    PrintTo(JsonValue(value), out);
}
} // namespace tavrin

namespace tavrin::test {

JsonObject bar(const QString &time, const QString &open, const QString &high, const QString &low,
               const QString &close, const QString &volume)
{
    return JsonObject{{QStringLiteral("time"), time},   {QStringLiteral("open"), open},
                      {QStringLiteral("high"), high},   {QStringLiteral("low"), low},
                      {QStringLiteral("close"), close}, {QStringLiteral("volume"), volume}};
}

JsonObject texts(std::initializer_list<std::pair<const char *, const char *>> members)
{
    JsonObject out;
    for (const auto &[key, value] : members)
        out.insert(QString::fromUtf8(key), QString::fromUtf8(value));
    return out;
}

JsonObject study(const QString &id, const QString &kind, const JsonObject &parameters)
{
    return JsonObject{{QStringLiteral("id"), id}, {QStringLiteral("kind"), kind}, {QStringLiteral("parameters"), parameters}};
}

JsonObject calculate(const JsonArray &bars, const JsonArray &studies)
{
    const JsonObject params{{QStringLiteral("profile"), JsonValue()},
                            {QStringLiteral("bars"), QString::fromUtf8(Json::compact(bars))},
                            {QStringLiteral("studies"), studies}};
    return Json::parse(CalculateMethod::answer(params)).asObject();
}

std::vector<std::optional<QString>> columnOf(const JsonObject &answer, const QString &id, const QString &port)
{
    // The values of a row carry no names, so the place of the column in this list is the index
    // into each row.
    const JsonArray columns = answer.value(u"columns").toArray();
    qsizetype index = -1;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const JsonObject column = columns.at(i).toObject();
        if (column.value(u"id") == JsonValue(id) && column.value(u"port") == JsonValue(port))
            index = i;
    }
    std::vector<std::optional<QString>> values;
    if (index < 0) {
        // ADD_FAILURE records the failure and goes on; the fatal macros cannot be used in a
        // function that returns a value.
        ADD_FAILURE() << "no column " << id.toStdString() << "." << port.toStdString();
        return values;
    }
    for (const JsonValue &row : answer.value(u"rows").toArray()) {
        const JsonValue value = row.toObject().value(u"values").toArray().at(index);
        values.push_back(value.isNull() ? std::nullopt : std::optional<QString>(value.asString()));
    }
    return values;
}

QStringList refusal(const char *code, const char *path)
{
    return {QString::fromUtf8(code), QString::fromUtf8(path)};
}

QStringList refusalOf(const std::function<void()> &call)
{
    // Only EngineFailure counts as a refusal. Any other exception passes through and fails the
    // test.
    try {
        call();
    } catch (const EngineFailure &failure) {
        return {failure.code(), failure.path()};
    }
    ADD_FAILURE() << "no EngineFailure thrown";
    // An empty list never equals the two entries of refusal, so the caller's comparison fails as
    // well.
    return {};
}

} // namespace tavrin::test
