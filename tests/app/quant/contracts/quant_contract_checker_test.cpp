/*
 * Compares two ways of checking a value against a contract schema, validate and interpret, by
 * turning each result into text in which the kind of failure and its message both count. One test
 * crosses a hand-written schema with a fixed list of values. The other loads the shipped schema
 * from the Qt resources, starts from the valid values in kSeeds and lets Mutator turn them into
 * near misses. Both send their values through expectSameAnswer. The random draws come from one
 * generator with a fixed seed, so a failure repeats as long as the order of the draws stays the
 * same.
 */
#include "app/quant/contracts/quant_contract_checker.h"
#include "app/quant/contracts/quant_contract_violation.h"
#include "app/quant/contracts/schema_validator.h"
#include "app/quant/contracts/strict_json.h"
#include "app/utils/errors/exceptions.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <random>

// Q_INIT_RESOURCE can't be used inside a namespace, so this wrapper stays at global scope and the
// code in tavrin calls it.
inline void initQuantContractResourcesForChecker()
{
    Q_INIT_RESOURCE(quant_contracts);
}

namespace tavrin {
namespace {

JsonValue json(const char *text)
{
    return Json::parse(QByteArrayView(text));
}

JsonObject shippedSchema()
{
    // Registration comes before the open, because the ":/" path is found only once Qt knows the
    // resource data.
    initQuantContractResourcesForChecker();
    QFile file(QStringLiteral(":/assets/quant_host/schema.json"));
    // A resource that can't be opened gives an empty object and no message of its own.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return decodeQuantJson(QString::fromUtf8(file.readAll())).asObject();
}

// The answer of one check: "ok", or the kind of failure and its message.
std::string answer(const std::function<void()> &check)
{
    // Handlers are tried from top to bottom, so std::exception has to stay last, or it would take
    // the specific types derived from it. The prefix keeps the kinds apart: a violation and a
    // format error with equal messages are still different answers.
    try {
        check();
        return "ok";
    } catch (const QuantContractViolation &e) {
        return "violation: " + e.message().toStdString();
    } catch (const FormatException &e) {
        return "format: " + e.message().toStdString();
    } catch (const ArgumentError &e) {
        return "argument: " + e.message().toStdString();
    } catch (const std::exception &e) {
        // For other exceptions the type name alone is kept, so two different failures of one such
        // type compare equal.
        return std::string("other: ") + typeid(e).name();
    }
}

// The compiled checker (validate) and the interpretation of the document
// (interpret) give the same answer.
void expectSameAnswer(const QuantSchemaValidator &validator, const QString &name, const JsonValue &value)
{
    const std::string compiled = answer([&] { validator.validate(name, value); });
    const std::string reference = answer([&] { validator.interpret(name, value); });
    // ASSERT_EQ returns from this helper alone, so after a mismatch the caller's loops go on with
    // the next value. The definition name and the compact value in the failure text are enough to
    // replay a mutant without the random sequence.
    ASSERT_EQ(compiled, reference) << name.toStdString() << ' ' << Json::compact(value).toStdString();
}

// A document with the odd corners of the schema language: every definition
// meets every value of a small corpus.
TEST(QuantContractCheckerTest, AnswersLikeTheInterpretationOnEveryCornerOfTheSchemaLanguage)
{
    // Malformed definitions stand next to sound ones, such as an unclosed group in a pattern, a
    // reference to an absent name or an enum that is a plain text. For these the test asks for
    // equal answers, not for success. The raw string ends at the first closing parenthesis
    // followed by a quote, so a pattern that ends in a parenthesis would cut it short.
    const QuantSchemaValidator validator(json(R"({"$defs": {
        "Described": {"type": "string", "description": "not allowed"},
        "DescribedRef": {"$ref": "#/$defs/One", "title": "x"},
        "Number": {"type": "number"}, "Null": {"type": "null"}, "Nullable": {"type": ["string", "null"]},
        "One": {"const": 1}, "Half": {"const": 0.5}, "Text": {"const": "a"}, "Nothing": {"const": null},
        "Pair": {"const": [1, "a"]}, "Shape": {"const": {"a": 1, "b": [true]}},
        "Choice": {"enum": ["a", "b", 2, null]}, "NoChoice": {"enum": "a"}, "ChoiceAndType": {"type": "string", "enum": [1, "b"]},
        "Open": {"type": "object", "required": ["a", "b"], "properties": {"a": {"type": "integer"}}},
        "Closed": {"type": "object", "properties": {"a": {"type": "integer"}, "s": {"$ref": "#/$defs/Short"}},
                   "additionalProperties": false},
        "Odd": {"type": "object", "required": [1, "a"], "properties": [], "additionalProperties": 0},
        "LooseProperty": {"type": "object", "properties": {"a": 5}},
        "AOrAb": {"type": "string", "pattern": "a|ab"}, "Anchored": {"type": "string", "pattern": "^(a|ab)$"},
        "Engine": {"type": "string", "pattern": "^\\d+$"}, "Broken": {"type": "string", "pattern": "(a"},
        "PatternNumber": {"type": "string", "pattern": 5},
        "Short": {"type": "string", "minLength": 2}, "Halfway": {"type": "string", "minLength": 1.5},
        "LengthText": {"type": "string", "minLength": "2"},
        "Small": {"type": "integer", "minimum": -2, "maximum": 5}, "Fraction": {"type": "integer", "minimum": 1.5},
        "Huge": {"type": "integer", "maximum": 123456789012345678901234567890}, "Integer": {"type": "integer"},
        "Amount": {"type": "string", "pattern": "^(0|[1-9][0-9]*)(\\.[0-9]+)?$"},
        "List": {"type": "array", "items": {"$ref": "#/$defs/Small"}}, "AnyList": {"type": "array"},
        "ItemsText": {"type": "array", "items": "x"}, "Flag": {"type": "boolean"},
        "Missing": {"$ref": "#/$defs/Absent"}, "RefNumber": {"$ref": 3}, "Plain": {"$ref": "One"},
        "Stamp": {"$ref": "#/$defs/Timestamp"}, "Timestamp": {"type": "string"}, "Untyped": {"minLength": 5},
        "Account": {"type": "object"}, "Bar": {"type": "object", "required": ["open"]},
        "RunEvent": {"type": "object"}
    }, "event_payloads": {"one": "One", "account": "Account", "lost": "Absent"}})").asObject());

