/*
 * Reads figures out of a result record and turns them into display text. The keyed and
 * closed-profit texts all pass through money or ratio, which answer "--" for a missing figure and
 * otherwise rely on decimal for rounding and sign. Values stay exact decimals from the parsed text
 * to the printed one, with no floating point between. The closed profit is the one figure that may
 * have to be derived, by running the fills through a tracker, and it is cached.
 */
#include "app/quant/presentation/replay/quant_replay_result_view.h"

#include "app/quant/backtest/quant_rounding.h"
#include "app/quant/presentation/replay/quant_closed_pnl.h"
#include "app/quant/presentation/replay/replay_json_text.h"
#include "app/utils/errors/exceptions.h"

namespace tavrin {

using namespace Qt::StringLiterals;

namespace {

// The index must be 0 to 9, as nothing checks it here; decimal asks for 2 to 8.
const QuantDecimal &stepOf(int decimals)
{
    static const QuantDecimal steps[] = {
        QuantDecimal::one,           QuantDecimal::parse(u"0.1"),       QuantDecimal::parse(u"0.01"),
        QuantDecimal::parse(u"0.001"), QuantDecimal::parse(u"0.0001"),   QuantDecimal::parse(u"0.00001"),
        QuantDecimal::parse(u"0.000001"), QuantDecimal::parse(u"0.0000001"), QuantDecimal::parse(u"0.00000001"),
        QuantDecimal::parse(u"0.000000001"),
    };
    return steps[decimals];
}

} // namespace

QString QuantReplayResultView::currency() const
{
    std::optional<QString> currency = quoteCurrency();
    if (!currency)
        throw StateError(u"result record has no quote currency"_s);
    return *std::move(currency);
}

std::optional<QString> QuantReplayResultView::quoteCurrency() const
{
    const JsonValue currency = data_.value(u"state")
                                   .toObject()
                                   .value(u"config")
                                   .toObject()
                                   .value(u"instrument")
                                   .toObject()
                                   .value(u"quote_currency");
    if (!currency.isString())
        return std::nullopt;
    return currency.asString();
}

std::optional<QString> QuantReplayResultView::metricText(QStringView key) const
{
    const JsonValue value = performance().value(key);
    if (value.isNull())
        return std::nullopt;
    return replayJsonText(value);
}

std::optional<QuantDecimal> QuantReplayResultView::pnl() const
{
    const std::optional<QString> text = metricText(u"total_pnl");
    return text ? std::optional<QuantDecimal>(QuantDecimal::parse(*text)) : std::nullopt;
}

std::optional<QuantDecimal> QuantReplayResultView::closedPnl() const
{
    // The outer optional tells whether the work was done, the inner one whether there was a
    // figure, so "nothing" is cached too. A throw below leaves the cache empty and the next call
    // tries again.
    if (closedPnl_)
        return *closedPnl_;
    std::optional<QuantDecimal> value;
    const JsonValue closed = performance().value(u"closed_pnl");
    const JsonValue fills = data_.value(u"state").toObject().value(u"fills");
    if (closed.isString()) {
        value = QuantDecimal::parse(closed.asString());
    } else if (fills.isArray()) {
        QuantClosedPnl tracker;
        for (const JsonValue &fill : fills.asArray()) {
            if (!fill.isObject())
                throw StateError(u"result fill must be a map"_s);
            // The fills are fed in record order, since the tracker carries its state from one fill
            // to the next.
            tracker.record(fill.asObject());
        }
        value = tracker.value();
    }
    closedPnl_ = value;
    return value;
}

QString QuantReplayResultView::closedAmount() const
{
    const std::optional<QuantDecimal> closed = closedPnl();
    return money(closed ? std::optional<QString>(closed->toString()) : std::nullopt, currency(), true);
}

QString QuantReplayResultView::amount(QStringView key, bool isSigned) const
{
    return money(metricText(key), currency(), isSigned);
}

QString QuantReplayResultView::percent(QStringView key, bool isSigned) const
{
    return ratio(metricText(key), isSigned);
}

QString QuantReplayResultView::decimal(const QString &text, bool isSigned)
{
    const QuantDecimal value = QuantDecimal::parse(text);
    const QuantDecimal magnitude = value < QuantDecimal::zero ? -value : value;
    const QString sign = value < QuantDecimal::zero ? u"-"_s : (isSigned && value > QuantDecimal::zero ? u"+"_s : QString());
    int decimals = 2;
    QuantDecimal rounded = magnitude.align(stepOf(decimals), QuantRounding::halfEven);
    // Adds decimals until a digit survives: 0.00123 rounds to zero at 2 decimals and to 0.001 at
    // 3. Zero itself skips the loop and prints as 0.00.
    while (rounded == QuantDecimal::zero && magnitude != QuantDecimal::zero && decimals < 8) {
        ++decimals;
        rounded = magnitude.align(stepOf(decimals), QuantRounding::halfEven);
    }
    // The sign goes in front of the mark, so -0.000000004 reads "-<0.00000001".
    if (magnitude != QuantDecimal::zero && rounded == QuantDecimal::zero)
        return sign + u"<0.00000001"_s;
    // A small value shows one digit beyond its first significant one.
    if (decimals >= 3 && decimals <= 7) {
        // Rounds again from the full magnitude, not from the rounded value: 0.00123 becomes
        // 0.0012. A value first seen at 8 decimals gets no further digit.
        ++decimals;
        rounded = magnitude.align(stepOf(decimals), QuantRounding::halfEven);
    }
    const QString plain = rounded.toString();
    const qsizetype point = plain.indexOf(u'.');
    QString fraction = point < 0 ? QString() : plain.mid(point + 1);
    fraction = fraction.leftJustified(decimals, u'0');
    // Zeros are dropped only beyond the second decimal: 0.005 is padded to 0.0050 and ends as
    // 0.005, while 50 stays 50.00.
    while (fraction.size() > 2 && fraction.endsWith(u'0'))
        fraction.chop(1);
    return sign + (point < 0 ? plain : plain.left(point)) + u'.' + fraction;
}

QString QuantReplayResultView::money(const std::optional<QString> &text, const QString &currency, bool isSigned)
{
    if (!text)
        return u"--"_s;
    return (decimal(*text, isSigned) + u' ' + currency).trimmed();
}

QString QuantReplayResultView::ratio(const std::optional<QString> &text, bool isSigned)
{
    if (!text)
        return u"--"_s;
    // Scales before rounding, so 0.12345 is rounded as 12.345 and keeps the digits a percentage
    // shows.
    return decimal((QuantDecimal::parse(*text) * QuantDecimal::parse(u"100")).toString(), isSigned) + u'%';
}

} // namespace tavrin
