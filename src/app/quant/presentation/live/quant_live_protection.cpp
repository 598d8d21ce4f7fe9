/*
 * Turns stop loss and take profit rules into price levels for a position and fits them to what the
 * product accepts. level works out one price from its mode, prices checks both against the entry,
 * and brokerPrices aligns them to the price step and checks them again. Rules come from settings
 * JSON or from a stored record. A rule that cannot be met throws instead of being dropped, so a
 * caller does not mistake a failed level for one that was not asked for.
 */
#include "app/quant/presentation/live/quant_live_protection.h"

#include "app/quant/presentation/live/quant_live_settings.h"
#include "app/utils/errors/exceptions.h"

#include <gmpxx.h>

namespace tavrin {

namespace {

const QString kStopLossKind = QStringLiteral("stopLoss");
const QString kTakeProfitKind = QStringLiteral("takeProfit");

// The exponent is a decimal scale and must not be negative, since the cast would turn -1 into a
// huge power.
mpz_class powerOfTen(qint64 exponent)
{
    mpz_class power;
    mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(exponent));
    return power;
}

// value / step as an exact fraction.
mpq_class steps(const Decimal &value, const Decimal &step)
{
    // Each scale is multiplied into the other side, so nothing is rounded: 1.25 / 0.5 gives (125 *
    // 10) / (5 * 100) = 1250/500, reduced to 5/2. The step must not be zero.
    mpq_class q(value.unscaled() * powerOfTen(step.scale()), step.unscaled() * powerOfTen(value.scale()));
    // Callers take a denominator of 1 to mean a whole number of steps, which holds only in lowest
    // terms.
    q.canonicalize();
    return q;
}

// With step 0.2, a q of 492.5 becomes 493 steps or 98.6 when up is set, and 492 steps or 98.4 when
// it is not.
Decimal wholeTimes(const mpq_class &q, bool up, const Decimal &step)
{
    mpz_class whole;
    if (up)
        mpz_cdiv_q(whole.get_mpz_t(), q.get_num_mpz_t(), q.get_den_mpz_t());
    else
        mpz_fdiv_q(whole.get_mpz_t(), q.get_num_mpz_t(), q.get_den_mpz_t());
    return Decimal::fromScaled(whole, 0) * step;
}

// A mode as the settings write it: absent or null counts as "none".
QString modeOf(const JsonObject &rules, const QString &kind)
{
    const QString key = kind + QStringLiteral("Mode");
    return rules.value(key).isNull() ? QStringLiteral("none") : QuantLiveSettings::text(rules, key);
}

} // namespace

QuantLiveProtection::QuantLiveProtection(const JsonObject &rules, const JsonObject &inputs)
    : atr_(QuantLiveSettings::optionalDecimal(inputs, QStringLiteral("atr")))
{
    // With mode none the value is not read, so whatever the settings hold beside it cannot cause a
    // failure.
    for (auto [rule, kind] : {std::pair{&stopLoss_, kStopLossKind}, std::pair{&takeProfit_, kTakeProfitKind}}) {
        rule->mode = modeOf(rules, kind);
        if (rule->mode != u"none")
            rule->value = QuantLiveSettings::decimal(rules, kind + QStringLiteral("Value"));
    }
}

QuantLiveProtection::QuantLiveProtection(const QuantLiveProtectionRules &rules)
{
    for (auto [rule, stored] :
         {std::pair{&stopLoss_, rules.stopLoss()}, std::pair{&takeProfit_, rules.takeProfit()}}) {
        rule->mode = quantLiveProtectionModeText(stored.mode);
        if (stored.mode != QuantLiveProtectionMode::none)
            rule->value = stored.value;
    }
}

std::optional<Decimal> QuantLiveProtection::level(const Rule &rule, const Decimal &entry, bool above) const
{
    const QString &how = rule.mode;
    if (how == u"none")
        return std::nullopt;
    // A rule without a value counts as zero and is refused by the next check.
    const Decimal value = rule.value.value_or(Decimal());
    if (value.sign() <= 0)
        throw StateError(QStringLiteral("止损止盈值须大于零"));
    if (how == u"price")
        return value;
    Decimal distance;
    // An entry of 100 with a value of 1.5 gives a distance of 1.5, so the level is 98.5 or 101.5.
    if (how == u"percent")
        distance = QuantLiveSettings::quotient(entry * value, Decimal::fromInt64(100));
    else if (how == u"atr" && atr_ && atr_->sign() > 0)
        distance = *atr_ * value;
    else
        throw StateError(QStringLiteral("保护模式无效或 ATR 输入缺失"));
    return above ? entry + distance : entry - distance;
}

QuantLiveLevels QuantLiveProtection::prices(const Decimal &entry, qint64 side) const
{
    if (entry.sign() <= 0 || (side != 0 && side != 1))
        throw StateError(QStringLiteral("持仓均价或方向无效，无法计算保护价格"));
    const bool longSide = side == 1;
    QuantLiveLevels levels{level(stopLoss_, entry, !longSide), level(takeProfit_, entry, longSide)};
    // Needed although level picks the direction: a level in price mode is returned as entered and
    // may lie on the wrong side, and a 100 percent stop on a long comes out at zero.
    if (levels.stop && (levels.stop->sign() <= 0 || (longSide ? *levels.stop >= entry : *levels.stop <= entry)))
        throw StateError(QStringLiteral("止损价格须位于持仓亏损方向"));
    if (levels.take && (levels.take->sign() <= 0 || (longSide ? *levels.take <= entry : *levels.take >= entry)))
        throw StateError(QStringLiteral("止盈价格须位于持仓盈利方向"));
    return levels;
}

