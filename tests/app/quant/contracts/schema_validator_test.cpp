/*
 * Pins down the exact message that QuantSchemaValidator gives for a value, or that it accepts it.
 * Tests with small inline schemas cover the keywords and the order in which the bar rule reads its
 * fields. Tests on the ShippedSchemaTest fixture load the real schema from the Qt resources, walk
 * its structure and check the rules that go beyond it, such as cash sums, protection prices,
 * entrypoint paths and timestamps. Most of them run a table of Case rows through outcome, so a
 * changed message fails a test just as a changed decision does.
 */
#include "app/quant/contracts/schema_validator.h"

#include "app/quant/contracts/quant_contract_violation.h"
#include "app/quant/contracts/strict_json.h"
#include "app/utils/errors/exceptions.h"

#include <QFile>

#include <gtest/gtest.h>

#include <ctime>
#include <functional>

// This stays outside the namespaces because Q_INIT_RESOURCE can't be used within one.
inline void initQuantContractResources()
{
    Q_INIT_RESOURCE(quant_contracts);
}

// Changing TZ in the environment doesn't by itself make the C library take up the new zone; this
// call makes it read the variable again. It has to follow each change of TZ.
inline void applyTimeZone()
{
#ifdef Q_OS_WIN
    _tzset();
#else
    tzset();
#endif
}

namespace tavrin {
namespace {

JsonValue json(const char *text)
{
    return Json::parse(QByteArrayView(text));
}

// "ok", or the message of the violation.
std::string outcome(const QuantSchemaValidator &validator, const char *name, const JsonValue &value)
{
    // Only contract violations become text. A FormatException or ArgumentError leaves this
    // function and fails the test, so cases that expect one need their own handling, as in the bar
    // rule test and the check for an unknown definition.
    try {
        validator.validate(QString::fromLatin1(name), value);
        return "ok";
    } catch (const QuantContractViolation &e) {
        return e.message().toStdString();
    }
}

JsonObject shippedSchema()
{
    initQuantContractResources();
    QFile file(QStringLiteral(":/assets/quant_host/schema.json"));
    // If the resource can't be opened, the caller gets an empty schema instead of an error at this
    // point.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return decodeQuantJson(QString::fromUtf8(file.readAll())).asObject();
}

// One table row: the name of a definition, a value as JSON text, and either "ok" or the full
// message of the violation. The pointers refer to string literals, so nothing has to be freed.
struct Case {
    const char *name;
    const char *value;
    const char *expected;
};

TEST(QuantSchemaValidatorTest, ChecksStructure)
{
    // The definitions are small, so that a failing row points to one keyword. Two names matter
    // beyond their keywords: Timestamp carries a calendar rule although its schema asks for no
    // more than a string, and Stamp reaches that rule through a reference. Amount sets no limit on
    // digits, yet a text of 35 digits is refused and one of 34 passes.
    const QuantSchemaValidator validator(json(R"({"$defs": {
        "Described": {"type": "string", "description": "not allowed"},
        "Number": {"type": "number"},
        "Nullable": {"type": ["string", "null"]},
        "One": {"const": 1},
        "Choice": {"enum": ["a", "b"]},
        "Open": {"type": "object", "required": ["a", "b"], "properties": {"a": {"type": "integer"}}},
        "Closed": {"type": "object", "properties": {"a": {"type": "integer"}}, "additionalProperties": false},
        "AOrAb": {"type": "string", "pattern": "a|ab"},
        "Anchored": {"type": "string", "pattern": "^ab$"},
        "Short": {"type": "string", "minLength": 2},
        "Small": {"type": "integer", "minimum": -2, "maximum": 5},
        "Integer": {"type": "integer"},
        "Amount": {"type": "string", "pattern": "^(0|[1-9][0-9]*)(\\.[0-9]+)?$"},
        "List": {"type": "array", "items": {"$ref": "#/$defs/Small"}},
        "Stamp": {"$ref": "#/$defs/Timestamp"},
        "Timestamp": {"type": "string"},
        "Untyped": {"minLength": 5}
    }})").asObject());

