/*
 * Holds three ways of judging a bar against one another: the QuantBarContract handle, validateBar,
 * and the general validate over the Bar definition. The handle may decline a good bar but must not
 * pass a bad one, while validateBar and validate must agree down to the message. answerOf turns
 * each outcome into text so they can be compared, and what the handle read is checked against the
 * bar's own texts. Fixed tables cover the edges, seeded draws the combinations, and altered
 * schemas the case where the handle steps aside.
 */
#include "app/quant/backtest/quant_decimal.h"
#include "app/quant/contracts/quant_bar_contract.h"
#include "app/quant/contracts/quant_contract_violation.h"
#include "app/quant/contracts/quant_timestamp.h"
#include "app/quant/contracts/schema_validator.h"
#include "app/quant/contracts/strict_json.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_parser.h"
#include "app/utils/json/json_writer.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <random>
#include <vector>

// Q_INIT_RESOURCE declares a function and so must not be used inside a namespace; this wrapper
// stands outside one for the tests within.
inline void initQuantContractResourcesForBarContract()
{
    Q_INIT_RESOURCE(quant_contracts);
}

namespace tavrin::barcontracttest {
namespace {

JsonObject schemaAsShipped()
{
    initQuantContractResourcesForBarContract();
    QFile file(QStringLiteral(":/assets/quant_host/schema.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return decodeQuantJson(QString::fromUtf8(file.readAll())).asObject();
}

const QuantSchemaValidator &shipped()
{
    static const QuantSchemaValidator validator(schemaAsShipped());
    return validator;
}

std::string answerOf(const std::function<void()> &check)
{
    // The prefix keeps the exception types apart, so equal messages thrown as different types
    // still count as a disagreement. Unrelated types are not caught and fail the test.
    try {
        check();
        return "ok";
    } catch (const QuantContractViolation &e) {
        return "violation: " + e.message().toStdString();
    } catch (const FormatException &e) {
        return "format: " + e.message().toStdString();
    } catch (const ArgumentError &e) {
        return "argument: " + e.message().toStdString();
    }
}

JsonObject bar(std::initializer_list<std::pair<const char *, JsonValue>> changes = {})
{
    JsonObject b = Json::parse(QByteArrayView(R"({"instrument_id":"BTCUSDT","timeframe":"1m",
        "open_time":"2024-01-01T00:00:00Z","close_time":"2024-01-01T00:01:00Z","open":"100.5","high":"101",
        "low":"99.25","close":"100","is_warmup":false})"))
                       .asObject();
    // A key already present gets the new value, and a new one such as volume becomes an extra
    // member. Changed bars can still pass the handle only because replaced members keep their
    // places, as the handle depends on the order.
    for (const auto &[key, value] : changes)
        b.insert(QString::fromLatin1(key), value);
    return b;
}

// What the handle read of a bar that passed is what its texts say.
void expectReadingOfTexts(const QuantBarContract &contract, const JsonValue &value)
{
    const std::optional<QuantBarContract::Reading> reading = contract.read(value);
    if (!reading)
        return;
    const JsonObject &b = value.asObject();
    EXPECT_EQ(reading->openTime, QuantTimestamp::instant(b.value(u"open_time").asString()));
    EXPECT_EQ(reading->closeTime, QuantTimestamp::instant(b.value(u"close_time").asString()));
    const std::pair<const char16_t *, QuantBarContract::Reading::Price> prices[] = {
        {u"open", reading->open}, {u"high", reading->high}, {u"low", reading->low}, {u"close", reading->close}};
    for (const auto &[key, price] : prices) {
        // A price is kept as its digits and the count after the point: 99.25 is 9925 with 2. Both
        // routes must give the same decimal.
        EXPECT_EQ(QuantDecimal::fromScaled(price.digits, price.fraction),
                  QuantDecimal::parse(b.value(QStringView(key)).asString()))
            << QStringView(key).toString().toStdString() << " of " << Json::compact(value).toStdString();
    }
}

// The handle answers a bar only when it passes; the validator's own check
// and the check by fields give the same answer, message for message.
void expectAgreement(const QuantSchemaValidator &validator, const JsonValue &value, bool handled)
{
    // Built from the validator's own schema, so that both judge by the same document.
    const QuantBarContract contract(validator.schema());
    expectReadingOfTexts(contract, value);
    const std::string general = answerOf([&] { validator.validate(u"Bar", value); });
    EXPECT_EQ(contract.passes(value), handled) << Json::compact(value).toStdString() << " " << general;
    // This holds in one direction only. A bar the handle does not pass may be good or bad; one
    // with its members reordered, for example, is accepted by the general check. validateBar has
    // to match the general answer in either case.
    if (contract.passes(value)) {
        EXPECT_EQ(general, "ok") << Json::compact(value).toStdString();
    }
    EXPECT_EQ(answerOf([&] { validator.validateBar(value); }), general) << Json::compact(value).toStdString();
}

TEST(QuantBarContractTest, PassesExactlyTheBarsOfItsShapeThatTheContractAccepts)
{
    // Without this check, a handle that did not compile would pass nothing, and the rows expecting
    // false would prove nothing about it.
    ASSERT_TRUE(QuantBarContract(shipped().schema()).compiled());
    const QString longId(129, u'A');
    struct Case {
        const char *what;
        JsonValue value;
        bool handled;
    };
    // The plain bar has open 100.5, high 101, low 99.25 and close 100, so a high of 100.4 lies
    // under the open and a low of 100.01 over the close. Equal prices are fine, equal times are
    // not: a bar must close after it opens. False means only that the handle does not pass the
    // bar; the general answer is worked out separately.
    const Case cases[] = {
        {"a plain bar", bar(), true},
        {"a warm-up bar", bar({{"is_warmup", true}}), true},
        {"a flat bar", bar({{"open", "100"}, {"high", "100"}, {"low", "100"}, {"close", "100"}}), true},
        {"ids of every allowed character", bar({{"instrument_id", "a0.Z_:/-"}, {"timeframe", QString(128, u'x')}}), true},
        {"a fraction on the time", bar({{"open_time", "2024-01-01T00:00:00.5Z"}}), true},
        {"fractions of many lengths", bar({{"open", "100.500000"}, {"low", "0.05"}, {"close", "100.0"}}), true},
        {"34 digits", bar({{"open", "1000000000000000000000000000000000"}, {"high", "1000000000000000000000000000000000"},
                           {"low", "1000000000000000000000000000000000"}, {"close", "1000000000000000000000000000000000"}}),
         true},
        {"a low of 36 fraction digits", bar({{"low", "0.000000000000000000000000000000000001"}}), false},
        {"a point alone", bar({{"low", "."}}), false},
        {"two points", bar({{"low", "99.2.5"}}), false},
        {"an exponent", bar({{"open", "1e2"}}), false},
        {"a leading zero", bar({{"high", "0101"}}), false},
        {"a negative low", bar({{"low", "-1"}}), false},
        {"a zero low", bar({{"low", "0"}}), false},
        {"high under the open", bar({{"high", "100.4"}}), false},
        {"low over the close", bar({{"low", "100.01"}}), false},
        {"a number for a price", bar({{"close", 100}}), false},
        {"35 digits", bar({{"high", "1000000000000000000000000000000000.5"}}), false},
        {"a bar of no length", bar({{"close_time", "2024-01-01T00:00:00Z"}}), false},
        {"a bar closing before it opens", bar({{"close_time", "2023-12-31T23:59:00Z"}}), false},
        {"30 February", bar({{"open_time", "2024-02-30T00:00:00Z"}}), false},
        {"an offset", bar({{"close_time", "2024-01-01T01:01:00+01:00"}}), false},
        {"a date alone", bar({{"close_time", "2024-01-02"}}), false},
        {"a wide character after the time", bar({{"close_time", QStringLiteral("2024-01-01T00:01:00Z\u00e9")}}), false},
        {"a space in the id", bar({{"instrument_id", "BTC USDT"}}), false},
        {"an empty id", bar({{"timeframe", ""}}), false},
        {"an id too long", bar({{"instrument_id", longId}}), false},
        {"an id starting with a dash", bar({{"instrument_id", "-BTC"}}), false},
        {"a newline after the id", bar({{"timeframe", "1m\n"}}), false},
        {"warm-up as text", bar({{"is_warmup", "false"}}), false},
        {"a volume as well", bar({{"volume", "5"}}), false},
        {"an unknown member", bar({{"note", "x"}}), false},
        {"no bar", JsonValue(JsonArray{}), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        expectAgreement(shipped(), c.value, c.handled);
    }
    // Members in another order: left to the general check, which accepts it.
    const JsonObject plain = bar();
    std::vector<JsonMember> members(plain.begin(), plain.end());
    JsonObject reordered;
    for (auto member = members.rbegin(); member != members.rend(); ++member)
        reordered.append(member->key, member->value);
    expectAgreement(shipped(), reordered, false);
}

// Bars drawn from texts at and around every limit of the contract.
TEST(QuantBarContractTest, NeverPassesABarTheContractRefuses)
{
    const char *prices[] = {"1",  "0.5", "100", "100.50", "0",      "-0",  "1.", ".5",
                            "00", "1e1", "99.999", "101", "0.0001", "100.", "",   "101.000000000000000000000000000000000001"};
    const char *times[] = {"2024-01-01T00:00:00Z", "2024-01-01T00:01:00Z", "2024-01-01t00:01:00z",
                           "2024-01-01 00:02:00Z", "2024-01-01T00:01:00+00:00", "2024-01-01T24:00:00Z",
                           "0000-01-01T00:00:00Z", "2024-01-01T00:01Z", "2024-01-01T00:00:59.999Z"};
    const char *ids[] = {"BTCUSDT", "1m", "x", "a b", "_x", "é"};
    // A fixed seed and plain modulo draws give the same sequence on each run, so a failing bar can
    // be met again.
    std::mt19937 draw(7);
    const auto pick = [&draw](const auto &items) { return items[draw() % std::size(items)]; };
    int handled = 0;
    for (int n = 0; n < 3000; ++n) {
        // Each field is the plain bar's or, one time in three, a drawn one.
        JsonObject value = bar();
        const auto maybe = [&](const char *key, const JsonValue &drawn) {
            if (draw() % 3 == 0)
                value.insert(QString::fromLatin1(key), drawn);
        };
        maybe("instrument_id", QString::fromUtf8(pick(ids)));
        maybe("open_time", pick(times));
        maybe("close_time", pick(times));
        for (const char *key : {"open", "high", "low", "close"})
            maybe(key, pick(prices));
        const QuantBarContract contract(shipped().schema());
        const bool passes = contract.passes(value);
        expectReadingOfTexts(contract, value);
        handled += passes ? 1 : 0;
        const std::string general = answerOf([&] { shipped().validate(u"Bar", value); });
        if (passes) {
            ASSERT_EQ(general, "ok") << Json::compact(value).toStdString();
        }
        ASSERT_EQ(answerOf([&] { shipped().validateBar(value); }), general) << Json::compact(value).toStdString();
    }
    // Guards against a run in which the handle passes hardly anything, which would leave the check
    // for ok almost unused.
    EXPECT_GT(handled, 20);
}

// A time read before stands for its very own text only. Bars chained as a
// backtest plays them (each opening at the text the last one closed at,
// or at an equal copy of it) read with the last close time known as they
// read alone; a known time whose text is only equal to the bar's (and
// whose instant is off, as no reading of that text gives) changes nothing.
TEST(QuantBarContractTest, AKnownTimeStandsOnlyForItsOwnText)
{
    // Mostly the next minute; now and then a time that breaks the bar.
    const char *broken[] = {"2024-01-01 00:04:00Z", "2024-01-01T24:00:00Z", "2024-01-01T00:01Z",
                            "2024-01-01T00:00:00Z"};
    const QuantBarContract contract(shipped().schema());
    std::mt19937 draw(11);
    std::optional<QuantBarContract::KnownTime> known;
    QString lastClose = QStringLiteral("2024-01-01T00:00:00Z");
    int reused = 0;
    for (int n = 0; n < 1000; ++n) {
        // Bar n closes at minute n + 1: n = 74 gives 01:15. With 1000 bars the last is 16:40,
        // still within the day. About one draw in five takes a broken time instead, which the next
        // bar then opens at.
        const QString close = draw() % 5 == 0 ? QString::fromLatin1(broken[draw() % std::size(broken)])
                                              : QStringLiteral("2024-01-01T%1:%2:00Z")
                                                    .arg((n + 1) / 60, 2, 10, QLatin1Char('0'))
                                                    .arg((n + 1) % 60, 2, 10, QLatin1Char('0'));
        const bool copy = draw() % 4 == 0;
        // The constructor from pointer and length copies the characters into a new buffer; plain
        // assignment shares the buffer of lastClose. The text is equal either way, and only the
        // buffer tells them apart.
        const QString open = copy ? QString(lastClose.constData(), lastClose.size()) : lastClose;
        const JsonObject value = bar({{"open_time", open}, {"close_time", close}});
        const std::optional<QuantBarContract::Reading> alone = contract.read(value);
        // Equal text in a buffer of its own, with a wrong instant. If the handle went by the
        // characters, the open time would come back as 3600 and differ from the reading alone.
        const QuantBarContract::KnownTime misleading{QString(open.constData(), open.size()), 3600};
        // Null until a first bar has been read, which stands for no known time.
        const QuantBarContract::KnownTime *last = known ? &*known : nullptr;
        for (const QuantBarContract::KnownTime *hint : {last, &misleading}) {
            const std::optional<QuantBarContract::Reading> read = contract.read(value, hint);
            ASSERT_EQ(read.has_value(), alone.has_value()) << n;
            if (alone) {
                ASSERT_EQ(read->openTime, alone->openTime) << n;
                ASSERT_EQ(read->closeTime, alone->closeTime) << n;
            }
        }
        if (alone) {
            // constData does not detach, so equal pointers mean that the bar opens at the very
            // buffer remembered from the last close that was read.
            reused += known && !copy && known->text.constData() == open.constData() ? 1 : 0;
            // Kept only when the bar was read. After a refused one the remembered text is older
            // than lastClose, so the next open does not share its buffer.
            known = QuantBarContract::KnownTime{close, alone->closeTime};
        }
        lastClose = close;
    }
    // Shows that the shared-buffer case really came up, and often enough to count.
    EXPECT_GT(reused, 50);
}

// A document whose bar contract reads otherwise is checked by its own
// definitions only.
TEST(QuantBarContractTest, LeavesAnotherBarContractToTheGeneralCheck)
{
    // Copies the shipped schema and replaces one definition, leaving the others as they are, so
    // each document made here differs in a single place.
    const auto withDefinition = [](const char *name, const char *node) {
        JsonObject schema = schemaAsShipped();
        JsonObject definitions = schema.value(u"$defs").asObject();
        definitions.insert(QString::fromLatin1(name), Json::parse(QByteArrayView(node)));
        schema.insert(QStringLiteral("$defs"), definitions);
        return schema;
    };
    const JsonObject documents[] = {
        withDefinition("Bar", R"({"type":"object"})"),
        withDefinition("Id", R"({"type":"string","pattern":"^[A-Z]+$"})"),
        withDefinition("Timestamp", R"({"type":"string","minLength":30})"),
        withDefinition("Decimal", R"({"type":"string","pattern":"^[0-9]+$"})"),
        JsonObject{{QStringLiteral("$defs"), JsonObject{}}},
    };
    for (const JsonObject &document : documents) {
        const QuantSchemaValidator validator(document);
        SCOPED_TRACE(Json::compact(document.value(u"$defs")).left(80).toStdString());
        EXPECT_FALSE(QuantBarContract(document).compiled());
        // The lower-case id is refused by the altered Id pattern, so the answers compared are not
        // all ok.
        for (const JsonValue &value : {JsonValue(bar()), JsonValue(bar({{"instrument_id", "btc"}}))})
            expectAgreement(validator, value, false);
    }
}

} // namespace
} // namespace tavrin::barcontracttest
