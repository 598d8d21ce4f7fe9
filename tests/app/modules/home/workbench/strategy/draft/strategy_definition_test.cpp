/*
 * Checks how strategy definitions and their parameters are read, validated, copied and written,
 * and how the store keeps definitions by id. The definition and parameter tests start from one
 * valid value, change a little of it and compare the exact text, the problem message or the kind
 * of exception. The store tests run on a key-value file in a temporary directory, and look both
 * through the store and at the raw value under its key. Coroutines are driven with test::runTask,
 * and the persistence test closes and reopens the file so that its loads come from disk.
 */
#include "app/modules/home/workbench/strategy/draft/strategy_definition.h"
#include "app/modules/home/workbench/strategy/draft/strategy_definition_store.h"
#include "app/modules/home/workbench/strategy/draft/strategy_parameter.h"
#include "app/modules/home/workbench/strategy/document/composition_type_error.h"
#include "app/modules/home/workbench/strategy/strategy_test_support.h"
#include "app/utils/storage/key_value_store.h"

#include <QTemporaryDir>

namespace tavrin {
namespace {

using test::q;

JsonObject parsedObject(const char *text)
{
    return Json::parse(QByteArrayView(text)).asObject();
}

TEST(StrategyDefinition, DualSmaDefaultValidatesAndWritesItsFixedShape)
{
    // Only the id and the name are given; symbol, periods, quantity and percentages come from the
    // defaults pinned below.
    const StrategyDefinition definition = StrategyDefinition::dualSma(q("demo_1"), q("Demo"));
    EXPECT_FALSE(definition.validate());
    const JsonObject json = definition.toJson();
    EXPECT_EQ(json.keys(), test::qs({"schemaVersion", "strategyId", "name", "mode", "parameters", "indicators",
                                     "conditions", "logicalGroups", "rules", "riskRules", "codeGeneratorVersion"}));
    // Comparing text pins key order and number form too: periods and quantity are whole numbers,
    // while the percentages keep their fraction as 5.0 and 15.0.
    EXPECT_EQ(test::compactText(json.value(u"parameters")),
              R"({"symbol":"AAPL.US","timeframe":"1h","fast_period":20,"slow_period":60,"quantity":100,)"
              R"("stop_loss_percent":5.0,"take_profit_percent":15.0})");
    // The quantity of 100 is written twice, in the parameters and in the buy action; the close
    // action carries none.
    EXPECT_EQ(test::compactText(json.value(u"rules")),
              R"([{"id":"buy_on_cross","enabled":true,"conditionGroupId":"entry_group","action":{"type":"BUY_INTENT","quantity":100}},)"
              R"({"id":"close_on_cross","enabled":true,"conditionGroupId":"exit_group","action":{"type":"CLOSE_INTENT"}}])");
    EXPECT_EQ(definition.encode().toUtf8().toStdString(), test::compactText(json));
    // The encoded text decodes to the same definition.
    EXPECT_EQ(StrategyDefinition::decode(definition.encode())->encode(), definition.encode());
}

TEST(StrategyDefinition, ValidateGivesTheFirstProblemInOrder)
{
    using C = StrategyDefinition::Changes;
    const StrategyDefinition base = StrategyDefinition::dualSma(q("s"), q("Name"));
    // Changes one copy of the valid base per case, so cases do not affect each other. A definition
    // without a problem gives an empty text here.
    const auto with = [&base](const std::function<void(C &)> &set) {
        C changes;
        set(changes);
        return base.copyWith(changes).validate().value_or(QString());
    };
    EXPECT_EQ(with([](C &c) { c.name = q("  "); }), q("策略名称不能为空"));
    EXPECT_EQ(with([](C &c) { c.symbol = q(" "); }), q("交易产品不能为空"));
    EXPECT_EQ(with([](C &c) { c.fastPeriod = 1, c.slowPeriod = 1; }), q("均线周期必须大于零"));
    EXPECT_EQ(with([](C &c) { c.fastPeriod = 20, c.slowPeriod = 20; }), q("短期均线周期必须小于长期均线周期"));
    // Three fields are bad at once. The quantity message wins, which pins that check ahead of the
    // one for enabled rules.
    EXPECT_EQ(with([](C &c) { c.quantity = 0, c.buyEnabled = false, c.closeEnabled = false; }),
              q("交易数量必须大于零"));
    EXPECT_EQ(with([](C &c) { c.takeProfitPercent = -1; }), q("止损和止盈不能为负数"));
    EXPECT_EQ(with([](C &c) { c.buyEnabled = false, c.closeEnabled = false; }), q("至少启用一条交易规则"));
    // A NaN stop loss passes validation: every ordered comparison with NaN is false, so a test for
    // a negative value does not catch it.
    EXPECT_EQ(with([](C &c) { c.stopLossPercent = std::nan(""); }), QString());
}

TEST(StrategyDefinition, DecodeReadsLenientlyAndRefusesWhatItCannotUse)
{
    // Leaves out the mode and the rules and has an empty riskRules map, so the checks below show
    // what each gap reads as.
    const char *stored = R"({"strategyId":"a","name":"A","parameters":{"symbol":"X","timeframe":"1h",)"
                         R"("fast_period":12.9,"slow_period":60,"quantity":5},"riskRules":{}})";
    const std::optional<StrategyDefinition> read = StrategyDefinition::decode(q(stored));
    ASSERT_TRUE(read);
    // The fraction is cut off, not rounded: 12.9 gives 12, where rounding would give 13.
    EXPECT_EQ(read->fastPeriod, 12);
    // With no rules list stored, both rules read as enabled.
    EXPECT_TRUE(read->buyEnabled && read->closeEnabled);
    EXPECT_EQ(read->stopLossPercent, 0.0);
    EXPECT_EQ(read->takeProfitPercent, 0.0);
    EXPECT_EQ(read->mode, q("visual"));

    JsonObject textSwitch = parsedObject(stored);
    textSwitch.insert(q("rules"), Json::parse(QByteArrayView(R"([{"id":"buy_on_cross","enabled":"true"}])")));
    // Only a real boolean switches a rule on. The text "true" reads as off, and the definition
    // still decodes.
    EXPECT_FALSE(StrategyDefinition::decode(JsonValue(textSwitch))->buyEnabled);

    JsonObject withoutRisk = parsedObject(stored);
    withoutRisk.remove(u"riskRules");
    JsonObject invalid = parsedObject(stored);
    invalid.insert(q("name"), q(" "));
    // Four ways to get nothing: no riskRules map at all (an empty one is enough), a blank name
    // that fails validation, text that is not JSON, and a value that is neither text nor a map.
    for (const JsonValue &bad : {JsonValue(withoutRisk), JsonValue(invalid), JsonValue(q("{not json")), JsonValue(7)})
        EXPECT_FALSE(StrategyDefinition::decode(bad)) << test::compactText(bad);
}

TEST(StrategyParameter, ReadsWritesAndCopiesItsTwelveFields)
{
    const char *text = R"({"id":"p","name":"n","displayName":"D","type":"percentage","default":0.015,)"
                       R"("minimum":0.01,"maximum":null,"step":0.01,"optimizable":true,"description":"d",)"
                       R"("options":[],"binding":"p"})";
    const StrategyParameter parameter = StrategyParameter::fromJson(parsedObject(text));
    // The null maximum must be written back as null rather than dropped, so the output equals the
    // input character for character.
    EXPECT_EQ(test::compactText(parameter.toJson()), text);
    // Fields left unset in the changes keep their value. Here the default goes from 0.015 to 2 and
    // the maximum from null to 9, and the other ten stay.
    StrategyParameter::Changes changes;
    changes.defaultValue = JsonValue(2);
    changes.maximum = JsonNumber::fromInteger(9);
    const StrategyParameter copy = parameter.copyWith(changes);
    EXPECT_EQ(test::compactText(copy.toJson()),
              R"({"id":"p","name":"n","displayName":"D","type":"percentage","default":2,"minimum":0.01,)"
              R"("maximum":9,"step":0.01,"optimizable":true,"description":"d","options":[],"binding":"p"})");

    // Nulls read as their defaults; a missing binding reads as none.
    const StrategyParameter sparse = StrategyParameter::fromJson(
        parsedObject(R"({"id":"p","name":"n","displayName":"D","type":"text","default":"x","optimizable":null})"));
    EXPECT_FALSE(sparse.optimizable());
    EXPECT_TRUE(sparse.description().isEmpty());
    EXPECT_FALSE(sparse.binding());
}

TEST(StrategyParameter, RefusesMissingAndMistypedFields)
{
    const char *base = R"({"id":"p","name":"n","displayName":"D","type":"integer","default":1})";
    struct Case {
        const char *key;
        const char *value; // nullptr: removed
        const char *failure;
    };
    // Each row changes one field of the valid base. A missing or mistyped field is a type error,
    // and an unknown word for the type is an argument error. A number such as 1e400 is valid JSON
    // but exceeds the range of a double (about 1.8e308), which is a format error.
    const Case cases[] = {
        {"id", "3", "type"},          {"type", "\"real\"", "argument"}, {"default", nullptr, "type"},
        {"default", "null", "type"},  {"minimum", "\"1\"", "type"},     {"options", "[1]", "type"},
        {"default", "1e400", "format"}, {"step", "-1e999", "format"},
    };
    for (const Case &c : cases) {
        JsonObject json = parsedObject(base);
        if (c.value)
            json.insert(q(c.key), Json::parse(QByteArrayView(c.value)));
        else
            json.remove(QString::fromUtf8(c.key));
        const std::string failure = c.failure;
        try {
            StrategyParameter::fromJson(json);
            // Reached only when fromJson accepts the row, since each refusal leaves the try block
            // by exception.
            ADD_FAILURE() << c.key << " accepted";
        } catch (const CompositionTypeError &) {
            EXPECT_EQ(failure, "type") << c.key;
        } catch (const ArgumentError &) {
            EXPECT_EQ(failure, "argument") << c.key;
        } catch (const FormatException &error) {
            EXPECT_EQ(failure, "format") << c.key;
            EXPECT_EQ(error.message(), q("parameter"));
        }
    }
}

class StrategyDefinitionStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        storage = test::runTask(KeyValueStore::open(path()));
    }
    QString path() const { return dir.filePath(QStringLiteral("store.json")); }
    // Built from the storage open at the time of the call, so a test that reopens the storage must
    // call this again.
    AccountLocalStorage account() const { return AccountLocalStorage(*storage, AccountLocalScope(q("https://a"), q("7"))); }