    // Some rows fix choices that are easy to lose. 1.0 is neither the constant 1 nor an integer.
    // Integer has no bounds of its own, yet 9007199254740991 passes and the next number doesn't.
    // Open lets the extra member z through, while Closed names y and not x, the first unknown
    // member as written rather than by alphabet. In the list [1, 5, 7] the 5 equals the maximum
    // and passes, so the 7 is what fails. The type number is refused even for the value 1.
    const Case cases[] = {
        {"Described", "1", "Unsupported schema keyword"},
        {"Number", "1", "Expected number"},
        {"Number", "\"x\"", "Expected number"},
        {"Nullable", "\"x\"", "Expected [\"string\",\"null\"]"},
        {"One", "1", "ok"},
        {"One", "1.0", "Constant mismatch"},
        {"One", "2", "Constant mismatch"},
        {"Choice", "\"b\"", "ok"},
        {"Choice", "\"c\"", "Enum mismatch"},
        {"Open", "{\"b\": 1, \"a\": 2, \"z\": [1.5]}", "ok"},
        {"Open", "{\"b\": 1}", "Missing field a"},
        {"Open", "{\"a\": \"x\", \"b\": 1}", "Expected integer"},
        {"Open", "[]", "Expected object"},
        {"Closed", "{\"y\": 1, \"a\": 1, \"x\": 2}", "Unknown field y"},
        {"AOrAb", "\"a\"", "ok"},
        {"AOrAb", "\"ab\"", "Invalid string"},
        {"Anchored", "\"ab\\n\"", "Invalid string"},
        {"Short", "\"a\"", "String too short"},
        {"Short", "\"\\ud83d\\ude00\"", "ok"}, // two UTF-16 code units
        {"Small", "-2", "ok"},
        {"Small", "-3", "Below minimum"},
        {"Small", "6", "Above maximum"},
        {"Small", "1.0", "Expected integer"},
        {"Integer", "9007199254740991", "ok"},
        {"Integer", "9007199254740992", "Above maximum"},
        {"Integer", "-123456789012345678901234567890", "Below minimum"},
        {"Amount", "\"12345678901234567890123456789012345\"", "Decimal exceeds decimal128 domain"},
        {"Amount", "\"1234567890123456789012345678901234\"", "ok"},
        {"List", "[1, 5, 7]", "Above maximum"},
        {"List", "{}", "Expected array"},
        {"Untyped", "42", "ok"},
    };
    // EXPECT_EQ lets the remaining rows run after a failure, and the name and value printed with
    // it tell which row it was.
    for (const Case &c : cases)
        EXPECT_EQ(outcome(validator, c.name, json(c.value)), c.expected) << c.name << ' ' << c.value;

    // A $ref runs the referenced definition's semantic rule too.
    EXPECT_EQ(outcome(validator, "Stamp", json("\"2024-02-30T00:00:00Z\"")), "Invalid calendar timestamp");
    // An unknown definition name is a mistake of the caller and not of the value, so it raises
    // ArgumentError instead of a violation.
    EXPECT_THROW(validator.validate(u"Missing", JsonValue()), ArgumentError);
}

// GoogleTest builds a new fixture object for every test, so each test loads the schema again and
// shares no validator with the others.
class ShippedSchemaTest : public ::testing::Test {
protected:
    // Builds a bar whose other fields are valid, so that the prices or the closing time given by
    // the test decide the answer. The default closing time is one minute after the fixed opening
    // time.
    static JsonValue bar(const char *open, const char *high, const char *low, const char *close,
                         const char *closeTime = "2026-01-01T00:01:00.000Z")
    {
        // The empty texts are placeholders, and the inserts below overwrite every one of them.
        JsonObject b = json(R"({"instrument_id": "BTC/USDT", "timeframe": "1m",
            "open_time": "2026-01-01T00:00:00.000Z", "close_time": "", "open": "", "high": "", "low": "",
            "close": "", "volume": "12.5", "is_closed": true, "is_warmup": false})").asObject();
        b.insert(QStringLiteral("close_time"), closeTime);
        b.insert(QStringLiteral("open"), open);
        b.insert(QStringLiteral("high"), high);
        b.insert(QStringLiteral("low"), low);
        b.insert(QStringLiteral("close"), close);
        return b;
    }

    QuantSchemaValidator validator{shippedSchema()};
};