    // Each entry is JSON text, so a newline or a surrogate pair is a JSON escape with its
    // backslash doubled for C++. Close neighbours are listed together: 1 and 1.0, the integers
    // 2^53 - 1 and 2^53, and one object with its members in two orders.
    const char *values[] = {
        "null", "true", "false", "0", "1", "1.0", "0.5", "-3", "6", "2", "9007199254740991", "9007199254740992",
        "-123456789012345678901234567890", "123456789012345678901234567891", "\"\"", "\"a\"", "\"ab\"", "\"ab\\n\"",
        "\"b\"", "\"12\"", "\"1.50\"", "\"12345678901234567890123456789012345\"", "\"\\ud83d\\ude00\"",
        "\"2024-02-30T00:00:00Z\"", "\"2024-02-29T00:00:00Z\"", "[]", "[1, \"a\"]", "[1, 5, 7]", "[-2, 0]", "{}",
        "{\"a\": 1, \"b\": [true]}", "{\"b\": [true], \"a\": 1.0}", "{\"b\": 1, \"a\": 2, \"z\": [1.5]}",
        "{\"a\": \"x\", \"b\": 1}", "{\"y\": 1, \"a\": 1, \"x\": 2}", "{\"s\": \"x\"}", "{\"a\": 1, \"s\": 7}",
        "{\"kind\": \"one\", \"payload\": 1}", "{\"kind\": \"one\", \"payload\": 2}", "{\"kind\": \"lost\", \"payload\": 1}",
        "{\"kind\": \"new\", \"payload\": 1}", "{\"kind\": 1, \"payload\": 1}", "{\"kind\": \"one\"}",
        "{\"kind\": \"account\", \"payload\": {\"cash\": \"1\", \"reserved_cash\": \"0\", \"available_cash\": \"2\"}}",
        "{\"open\": 1}", "{\"open\": \"1\"}", "{\"1\": 0, \"a\": 0, \"b\": 0}",
    };
    const JsonObject defs = validator.schema().value(u"$defs").asObject();
    for (const JsonMember &definition : defs) {
        for (const char *value : values)
            expectSameAnswer(validator, definition.key, json(value));
    }
    // The loop takes its names from $defs and so can't reach a name that $defs lacks; both ways
    // have to fail alike there too.
    expectSameAnswer(validator, QStringLiteral("Absent"), JsonValue());
}

// Valid values of the shipped contracts; the fuzzer below starts from them.
const char *const kSeeds[][2] = {
    {"Bar", R"({"instrument_id": "BTC/USDT", "timeframe": "1m", "open_time": "2026-01-01T00:00:00.000Z",
        "close_time": "2026-01-01T00:01:00Z", "open": "100", "high": "101.5", "low": "99.25", "close": "100.50",
        "volume": "12.5", "is_closed": true, "is_warmup": false})"},
    {"Account", R"({"cash": "10.5", "reserved_cash": "0.50", "available_cash": "10", "position_quantity": "0",
        "position_cost": "0", "realized_pnl": "-3"})"},
    {"Position", R"({"instrument_id": "X", "quantity": "5", "available_quantity": "2.000", "reserved_quantity": "3",
        "cost": "10"})"},
    {"Instrument", R"({"instrument_id": "X", "quote_currency": "USD", "price_step": "0.01", "quantity_step": "1",
        "money_step": "0.01", "minimum_quantity": "1", "minimum_notional": "0", "timezone": "UTC",
        "calendar_id": "p1:no-market-driver"})"},
    {"Dataset", R"({"schema_version": 1, "dataset_id": "csv-v1:x", "instrument": {"instrument_id": "X",
        "quote_currency": "USD", "price_step": "0.01", "quantity_step": "1", "money_step": "0.01",
        "minimum_quantity": "1", "minimum_notional": "0", "timezone": "UTC", "calendar_id": "csv-utc-sessions-v1"},
        "timeframe": "1m", "source": "s", "adjustment": "raw-no-actions",
        "content_sha256": "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855",
        "first_open": "2026-01-01T00:00:00.000Z", "last_close": "2026-01-02T00:00:00Z", "bar_count": 1})"},
    {"ProtectionGroup", R"({"group_id": "group:order:1", "entry_order_id": "order:1", "quantity": "10",
        "original_quantity": "10", "status": "active", "reason": "", "active_from_bar": 2, "stop_price": "95"})"},
    {"Order", R"({"client_order_id": "c1", "side": "buy", "kind": "limit", "quantity": "1", "limit_price": "99",
        "protection": {"stop_loss_percent": "5", "take_profit_percent": "10"}})"},
    {"OrderState", R"({"order_id": "order:1", "client_order_id": "c", "side": "buy", "kind": "market",
        "quantity": "2", "status": "filled", "reason": "FILLED", "run_id": "r", "filled_quantity": "2.0", "fee": "0",
        "reserved_cash": "0", "reserved_quantity": "0", "fill_price": "100"})"},
    {"ExitProtected", R"({"id": 7, "method": "context.exit_protected", "params": {"run_id": "run:1:1",
        "callback_id": "cb:1", "payload": {"group_id": "group:order:1", "quantity": "3"}}})"},
    {"RunEvent", R"({"kind": "account", "payload": {"cash": "1", "reserved_cash": "0", "available_cash": "1",
        "position_quantity": "0", "position_cost": "0", "realized_pnl": "0"}})"},
    {"Strategy", R"({"entrypoint": {"file": "src/strategies/main.py", "class_name": "Main"},
        "requested_capabilities": ["plots.write", "orders.write"],
        "parameters": {"n": 3, "names": ["a"], "nested": {"deep": [9007199254740991]}}})"},
    {"RunRecord", R"({"schema_version": 1, "run_id": "run:1:2", "strategy_id": "ema_cross",
        "source_sha256": "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855",
        "parameters_sha256": "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855",
        "binding_id": "b", "dataset_id": "p1:no-market-driver", "model": "cash-long-ohlcv/1", "state": "CREATED"})"},
    {"Protection", R"({"stop_loss_percent": "99.9", "take_profit_percent": "0"})"},
};

