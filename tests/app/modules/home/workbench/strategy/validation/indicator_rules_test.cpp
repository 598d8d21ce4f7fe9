/*
 * Checks the rules for indicator settings and contract quantities against small tables of accepted
 * and refused texts. The indicator tables call the rule functions directly with one setting at a
 * time, while the MACD test sets values on a node and reads the refusal from the issue list of the
 * whole document. Expected messages are compared in full, so a changed wording fails too.
 */
#include "app/modules/home/workbench/strategy/strategy_test_support.h"
#include "app/modules/home/workbench/strategy/editing/composition_node_editing.h"
#include "app/modules/home/workbench/strategy/editing/composition_wire_editing.h"
#include "app/modules/home/workbench/strategy/validation/contract_quantity_rule.h"
#include "app/modules/home/workbench/strategy/validation/indicator_configuration_rules.h"
#include "app/modules/home/workbench/strategy/validation/composition_issues.h"

namespace tavrin {
namespace {

using test::q;

// One setting for one kind. Nothing else is passed to the rule, so a valid row also shows that the
// settings left out raise no error.
struct RuleCase {
    const char *kind;
    const char *key;
    const char *value;
    const char *message; // empty when valid
};

TEST(IndicatorConfigurationRules, ParametersOverTheKindDefaults)
{
    // Several rows sit just past a limit: 10001 against 10000, 86400 against 86399, and UTC+14:01
    // right after the accepted UTC+14:00. The row with +5 shows that a sign is refused although
    // the number itself would be in range.
    const RuleCase professional[] = {
        {"MA", "length", "20", ""},
        {"MA", "source", "hl2", ""},
        {"MA", "source", "vwap", "Invalid source."},
        {"ATR", "smoothing", "wilder", "Invalid smoothing."},
        {"ADX", "di_length", "10001", "di_length: enter a positive integer (1–10000)."},
        {"ADX", "adx_smoothing", "+5", "adx_smoothing: enter a positive integer (1–10000)."},
        {"VWAP", "bar_interval_seconds", "86400", "bar_interval_seconds: enter a positive integer (1–86399)."},
        {"VWAP", "bar_interval_seconds", "300", ""},
        {"VWAP", "timezone", "UTC+14:00", ""},
        {"VWAP", "timezone", "UTC-05:30", ""},
        {"VWAP", "timezone", "UTC+14:01", "Use UTC or a fixed UTC±HH:MM offset; exchange/DST calendars are unavailable."},
        {"VWAP", "anchor", "yearly", "Invalid anchor."},
        {"VWAP", "calendar", "24x7", ""},
        {"BOLL", "stddev_multiplier", "100", ""},
        {"BOLL", "ma_type", "ema", "Invalid ma_type."},
    };
    for (const RuleCase &c : professional) {
        // No error becomes a null QString, which Qt treats as equal to the empty message of a
        // valid row.
        const std::optional<QString> error = IndicatorConfigurationRules::professionalError(q(c.kind), {{q(c.key), q(c.value)}});
        EXPECT_EQ(error.value_or(QString()), q(c.message)) << c.kind << " " << c.key << " " << c.value;
    }
    // Zero is fine for initial_d, which may start at 0, but not for a smoothing length. The text
    // 3.0 is refused as a length even though its value is whole.
    const RuleCase oscillators[] = {
        {"kdj", "initial_k", "101", "initial_k must be between 0 and 100."},
        {"kdj", "initial_d", "0", ""},
        {"kdj", "d_smoothing", "0", "d_smoothing: enter a positive integer (1–10000)."},
        {"kdj", "k_smoothing", "3.0", "k_smoothing: enter a positive integer (1–10000)."},
        {"cci", "source", "hlc4", "Invalid Source."},
        {"cci", "constant", "0.01", ""},
        {"WILLR", "length", "10000", ""},
    };
    for (const RuleCase &c : oscillators) {
        const std::optional<QString> error = IndicatorConfigurationRules::oscillatorError(q(c.kind), {{q(c.key), q(c.value)}});
        EXPECT_EQ(error.value_or(QString()), q(c.message)) << c.kind << " " << c.key << " " << c.value;
    }
}

TEST(IndicatorConfigurationRules, MacdChoicesAreCheckedPerSetting)
{
    StrategyComposition document = test::exampleComposition();
    const QString macd = CompositionNodeEditing::add(document, QStringLiteral("macd")).text();
    // The price input is wired so that a missing input adds no issue of its own; nullopt means
    // that the connection was not refused.
    ASSERT_EQ(CompositionWireEditing::connect(document, CompositionNodeId(QStringLiteral("bars")),
                                              CompositionPortId(QStringLiteral("close")), CompositionNodeId(macd),
                                              CompositionPortId(QStringLiteral("price"))),
              std::nullopt);
    CompositionNodeEditing::updateNode(document, CompositionNodeId(macd), QStringLiteral("oscillator_ma_type"),
                                       QStringLiteral("wma"));
    CompositionNodeEditing::updateNode(document, CompositionNodeId(macd), QStringLiteral("signal_ma_type"),
                                       QStringLiteral("sma"));
    CompositionNodeEditing::updateNode(document, CompositionNodeId(macd), QStringLiteral("histogram_multiplier"),
                                       QStringLiteral("2.0"));
    // The list is compared as a whole: wma is refused for the oscillator, while sma for the signal
    // and 2.0 for the multiplier add nothing, and neither does the example graph around the node.
    EXPECT_EQ(CompositionIssues::issues(document), test::qs({"MACD: Invalid oscillator_ma_type"}));
}

TEST(ContractQuantityRule, WholePositiveQuantitiesOnly)
{
    // Leading zeros and a fraction made only of zeros are accepted. The last text has 30 digits,
    // more than a 64-bit integer can hold, so the rule must not depend on such a conversion.
    for (const char *text : {"1", "2.00", "05", "100000000000000000000000000000"})
        EXPECT_TRUE(ContractQuantityRule::isPositiveContractQuantity(q(text))) << text;
    // Refused are a real fraction, zero in each spelling, a point without digits after it, and a
    // space, sign or exponent, even where a number parser would read a positive whole value, as
    // with 1e3.
    for (const char *text : {"1.50", "0", "0.0", "5.", " 5", "+5", "1e3", "", "00"})
        EXPECT_FALSE(ContractQuantityRule::isPositiveContractQuantity(q(text))) << text;
}

} // namespace
} // namespace tavrin