// Guards the schema document itself and not the validator: a renamed definition, a keyword outside
// the list or a reference to nowhere fails here, with the path of the node in the message.
TEST_F(ShippedSchemaTest, NamesTheDefinitionsCallersUseWithSupportedKeywordsOnly)
{
    const JsonObject defs = validator.schema().value(u"$defs").asObject();
    for (const char *name : {"Decimal", "NonNegativeDecimal", "Timestamp", "Id", "Digest", "Account", "Position",
                             "Instrument", "Order", "OrderState", "Protection", "ProtectionGroup", "ExitProtected",
                             "Strategy", "Dataset", "Bar", "RunRecord", "RunEvent"})
        EXPECT_TRUE(defs.contains(QString::fromLatin1(name))) << name;

    // Every node: only the twelve keywords; checked properties sit under
    // "type": "object"; every array node has "items".
    const QStringList keywords{QStringLiteral("$ref"), QStringLiteral("type"), QStringLiteral("properties"),
                               QStringLiteral("required"), QStringLiteral("additionalProperties"), QStringLiteral("items"),
                               QStringLiteral("pattern"), QStringLiteral("minLength"), QStringLiteral("minimum"),
                               QStringLiteral("maximum"), QStringLiteral("const"), QStringLiteral("enum")};
    // The lambda calls itself, so it needs a named type and can't be declared with auto; the
    // capture by reference lets it see walk once that is assigned. References are checked but not
    // followed, so the walk ends even if definitions refer to each other. The contents of const
    // and enum are data and aren't walked.
    std::function<void(const QString &, const JsonObject &)> walk = [&](const QString &path, const JsonObject &node) {
        for (const JsonMember &member : node)
            EXPECT_TRUE(keywords.contains(member.key)) << path.toStdString() << ": " << member.key.toStdString();
        // Without the type, nothing in the node would say that the value has to be an object
        // before its fields are looked up.
        if (node.contains(u"properties") || node.contains(u"required")) {
            EXPECT_EQ(node.value(u"type").toString(), QStringLiteral("object")) << path.toStdString();
        }
        if (node.value(u"type").toString() == u"array") {
            EXPECT_TRUE(node.contains(u"items")) << path.toStdString();
        }
        if (const JsonValue *ref = node.find(u"$ref")) {
            // The prefix "#/$defs/" has 8 characters, so "#/$defs/Bar" leaves "Bar".
            EXPECT_TRUE(defs.contains(ref->toString().mid(8))) << path.toStdString();
        }
        for (const JsonMember &property : node.value(u"properties").toObject())
            walk(path + QLatin1Char('.') + property.key, property.value.toObject());
        // Elements have no name of their own, so the path marks them with "[]".
        if (node.contains(u"items"))
            walk(path + QStringLiteral("[]"), node.value(u"items").toObject());
    };
    // Each definition is a starting point of its own, which covers the targets of the references
    // that walk doesn't follow.
    for (const JsonMember &member : defs)
        walk(member.key, member.value.asObject());
    // The values here are bare definition names without the "#/$defs/" prefix, so they are looked
    // up as they stand.
    for (const JsonMember &member : validator.schema().value(u"event_payloads").asObject())
        EXPECT_TRUE(defs.contains(member.value.toString())) << member.key.toStdString();
}