// Seeded mutations of a JSON value: texts that are almost decimals, dates,
// ids and digests, removed and added members, values of another type.
class Mutator {
public:
    // std::mt19937 gives the same sequence for the same seed on every platform.
    explicit Mutator(std::uint32_t seed) : rng_(seed) {}

    JsonValue mutate(const JsonValue &value)
    {
        // Three draws in four go down into one member; the fourth falls through and replaces the
        // whole object. The test for emptiness has to come before the size is passed to pick,
        // which divides by it. The recursion ends because each step goes one level deeper into a
        // finite value.
        if (value.isObject() && !value.asObject().isEmpty() && pick(4) != 0) {
            JsonObject object = value.asObject();
            const qsizetype at = qsizetype(pick(std::uint32_t(object.size())));
            // The key is copied, since remove below destroys the member that holds it.
            const QString key = (object.begin() + at)->key;
            // Draw 0 removes the member, 1 adds one, and the other four of six keep the names and
            // change a value, which can lead past the checks on missing and unknown fields.
            switch (pick(6)) {
            case 0:
                object.remove(key);
                break;
            case 1:
                object.append(QStringLiteral("extra"), 1);
                break;
            default:
                object.insert(key, mutate(*object.find(key)));
            }
            return object;
        }
        // Two draws in three change one element and keep the length of the array.
        if (value.isArray() && !value.asArray().isEmpty() && pick(3) != 0) {
            JsonArray array = value.asArray();
            const qsizetype at = qsizetype(pick(std::uint32_t(array.size())));
            array.replace(at, mutate(array.at(at)));
            return array;
        }
        // Draws 5 to 9, half of them, end in a text.
        switch (pick(10)) {
        case 0:
            return JsonValue();
        case 1:
            // The cast has to come before the subtraction: pick is unsigned, so a draw of 30 less
            // 100 would wrap to a huge number instead of giving -70. The range is -100 to 99.
            return qint64(pick(200)) - 100;
        case 2:
            return JsonNumber::fromDouble(1.5);
        case 3:
            // A string turns into its own length, "market" into 6; another value turns into true.
            return value.isString() ? JsonValue(value.asString().size()) : JsonValue(true);
        case 4:
            return JsonObject{};
        default:
            return text(value.isString() ? value.asString() : QString());
        }
    }

private:
    // n must not be 0. The plain remainder gives the same draws with every standard library, which
    // std::uniform_int_distribution doesn't promise.
    std::uint32_t pick(std::uint32_t n) { return std::uint32_t(rng_() % n); }