    // Declared before the storage, so it is destroyed after it: the storage closes before its
    // directory is deleted.
    QTemporaryDir dir;
    std::unique_ptr<KeyValueStore> storage;
};

TEST_F(StrategyDefinitionStoreTest, TwoSavesThatNobodyAwaitsBothPersist)
{
    StrategyDefinitionStore store(account());
    // Both saves are started before either is awaited. They share one stored map, so the second
    // must keep the entry of the first.
    QCoro::Task<void> first = store.save(StrategyDefinition::dualSma(q("one"), q("One")));
    QCoro::Task<void> second = store.save(StrategyDefinition::dualSma(q("two"), q("Two")));
    test::runTask(storage->flush());
    // The old storage is closed before the same path is opened again, so the loads below can only
    // see what reached the file.
    storage.reset();
    storage = test::runTask(KeyValueStore::open(path()));
    const StrategyDefinitionStore reopened(account());
    EXPECT_EQ(reopened.load(q("one"))->name, q("One"));
    EXPECT_EQ(reopened.load(q("two"))->name, q("Two"));
    test::runTask(std::move(first));
    test::runTask(std::move(second));
}

TEST_F(StrategyDefinitionStoreTest, MalformedStoredValuesReadAsNothingAndAreReplaced)
{
    StrategyDefinitionStore store(account());
    const QString key = account().scope().key(StrategyDefinitionStore::storageKey);
    // Puts a list where the store expects its map of definitions by id.
    test::runTask(storage->write(key, JsonArray{1, 2}));
    EXPECT_FALSE(store.load(q("one")));
    test::runTask(store.remove(q("one"))); // nothing written over a list
    EXPECT_TRUE(storage->read(key)->isArray());
    test::runTask(store.save(StrategyDefinition::dualSma(q("one"), q("One"))));
    // Unlike remove, save does replace the list, with a new map that holds just the saved entry.
    EXPECT_EQ(storage->read<JsonObject>(key)->keys(), test::qs({"one"}));

    // An entry that fails validation loads as nothing.
    JsonObject invalid = StrategyDefinition::dualSma(q("bad"), q("Bad")).toJson();
    invalid.insert(q("name"), q(""));
    JsonObject entries = *storage->read<JsonObject>(key);
    entries.insert(q("bad"), invalid);
    // Written straight to the storage, past the store, next to the valid entry "one".
    test::runTask(storage->write(key, entries));
    EXPECT_FALSE(store.load(q("bad")));
    test::runTask(store.remove(q("one")));
    // Removing one entry keeps the others as stored, even one that load refuses.
    EXPECT_EQ(storage->read<JsonObject>(key)->keys(), test::qs({"bad"}));
}

} // namespace
} // namespace tavrin