// Each failing row is meant to break one rule and satisfy those checked before it, because the
// first failure is the one reported. In the account with cash -1, for example, the sum -1 - 0 = -1
// is right, so the message is about borrowing. The event with cash 1 and 2 reserved does the same
// with 1 - 2 = -1, and shows that a payload is held to the rules of its own definition.
TEST_F(ShippedSchemaTest, AppliesTheSemanticRules)
{
    // Numbers and times are compared by value and not by their text: 5 - 3 equals "2.000", a
    // filled quantity of "2.0" equals "2", a step of "0.00" counts as zero, and a dataset whose
    // ends read "00:00:00.000Z" and "00:00:00Z" on the same day has no length. Limits are strict
    // where the message says so: a stop loss of 100 isn't below 100. A protection group needs a
    // positive quantity even when closed, and at least one of stop and take price. A limit price
    // has to be there for limit orders and absent for market orders.
    const Case cases[] = {
        {"Decimal", "\"-0.000000001\"", "ok"},
        {"Decimal", "\"12345678901234567890123456789012345\"", "Decimal exceeds decimal128 domain"},
        {"NonNegativeDecimal", "\"1.5\"", "ok"},
        {"NonNegativeDecimal", "\"-1.5\"", "Invalid string"},
        {"Account", R"({"cash": "10.5", "reserved_cash": "0.50", "available_cash": "10", "position_quantity": "0",
                        "position_cost": "0", "realized_pnl": "-3"})", "ok"},
        {"Account", R"({"cash": "10.5", "reserved_cash": "0.50", "available_cash": "10.01", "position_quantity": "0",
                        "position_cost": "0", "realized_pnl": "0"})", "Cash reservation invariant failed"},
        {"Account", R"({"cash": "-1", "reserved_cash": "0", "available_cash": "-1", "position_quantity": "0",
                        "position_cost": "0", "realized_pnl": "0"})", "Cash account cannot borrow"},
        {"Position", R"({"instrument_id": "X", "quantity": "5", "available_quantity": "2.000",
                         "reserved_quantity": "3", "cost": "10"})", "ok"},
        {"Position", R"({"instrument_id": "X", "quantity": "5", "available_quantity": "3",
                         "reserved_quantity": "3", "cost": "10"})", "Cash reservation invariant failed"},
        {"Instrument", R"({"instrument_id": "X", "quote_currency": "USD", "price_step": "0.01", "quantity_step": "1",
                           "money_step": "0.00", "minimum_quantity": "1", "minimum_notional": "0",
                           "timezone": "UTC", "calendar_id": "p1:no-market-driver"})", "Steps must be positive"},
        {"Dataset", R"({"schema_version": 1, "dataset_id": "csv-v1:x", "instrument": {"instrument_id": "X",
                        "quote_currency": "USD", "price_step": "0.01", "quantity_step": "1", "money_step": "0.01",
                        "minimum_quantity": "1", "minimum_notional": "0", "timezone": "UTC",
                        "calendar_id": "csv-utc-sessions-v1"}, "timeframe": "1m", "source": "s",
                        "adjustment": "raw-no-actions",
                        "content_sha256": "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855",
                        "first_open": "2026-01-01T00:00:00.000Z", "last_close": "2026-01-01T00:00:00Z",
                        "bar_count": 1})", "Dataset interval must increase"},
        {"ProtectionGroup", R"({"group_id": "group:order:1", "entry_order_id": "order:1", "quantity": "10",
                                "original_quantity": "10", "status": "active", "reason": "", "active_from_bar": 2,
                                "stop_price": "95"})", "ok"},
        {"ProtectionGroup", R"({"group_id": "g", "entry_order_id": "o", "quantity": "10", "original_quantity": "10",
                                "status": "active", "reason": "", "active_from_bar": 2})",
         "Protection needs quantity and trigger"},
        {"ProtectionGroup", R"({"group_id": "g", "entry_order_id": "o", "quantity": "0", "original_quantity": "10",
                                "status": "closed", "reason": "", "active_from_bar": 2, "take_price": "1"})",
         "Protection needs quantity and trigger"},
        {"ProtectionGroup", R"({"group_id": "g", "entry_order_id": "o", "quantity": "1", "original_quantity": "1",
                                "status": "active", "reason": "", "active_from_bar": 2, "take_price": "110",
                                "stop_price": "0"})", "Protection price must be positive"},
        {"Order", R"({"client_order_id": "c1", "side": "buy", "kind": "limit", "quantity": "1", "limit_price": "99",
                      "protection": {"stop_loss_percent": "5", "take_profit_percent": "10"}})", "ok"},
        {"Order", R"({"client_order_id": "c1", "side": "buy", "kind": "market", "quantity": "0"})",
         "Quantity must be positive"},
        {"Order", R"({"client_order_id": "c1", "side": "buy", "kind": "market", "quantity": "1", "limit_price": "1"})",
         "Limit price must occur exactly for limit orders"},
        {"Order", R"({"client_order_id": "c1", "side": "buy", "kind": "limit", "quantity": "1"})",
         "Limit price must occur exactly for limit orders"},
        {"Order", R"({"client_order_id": "c1", "side": "buy", "kind": "limit", "quantity": "1", "limit_price": "0"})",
         "Price must be positive"},
        {"Order", R"({"client_order_id": "c1", "side": "sell", "kind": "market", "quantity": "1",
                      "protection": {"stop_loss_percent": "5", "take_profit_percent": "0"}})",
         "Only buys attach protection"},
        {"Order", R"({"client_order_id": "c1", "side": "buy", "kind": "market", "quantity": "1",
                      "protection": {"stop_loss_percent": "100", "take_profit_percent": "0"}})",
         "Stop loss must be below 100"},
        {"OrderState", R"({"order_id": "order:1", "client_order_id": "c", "side": "buy", "kind": "market",
                           "quantity": "2", "status": "filled", "reason": "FILLED", "run_id": "r",
                           "filled_quantity": "2.0", "fee": "0", "reserved_cash": "0", "reserved_quantity": "0",
                           "fill_price": "100"})", "ok"},
        {"OrderState", R"({"order_id": "order:1", "client_order_id": "c", "side": "buy", "kind": "market",
                           "quantity": "2", "status": "accepted", "reason": "", "run_id": "r",
                           "filled_quantity": "3", "fee": "0", "reserved_cash": "1", "reserved_quantity": "0"})",
         "Invalid order quantity"},
        {"OrderState", R"({"order_id": "order:1", "client_order_id": "c", "side": "buy", "kind": "limit",
                           "quantity": "2", "status": "accepted", "reason": "", "run_id": "r",
                           "filled_quantity": "0", "fee": "0", "reserved_cash": "1", "reserved_quantity": "0"})",
         "Limit price mismatch"},
        {"OrderState", R"({"order_id": "order:1", "client_order_id": "c", "side": "buy", "kind": "market",
                           "quantity": "2", "status": "filled", "reason": "FILLED", "run_id": "r",
                           "filled_quantity": "2", "fee": "0", "reserved_cash": "0", "reserved_quantity": "0"})",
         "Filled order must have quantity and fill price"},
        {"ExitProtected", R"({"id": 7, "method": "context.exit_protected", "params": {"run_id": "run:1:1",
                              "callback_id": "cb:1", "payload": {"group_id": "group:order:1", "quantity": "0"}}})",
         "Exit quantity must be positive"},
        {"RunEvent", R"({"kind": "account", "payload": {"cash": "1", "reserved_cash": "2", "available_cash": "-1",
                         "position_quantity": "0", "position_cost": "0", "realized_pnl": "0"}})",
         "Cash account cannot borrow"},
        {"RunEvent", R"({"kind": "fill", "payload": {}})", "Enum mismatch"},
        {"RunRecord", R"({"schema_version": 1, "run_id": "run:1:2", "strategy_id": "ema_cross",
                          "source_sha256": "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855",
                          "parameters_sha256": "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855",
                          "binding_id": "b", "dataset_id": "p1:no-market-driver", "model": "cash-long-ohlcv/1",
                          "state": "CREATED"})", "ok"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(outcome(validator, c.name, json(c.value)), c.expected) << c.name << ' ' << c.value;
}