    // The text changed at a few places, or a fresh one.
    QString text(QString base)
    {
        static const QString alphabet = QStringLiteral("0123456789.-+eZT:/ _aAx\n\u00e9");
        // Neighbours of a limit are listed together, such as 35 and 34 digits or 29 and 30
        // February 2024. The enum words let a mutant swap one word for another, such as buy for
        // sell.
        static const char *const fresh[] = {
            "0", "-0", "00", "0.0", "1e3", "-", ".", "1.", ".5", "1.2.3", "+1", "--1", "-+1",
            "12345678901234567890123456789012345", "1234567890123456789012345678901234",
            "0.00000000000000000000000000000000000000000001", "99999999999999999999999999999999999999999",
            "2024-02-29T00:00:00Z", "2024-02-30T00:00:00Z", "2024-02-29T08:00:00+08:00", "2026-01-01T00:01:00.000Z",
            "2026-01-01T00:00:00Z", "9999-12-31T23:59:59Z", "0000-01-01T00:00:00Z", "./main.py", "a//b", "run:1:2",
            "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855", "buy", "sell", "limit", "market",
            "filled", "FILLED", "context.exit_protected"};
        // An empty text is replaced by a fresh one, so the first edit below has a character to
        // work on.
        if (pick(3) == 0 || base.isEmpty())
            base = QString::fromLatin1(fresh[pick(std::size(fresh))]);
        // Between 0 and 2 edits are made; with none the text comes back as it was, so a mutant can
        // equal its seed.
        const int edits = int(pick(3));
        // The text is tested again before each edit, since a removal can empty it and pick would
        // then get a size of 0.
        for (int k = 0; k < edits && !base.isEmpty(); ++k) {
            const qsizetype at = qsizetype(pick(std::uint32_t(base.size())));
            const QChar c = alphabet[qsizetype(pick(std::uint32_t(alphabet.size())))];
            switch (pick(3)) {
            case 0:
                base.remove(at, 1);
                break;
            case 1:
                base.insert(at, c);
                break;
            default:
                base[at] = c;
            }
        }
        return base;
    }

    std::mt19937 rng_;
};

// The shipped contracts: the seeds and thousands of their mutants, checked
// against their own definition and against the neighbours of the table.
TEST(QuantContractCheckerTest, AnswersLikeTheInterpretationOnTheShippedContracts)
{
    const QuantSchemaValidator validator(shippedSchema());
    const JsonObject defs = validator.schema().value(u"$defs").asObject();
    // A nearly empty schema would let the loops below pass with next to nothing compared.
    ASSERT_GT(defs.size(), 15);
    Mutator mutator(20260101);
    const qsizetype seedCount = qsizetype(std::size(kSeeds));
    for (qsizetype s = 0; s < seedCount; ++s) {
        const QString name = QString::fromLatin1(kSeeds[s][0]);
        const JsonValue seed = json(kSeeds[s][1]);
        // The seed has to be valid first; otherwise its mutants could keep stopping at the same
        // early failure and reach few of the later checks.
        ASSERT_EQ(answer([&] { validator.interpret(name, seed); }), "ok") << kSeeds[s][0];
        for (const JsonMember &definition : defs)
            expectSameAnswer(validator, definition.key, seed);
        for (int round = 0; round < 600; ++round) {
            JsonValue mutant = seed;
            // Rounds 0, 1 and 2 apply one, two and three mutations in a row, and then the cycle
            // starts again, so 600 rounds give 200 mutants of each depth.
            for (int depth = 0; depth <= round % 3; ++depth)
                mutant = mutator.mutate(mutant);
            expectSameAnswer(validator, name, mutant);
            // The remainder sends the last row, Protection, back to the first, Bar.
            expectSameAnswer(validator, QString::fromLatin1(kSeeds[(s + 1) % seedCount][0]), mutant);
        }
    }
}

} // namespace
} // namespace tavrin
