/*
 * Checks the cash book's configuration in four ways: which configs are accepted and with what
 * error the others are refused, the sign checks reached once the schema lets values through, the
 * state and valuation a new book starts with, and how fees, prices and amounts are rounded.
 * Configs start from the fixture's base and change one or two fields, so a result can be traced to
 * that change. Refusals are compared as text, with "ok" standing for acceptance.
 */
#include "cash_book_fixture.h"

#include "app/quant/backtest/cash/book/quant_cash_config.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace cashtest;

// Goes through create with the fixture's validator, so a config counts as accepted only if the
// whole book can be built from it. The book itself is dropped and the outcome text kept.
std::string created(const JsonObject &c)
{
    return outcome([&] { QuantCashBook::create(c, validator()); });
}

// The table pairs values on either side of a limit. Slippage of 9999.99 bps passes, while 10000
// bps is 100 %, which would bring a sell price down to zero. Cash of 100.005 is refused because it
// is no multiple of the 0.01 money step, yet zero cash is allowed.
TEST(QuantCashConfig, RefusalsOfTheConfigurationCheck)
{
    // The base carries no model_version, and that absence is what selects the market model. Naming
    // the market model explicitly is refused, so the field may hold only the other models.
    const JsonObject base = config();
    const QString model = QStringLiteral("model_version");
    const struct {
        const char *name;
        JsonObject config;
        // Holds the kind of error as well as its message, so a refusal that moves from one check
        // to another fails the case even if the config is still refused.
        const char *expected;
    } cases[] = {
        {"market model by absence", base, "ok"},
        {"limit model", config(QStringLiteral("tavrin.quant.cash-limit/1")), "ok"},
        {"market model named", with(base, model, "tavrin.quant.cash-market/1"),
         "INVALID_ARGUMENT: Cash model config fields"},
        {"model not text", with(base, model, 1), "INVALID_ARGUMENT: Cash model config fields"},
        {"extra key", with(base, QStringLiteral("leverage"), "2"), "INVALID_ARGUMENT: Cash model config fields"},
        {"missing key", without(base, QStringLiteral("minimum_fee")), "INVALID_ARGUMENT: Cash model config fields"},
        {"bad run id", with(base, QStringLiteral("run_id"), "-x"), "violation: Invalid string"},
        {"zero step", withInstrument(base, QStringLiteral("money_step"), "0"),
         "violation: Steps must be positive"},
        {"negative fee", with(base, QStringLiteral("buy_fee_rate"), "-0.1"), "violation: Invalid string"},
        {"float fee", with(base, QStringLiteral("buy_fee_rate"), json("0.1")), "violation: Expected string"},
        {"cash off the money grid", with(base, QStringLiteral("initial_cash"), "100.005"),
         "INVALID_ARGUMENT: Initial cash step or slippage"},
        {"zero cash", with(base, QStringLiteral("initial_cash"), "0"), "ok"},
        {"slippage just below", with(base, QStringLiteral("slippage_bps"), "9999.99"), "ok"},
        {"slippage 10000", with(base, QStringLiteral("slippage_bps"), "10000"),
         "INVALID_ARGUMENT: Initial cash step or slippage"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(created(c.config), c.expected) << c.name;
}

// A schema whose definitions accept anything reaches the book's own sign
// checks. (Its step check stays behind the "Instrument" contract rule,
// which refuses a step that is not positive with any schema.)
QuantSchemaValidator permissiveValidator()
{
    // An empty schema object sets no constraint in JSON Schema, so each definition listed here
    // passes a value of any type or sign.
    JsonObject definitions;
    for (const char *name : {"Id", "Instrument", "NonNegativeDecimal"})
        definitions.insert(QString::fromLatin1(name), JsonObject{});
    return QuantSchemaValidator(JsonObject{{QStringLiteral("$defs"), definitions}});
}

TEST(QuantCashConfig, BookChecksSignsBehindTheSchema)
{
    const QuantSchemaValidator permissive = permissiveValidator();
    // Calls checkedConfig directly rather than create, so no book is built and the permissive
    // schema is the one in force.
    auto check = [&](const JsonObject &c) {
        return outcome([&] { QuantCashConfig::checkedConfig(c, permissive); });
    };
    EXPECT_EQ(check(withInstrument(config(), QStringLiteral("quantity_step"), "0")),
              "violation: Steps must be positive");
    // The fixture's own schema would stop a negative decimal earlier with "Invalid string", as the
    // "negative fee" case above shows. Only with the permissive one does the message name the
    // field.
    EXPECT_EQ(check(with(config(), QStringLiteral("minimum_fee"), "-1")), "INVALID_ARGUMENT: Negative minimum_fee");
    EXPECT_EQ(check(with(config(), QStringLiteral("initial_cash"), "-1")), "INVALID_ARGUMENT: Negative initial_cash");
}

TEST(QuantCashConfig, CreateWritesTheInitialState)
{
    // The trailing zeros matter: they let the checks below tell the cash in the state, normalised
    // to "100000", from the config's text, which is kept as it was given.
    const QuantCashBook book =
        QuantCashBook::create(with(config(QStringLiteral("tavrin.quant.cash-protection/1")),
                                   QStringLiteral("initial_cash"), "100000.00"),
                              validator());
    // Joining the keys makes their order part of the check, not just their presence. A new,
    // dropped or moved state key fails here.
    EXPECT_EQ(book.state().keys().join(u',').toStdString(),
              "format,config,revision,cash,quantity,cost,realized_pnl,groups,orders,fills,bar_index,last_bar,closed,"
              "finish_reason");
    EXPECT_EQ(text(book.state(), "cash"), "100000");
    EXPECT_EQ(text(book.state(), "format"), "tavrin.quant.cash-protection/1");
    EXPECT_EQ(text(book.state().value(QStringLiteral("config")).asObject(), "initial_cash"), "100000.00");
    const JsonObject valuation = book.valuation();
    // No bar has been seen yet, so the mark price is null rather than zero, market value is 0 and
    // equity equals the cash.
    EXPECT_EQ(Json::compact(valuation).toStdString(),
              R"({"account":{"cash":"100000","reserved_cash":"0","available_cash":"100000","position_quantity":"0",)"
              R"("position_cost":"0","realized_pnl":"0"},"position":{"instrument_id":"BTCUSDT","quantity":"0",)"
              R"("available_quantity":"0","reserved_quantity":"0","cost":"0"},"mark_price":null,)"
              R"("market_value":"0","equity":"100000","unrealized_pnl":"0"})");
    // The format is filled in even though the config names no model. The groups key belongs to the
    // protection state above and is absent from the market state.
    EXPECT_EQ(text(QuantCashBook::create(config(), validator()).state(), "format"), "tavrin.quant.cash-market/1");
    EXPECT_FALSE(QuantCashBook::create(config(), validator()).state().contains(QStringLiteral("groups")));
}

TEST(QuantCashConfig, FeeAndPriceRulesAtTheirBoundaries)
{
    JsonObject c = with(config(), QStringLiteral("minimum_fee"), "0.5");
    c = with(c, QStringLiteral("slippage_bps"), "5");
    // The rules are built from what checkedConfig returns, so the minimum fee of 0.5 and the
    // slippage of 5 bps have passed the same checks as a book's config.
    const QuantCashConfig rules(QuantCashConfig::checkedConfig(c, validator()));
    auto fee = [&](const char *gross, bool buy) {
        return rules.fee(QuantDecimal::parse(QString::fromLatin1(gross)), buy).toString().toStdString();
    };
    // The fee is gross times 0.001, rounded half up to the 0.01 money step and never less than the
    // minimum.
    EXPECT_EQ(fee("499.99", true), "0.5");  // 0.49999 below the minimum fee
    EXPECT_EQ(fee("500", true), "0.5");     // equal: the minimum fee
    EXPECT_EQ(fee("505", true), "0.51");    // 0.505: a tie goes up
    EXPECT_EQ(fee("504.99", true), "0.5");  // 0.50499 rounds down
    EXPECT_EQ(fee("1000.5", false), "1");   // 1.0005
    auto price = [&](const char *reference, bool buy) {
        return rules.price(QuantDecimal::parse(QString::fromLatin1(reference)), buy).toString().toStdString();
    };
    // Slippage and rounding both go against the trader: a buy is multiplied by 1.0005 and rounded
    // up to the tick, a sell by 0.9995 and rounded down.
    EXPECT_EQ(price("100", true), "100.05");
    EXPECT_EQ(price("100", false), "99.95");
    EXPECT_EQ(price("100.01", true), "100.07"); // 100.060005 up
    EXPECT_EQ(price("100.01", false), "99.95"); // 99.959995 down
    // A limit price takes no slippage, only the move to the tick; with 5 bps the buy would give
    // 99.06. Rounding to the nearest tick would give 99 and 99.01 instead.
    EXPECT_EQ(rules.limitPrice(QuantDecimal::parse(u"99.001"), true).toString().toStdString(), "99.01");
    EXPECT_EQ(rules.limitPrice(QuantDecimal::parse(u"99.009"), false).toString().toStdString(), "99");
    // Gross and fee are combined before rounding, added for a buy and subtracted for a sell.
    // Rounding each part first would turn the buy into 10.00 + 0.00 and lose a cent.
    EXPECT_EQ(rules.amount(QuantDecimal::parse(u"10.004"), QuantDecimal::parse(u"0.001"), true).toString().toStdString(),
              "10.01"); // 10.005 half up
    EXPECT_EQ(rules.amount(QuantDecimal::parse(u"10.004"), QuantDecimal::parse(u"0.001"), false).toString().toStdString(),
              "10"); // 10.003
}

} // namespace
} // namespace tavrin