TEST_F(ShippedSchemaTest, ChecksBars)
{
    EXPECT_EQ(outcome(validator, "Bar", bar("100", "101", "99", "100.5")), "ok");
    // The low of 100.5 lies above the open of 100.
    EXPECT_EQ(outcome(validator, "Bar", bar("100", "101", "100.5", "100.5")), "Invalid positive OHLC range");
    // The high of 99 lies below the open of 100.
    EXPECT_EQ(outcome(validator, "Bar", bar("100", "99", "98", "98")), "Invalid positive OHLC range");
    // The order of the four prices is right here, so it is the zero that breaks the rule.
    EXPECT_EQ(outcome(validator, "Bar", bar("0", "1", "0", "1")), "Invalid positive OHLC range");
    // The opening time is written with ".000" and this one without, yet both name the same
    // instant, and an interval of no length is refused.
    EXPECT_EQ(outcome(validator, "Bar", bar("1", "1", "1", "1", "2026-01-01T00:00:00Z")), "Bar interval must increase");
    // One millisecond is enough for the interval to increase.
    EXPECT_EQ(outcome(validator, "Bar", bar("1", "1", "1", "1", "2026-01-01T00:00:00.001Z")), "ok");
}

// The bar rule under a definition that leaves its fields open: it reads
// high and low, then open, close and the two times, and the first that is
// missing or no text fails as such; times must name instants.
TEST(QuantSchemaValidatorTest, BarRuleReadsItsFieldsInOrder)
{
    // The schema asks for an object and nothing more, so missing or mistyped fields get as far as
    // the rule, which is tied to the name Bar. With the shipped schema the structure checks would
    // come first.
    const QuantSchemaValidator validator(json(R"({"$defs": {"Bar": {"type": "object"}}})").asObject());
    // Unlike outcome above, this also catches FormatException and marks it with a prefix, because
    // the rule reports a field it can't read that way and not as a violation.
    const auto failure = [&](const char *value) -> std::string {
        try {
            validator.validate(QStringLiteral("Bar"), json(value));
            return "ok";
        } catch (const QuantContractViolation &e) {
            return e.message().toStdString();
        } catch (const FormatException &e) {
            return "format: " + e.message().toStdString();
        }
    };
    // Several rows have more than one fault, so that the expected message shows which is met
    // first. The first row lacks high and has a number as close_time, and high is named. With high
    // 2 and open 3 the range fails before the missing close is noticed. A missing field and one of
    // the wrong type give the same message. In the last row the members are written in reverse and
    // the bar passes, so the order belongs to the rule and not to the document.
    const struct {
        const char *value;
        const char *expected;
    } cases[] = {
        {R"({"open": "1", "close_time": 5})", "format: Contract field high has the wrong type"},
        {R"({"high": "2", "low": 1})", "format: Contract field low has the wrong type"},
        {R"({"high": "2", "low": "1", "close": "1"})", "format: Contract field open has the wrong type"},
        {R"({"high": "2", "low": "1", "open": "3"})", "Invalid positive OHLC range"},
        {R"({"high": "2", "low": "1", "open": "1"})", "format: Contract field close has the wrong type"},
        {R"({"high": "2", "low": "1", "open": "1", "close": "2", "close_time": "x"})",
         "format: Contract field open_time has the wrong type"},
        {R"({"high": "2", "low": "1", "open": "1", "close": "2", "open_time": "2026-01-01T00:00:00Z"})",
         "format: Contract field close_time has the wrong type"},
        {R"({"high": "2", "low": "1", "open": "1", "close": "2", "open_time": "2026-01-01T00:00:00Z",
             "close_time": "2026-01-01"})", "format: Invalid date-time"},
        {R"({"high": "2", "low": "1", "open": "1", "close": "2", "open_time": "2026-01-01T00:01:00Z",
             "close_time": "2026-01-01T00:01:00+00:00"})", "Bar interval must increase"},
        {R"({"close_time": "2026-01-01T00:01:00Z", "open_time": "2026-01-01T00:00:00Z", "close": "2",
             "open": "1", "low": "1", "high": "2"})", "ok"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(failure(c.value), c.expected) << c.value;
}