QuantLiveLevels QuantLiveProtection::brokerPrices(const Decimal &entry, qint64 side,
                                                  const std::optional<Decimal> &maxPrice,
                                                  const std::optional<Decimal> &minPrice,
                                                  const std::optional<qint64> &pricePrecision,
                                                  const std::optional<Decimal> &tickSize) const
{
    const QuantLiveLevels raw = prices(entry, side);
    // With both modes none, a product lacking precision and tick size is no error.
    if (!raw.any())
        return raw;
    if (pricePrecision && *pricePrecision < 0)
        throw StateError(QStringLiteral("产品价格精度无效，未提交止损止盈"));
    if (tickSize && tickSize->sign() <= 0)
        throw StateError(QStringLiteral("产品最小价格变动无效，未提交止损止盈"));
    if (!pricePrecision && !tickSize)
        throw StateError(QStringLiteral("产品价格精度及最小价格变动缺失，未提交止损止盈"));
    // Precision 2 gives a unit of 0.01, which is also the step when there is no tick size. The 1
    // is a filler: without a precision the tick size is present and the unit goes unused.
    const Decimal unit = pricePrecision ? Decimal::fromScaled(1, *pricePrecision) : Decimal::fromInt64(1);
    const Decimal step = tickSize.value_or(unit);
    // At precision 1 a tick of 0.5 is 5 units and passes, while 0.05 is half a unit and is
    // refused.
    if (pricePrecision && steps(step, unit).get_den() != 1)
        throw StateError(QStringLiteral("产品最小价格变动与价格精度不一致"));
    const bool longSide = side == 1;
    const auto align = [&](const std::optional<Decimal> &level, const Rule &rule,
                           bool belowEntry) -> std::optional<Decimal> {
        if (!level)
            return std::nullopt;
        const mpq_class q = steps(*level, step);
        // A price entered directly is refused when it is off the step, not moved; only calculated
        // levels are rounded.
        if (rule.mode == u"price" && q.get_den() != 1)
            throw StateError(QStringLiteral("输入的止损止盈价格不符合产品最小价格变动，未提交订单"));
        // Both levels round up for a long and down for a short, so the stop moves towards the
        // entry and the take away from it. At step 0.2, a long's 98.5 and 101.5 become 98.6 and
        // 101.6; a short's take at 98.5 and stop at 101.5 become 98.4 and 101.4.
        const Decimal aligned = wholeTimes(q, longSide, step);
        const bool sideKept = belowEntry ? aligned < entry : aligned > entry;
        // Rounding can carry a stop onto the entry, so the side is checked again: for a long at
        // 100 with step 0.5, a stop of 99.8 becomes 100 and is refused.
        if (aligned.sign() <= 0 || (minPrice && aligned < *minPrice) || (maxPrice && aligned > *maxPrice) || !sideKept)
            throw StateError(QStringLiteral("止损止盈按产品最小价格变动对齐后无效，未提交订单"));
        return aligned;
    };
    return {align(raw.stop, stopLoss_, longSide), align(raw.take, takeProfit_, !longSide)};
}

// Writes mode and value for both kinds even when the settings lack them, with a missing mode
// stored as "none". Nothing is checked here; values are copied as they stand.
JsonObject QuantLiveProtection::rulesRecord(const JsonObject &settings)
{
    JsonObject record;
    for (const QString &kind : {kStopLossKind, kTakeProfitKind}) {
        const QString modeKey = kind + QStringLiteral("Mode");
        const JsonValue mode = settings.value(modeKey);
        record.append(modeKey, mode.isNull() ? JsonValue(QStringLiteral("none")) : mode);
        record.append(kind + QStringLiteral("Value"), settings.value(kind + QStringLiteral("Value")));
    }
    return record;
}

// Looks at the modes alone, so a value left beside a mode of none does not count as protection.
bool QuantLiveProtection::unprotected(const JsonObject &rules)
{
    return modeOf(rules, kStopLossKind) == u"none" && modeOf(rules, kTakeProfitKind) == u"none";
}

QuantLiveLevels quantLiveBrokerLevels(const QuantLiveProtection &protection, const Decimal &entry, qint64 side,
                                      const TickerDetailDTO &detail)
{
    return protection.brokerPrices(entry, side, detail.maxPrice, detail.minPrice, detail.pricePrecision,
                                   detail.tickSize);
}

QuantLiveLevels quantLiveBrokerLevels(const JsonObject &settings, const JsonObject &inputs, const Decimal &entry,
                                      qint64 side, const TickerDetailDTO &detail)
{
    return quantLiveBrokerLevels(QuantLiveProtection(settings, inputs), entry, side, detail);
}

// A level that is not set matches whatever the position carries, even a price the rules did not
// ask for. A level that is set needs an equal price on the position, and a missing one is a
// mismatch.
bool quantLiveProtectionMatches(const OrderItemDTO &position, const QuantLiveLevels &levels)
{
    const auto same = [](const std::optional<Decimal> &level, const std::optional<Price> &broker) {
        return !level || (broker && broker->decimal() == *level);
    };
    return same(levels.stop, position.stopLose) && same(levels.take, position.stopProfit);
}

} // namespace tavrin
