/*
 * Turns the text values in a strategy's context into checked account numbers, using a default
 * where a key is empty and throwing at the first value out of range. Decimal amounts and their
 * limits share one scaled integer form, so they compare directly. Keys are checked in a fixed
 * order, so with several bad values the earliest check decides which one is reported.
 */
#include "quant_engine/strategy/backtest_settings.h"

#include "quant_engine/arithmetic/fixed_decimal.h"
#include "quant_engine/engine_failure.h"
#include "quant_engine/strategy/node_value.h"

namespace tavrin {

namespace {

using namespace Qt::StringLiterals;

} // namespace

BacktestSettings BacktestSettings::read(const StrategyModel &model, const QString &requestPath)
{
    const QString contextPath = requestPath + u".strategy.context."_s;
    const auto fail = [&](const QString &key) { throw EngineFailure(u"invalid_value"_s, contextPath + key); };
    // The fallback stands in for empty text only; text that fails to parse is refused, not
    // defaulted.
    const auto decimal = [&](const QString &key, const QString &fallback, mpz_class &out) {
        const QString &text = model.context(key);
        if (!FixedDecimal::parse(text.isEmpty() ? fallback : text, out))
            fail(key);
    };
    BacktestSettings settings;
    decimal(u"initialCash"_s, u"100000"_s, settings.initialCash);
    if (settings.initialCash <= 0)
        fail(u"initialCash"_s);
    decimal(u"feeBps"_s, u"0"_s, settings.feeBps);
    if (settings.feeBps < 0 || settings.feeBps > Scaled::integer(10000))
        fail(u"feeBps"_s);
    decimal(u"slippageBps"_s, u"0"_s, settings.slippageBps);
    // The upper limit is exclusive, unlike the fee's: 10000 basis points would be the whole price.
    if (settings.slippageBps < 0 || settings.slippageBps >= Scaled::integer(10000))
        fail(u"slippageBps"_s);
    const QString &model_ = model.context(u"capitalModel"_s);
    if (!model_.isEmpty() && model_ != u"cash" && model_ != u"linear_margin")
        fail(u"capitalModel"_s);
    settings.linearMargin = model_ == u"linear_margin";
    settings.leverage = Scaled::integer(1);
    // The cash model ignores the leverage text and keeps 1.
    if (settings.linearMargin) {
        bool ok = false;
        const int leverage = model.context(u"leverage"_s).toInt(&ok);
        // Writing the number back admits one spelling per value: "5" passes, "05" and "+5" are
        // refused.
        if (!ok || leverage < 1 || leverage > 1000 || QString::number(leverage) != model.context(u"leverage"_s))
            fail(u"leverage"_s);
        settings.leverage = Scaled::integer(leverage);
    }
    decimal(u"entryPercent"_s, u"10"_s, settings.entryPercent);
    if (settings.entryPercent <= 0 || settings.entryPercent > Scaled::integer(100))
        fail(u"entryPercent"_s);
    const QString &mode = model.context(u"positionMode"_s);
    if (!mode.isEmpty() && mode != u"net" && mode != u"hedge")
        fail(u"positionMode"_s);
    settings.hedge = mode == u"hedge";
    const QString &warmup = model.context(u"warmupBars"_s);
    if (!warmup.isEmpty()) {
        bool ok = false;
        settings.warmupBars = warmup.toLongLong(&ok);
        if (!ok || settings.warmupBars < 0 || QString::number(settings.warmupBars) != warmup)
            fail(u"warmupBars"_s);
    }
    return settings;
}

} // namespace tavrin