TEST_F(ShippedSchemaTest, RefusesEntrypointsThatLeaveTheProjectOnAnyPlatform)
{
    // Backslashes are escaped twice, for C++ and for JSON: four in the source are two in the JSON
    // text and one in the decoded path, so "src\\\\main.py" stands for src\main.py. Drive letters
    // and backslashes are refused whatever system the test runs on.
    const char *refused[] = {"./main.py", "/main.py", "a//main.py", "src/", "src/../main.py", "src/./main.py",
                             "C:/main.py", "C:main.py", "src\\\\main.py", "\\\\\\\\server\\\\share\\\\main.py",
                             "//server/share/main.py", "main.py:stream"};
    for (const char *file : refused) {
        // The path is pasted into the JSON text as it is, so each entry has to be escaped for JSON
        // already; a lone backslash would change the text or make it invalid.
        const std::string strategy = std::string(R"({"entrypoint": {"file": ")") + file
                                     + R"("}, "requested_capabilities": [], "parameters": {}})";
        EXPECT_EQ(outcome(validator, "Strategy", json(strategy.c_str())), "Entrypoint must be a normalized relative path")
            << file;
    }
    // The nested 9007199254740991 is the largest integer that parameters may hold; the last check
    // below goes one higher and fails.
    EXPECT_EQ(outcome(validator, "Strategy", json(R"({"entrypoint": {"file": "src/strategies/main.py",
        "class_name": "Main"}, "requested_capabilities": ["plots.write", "orders.write"],
        "parameters": {"n": 3, "names": ["a"], "nested": {"deep": [9007199254740991]}}})")), "ok");
    EXPECT_EQ(outcome(validator, "Strategy", json(R"({"entrypoint": {"file": "main.py"},
        "requested_capabilities": ["plots.write", "plots.write"], "parameters": {}})")), "Duplicate capabilities");
    // The 1.0 sits in an object inside an array, so the search has to go through both. A whole
    // number written with a point still counts as floating.
    EXPECT_EQ(outcome(validator, "Strategy", json(R"({"entrypoint": {"file": "main.py"},
        "requested_capabilities": [], "parameters": {"a": [1, {"b": 1.0}]}})")),
              "Floating strategy parameters are forbidden");
    EXPECT_EQ(outcome(validator, "Strategy", json(R"({"entrypoint": {"file": "main.py"},
        "requested_capabilities": [], "parameters": {"a": [9007199254740992]}})")),
              "Integer exceeds interoperable range");
}

