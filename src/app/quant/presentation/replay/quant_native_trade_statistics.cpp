/*
 * Sorts each fill into opening or closing by its side and position side, then adds to or releases
 * from the average-cost basis of that symbol and direction. Fill counters advance before the
 * validity check, the basis and win counters after it. metrics() builds its object on demand and
 * keeps it until the next record().
 */
#include "app/quant/presentation/replay/quant_native_trade_statistics.h"

#include "app/utils/errors/exceptions.h"

namespace tavrin {

using namespace Qt::StringLiterals;

namespace {

// An explicit null counts as absent and falls through to the second name. The result refers either
// into the fill or to scratch, so both must outlive it.
const JsonValue &either(const JsonObject &fill, QStringView first, QStringView second, JsonValue &scratch)
{
    if (const JsonValue *value = fill.find(first); value && !value->isNull())
        return *value;
    scratch = fill.value(second);
    return scratch;
}

std::optional<QuantDecimal> decimal(const JsonValue &value)
{
    if (!value.isString())
        return std::nullopt;
    try {
        return QuantDecimal::parse(value.asString());
    } catch (const FormatException &) {
        return std::nullopt;
    }
}

} // namespace

void QuantNativeTradeStatistics::record(const JsonObject &fill)
{
    // Dropped before any early return, since even an invalid fill changes the counts.
    metrics_.reset();
    ++fillsCounted_;
    JsonValue scratch;
    const JsonValue &sideValue = either(fill, u"trade_side", u"side", scratch);
    const QString side = sideValue.toString();
    if (side == u"sell")
        ++sellFillsCounted_;
    if (!valid_)
        return;
    // A null position side means a long position.
    const JsonValue position = fill.value(u"position_side");
    const QString positionSide = position.isNull() ? u"long"_s : position.toString();
    // A scratch of its own, because sideValue may still refer to the first one.
    JsonValue grossScratch;
    const std::optional<QuantDecimal> quantity = decimal(fill.value(u"quantity"));
    const std::optional<QuantDecimal> fee = decimal(fill.value(u"fee"));
    const std::optional<QuantDecimal> gross = decimal(either(fill, u"settled_gross", u"gross", grossScratch));
    if (!sideValue.isString() || (side != u"buy" && side != u"sell") || (positionSide != u"long" && positionSide != u"short")
        || !quantity || !fee || !gross || *quantity <= QuantDecimal::zero || *gross < QuantDecimal::zero) {
        valid_ = false;
        return;
    }
    const JsonValue symbol = fill.value(u"symbol");
    // The first fill of a pair creates an empty basis; a symbol that is not a string shares the
    // empty key.
    Basis &basis = bases_[{symbol.isString() ? symbol.asString() : QString(), positionSide}];
    const bool isLong = positionSide == u"long";
    // A long opens with a buy and its fee raises the cost; a short opens with a sell and its fee
    // lowers the proceeds kept as the basis.
    if (side == (isLong ? u"buy" : u"sell")) {
        basis.quantity = basis.quantity + *quantity;
        basis.cost = basis.cost + (isLong ? *gross + *fee : *gross - *fee);
        return;
    }
    if (basis.quantity < *quantity) {
        valid_ = false;
        return;
    }
    // Closing the whole position takes the exact basis, so no division rounding is left in it.
    const QuantDecimal released = *quantity == basis.quantity ? basis.cost : basis.cost * *quantity / basis.quantity;
    // A short of 2 sold for 200 with fee 2 has basis 198; buying back 1 for 90 with fee 1 releases
    // 99 and makes 8, a win. A result of exactly zero is a trade but no win.
    const QuantDecimal result = isLong ? *gross - *fee - released : released - *gross - *fee;
    ++closedTradeTotal_;
    if (result > QuantDecimal::zero)
        ++wins_;
    basis.quantity = basis.quantity - *quantity;
    basis.cost = basis.cost - released;
}

JsonObject QuantNativeTradeStatistics::metrics() const
{
    if (metrics_)
        return *metrics_;
    // Stays null when the statistics are invalid or nothing has closed, which also avoids dividing
    // by zero.
    JsonValue ratio;
    if (valid_ && closedTradeTotal_ > 0)
        ratio = (QuantDecimal::parse(QString::number(wins_)) / QuantDecimal::parse(QString::number(closedTradeTotal_))).toString();
    metrics_ = JsonObject{{u"fill_count"_s, fillsCounted_}, {u"sell_fill_count"_s, sellFillsCounted_}, {u"win_ratio"_s, ratio}};
    return *metrics_;
}

} // namespace tavrin