// The machine's time zone must not change the answer: a text without zone
// designator names no instant and is refused everywhere.
TEST_F(ShippedSchemaTest, ReadsTimestampsTheSameInEveryTimeZone)
{
    // The zero offset "+00:00" is as good as Z, but "+08:00" is refused although it names a real
    // instant. Hour 24 and second 60 are refused and not carried over. Length is checked before
    // the calendar: the text without seconds has 17 characters and is too short, while the one
    // that lacks just its zone has 19 and fails as a timestamp.
    const Case cases[] = {
        {"Timestamp", "\"2024-02-29T00:00:00Z\"", "ok"},
        {"Timestamp", "\"2026-01-01T00:01:00.000Z\"", "ok"},
        {"Timestamp", "\"2026-01-01T00:01:00.123456789Z\"", "ok"},
        {"Timestamp", "\"2024-02-29T00:00:00+00:00\"", "ok"},
        {"Timestamp", "\"2024-02-30T00:00:00Z\"", "Invalid calendar timestamp"},
        {"Timestamp", "\"2023-02-29T00:00:00Z\"", "Invalid calendar timestamp"},
        {"Timestamp", "\"2024-02-29T08:00:00+08:00\"", "Invalid calendar timestamp"},
        {"Timestamp", "\"2024-02-29T24:00:00Z\"", "Invalid calendar timestamp"},
        {"Timestamp", "\"2024-02-29T00:00:60Z\"", "Invalid calendar timestamp"},
        {"Timestamp", "\"0000-01-01T00:00:00Z\"", "Invalid calendar timestamp"},
        {"Timestamp", "\"2024-02-29 00:00:00Z\"", "Invalid calendar timestamp"},
        {"Timestamp", "\"2024-02-29T00:00Z\"", "String too short"},
        {"Timestamp", "\"2024-02-29T00:00:00\"", "Invalid calendar timestamp"},
        {"Timestamp", "\"2024-01-15T00:00:00\"", "Invalid calendar timestamp"},
        {"Timestamp", "\"2024-02-29T00:00:00Zx\"", "Invalid calendar timestamp"},
        {"Timestamp", "\"2024-02-29\"", "String too short"},
    };
    const QByteArray saved = qgetenv("TZ");
    // The zones lie on both sides of UTC, and London and New York also change their clocks in
    // summer, so a reading in local time would shift by different amounts.
    for (const char *zone : {"UTC", "Asia/Shanghai", "Europe/London", "America/New_York"}) {
        // The variable has to be set before applyTimeZone, which reads it.
        qputenv("TZ", zone);
        applyTimeZone();
        // EXPECT_EQ and not ASSERT_EQ, since a return from inside the loop would leave the zone
        // changed for the tests that follow.
        for (const Case &c : cases)
            EXPECT_EQ(outcome(validator, c.name, json(c.value)), c.expected) << zone << ' ' << c.value;
    }
    qputenv("TZ", saved);
    applyTimeZone();
}

TEST(QuantContractViolationTest, HasItsTextForm)
{
    // toString puts the type name in front, while message(), which outcome compares, gives the
    // bare text.
    EXPECT_EQ(QuantContractViolation(QStringLiteral("Steps must be positive")).toString(),
              QStringLiteral("QuantContractViolation: Steps must be positive"));
}

} // namespace
} // namespace tavrin
