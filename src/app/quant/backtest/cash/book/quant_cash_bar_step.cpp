/*
 * Moves a draft of the cash book forward by one bar and tries its live orders against that bar's
 * prices. A bar comes as a map, which is checked against the contract, or as a typed bar; both
 * ways run checkOrder, then advanceBar, then step. The open phase tries orders at the open, and
 * the intrabar phase tries what is left at limit, stop or take prices. Each try goes through
 * attempt, which works on the draft and appends an entry to steps_, so the order of the tries
 * decides which cash and position a later order meets.
 */
#include "app/quant/backtest/cash/book/quant_cash_bar_step.h"

#include "app/quant/backtest/cash/book/quant_book_failure.h"
#include "app/quant/backtest/cash/book/quant_cash_config.h"
#include "app/quant/backtest/cash/book/quant_cash_draft.h"
#include "app/quant/backtest/cash/book/quant_cash_json.h"
#include "app/quant/backtest/cash/book/quant_cash_keys.h"
#include "app/quant/backtest/cash/book/quant_cash_order_record.h"
#include "app/quant/backtest/cash/book/quant_cash_orders.h"
#include "app/quant/backtest/cash/book/quant_cash_state_fields.h"
#include "app/quant/backtest/cash/book/quant_cash_written_bar.h"
#include "app/quant/backtest/cash/protection/quant_cash_protection.h"
#include "app/quant/contracts/quant_timestamp.h"
#include "app/quant/contracts/schema_validator.h"

namespace tavrin {

namespace {

using K = QuantCashKeys;
using W = QuantCashWords;
using J = QuantCashJson;
using Kind = QuantCashOrder::Kind;
using Leg = QuantCashOrder::Leg;

[[noreturn]] void outOfOrder()
{
    QuantBookFailure::raise("INVALID_ARGUMENT", "Bound bar/time/warmup order");
}

// The keys of a bar, in the order bars hold them.
const QString *const kBarKeys[] = {&K::instrumentId, &K::timeframe, &K::openTime, &K::closeTime, &K::open,
                                   &K::high,         &K::low,       &K::close,    &K::isWarmup};

} // namespace

// The values point into bar's own members, so bar must stay alive and unchanged for as long as
// these fields are used.
QuantCashBarStep::BarFields::BarFields(const JsonObject &bar, std::optional<QuantBarContract::Reading> read)
    : reading(read)
{
    static_assert(std::size(kBarKeys) == count);
    if (!reading) {
        quantCashFindMembers(bar, kBarKeys, count, values.data());
        return;
    }
    // With a reading, members are taken by position without comparing keys. This relies on a
    // reading being given only for a map whose members stand in kBarKeys order.
    const JsonMember *member = bar.begin();
    for (int field = 0; field < count; ++field)
        values[std::size_t(field)] = &member[field].value;
}

bool QuantCashBarStep::BarFields::warmup() const
{
    return values[isWarmup] && values[isWarmup]->toBool();
}

QuantDecimal QuantCashBarStep::BarFields::price(Field field) const
{
    if (!reading)
        return J::d(values[field]);
    // Any field other than open, high and low ends at close, so only price fields may be passed.
    const QuantBarContract::Reading::Price &read = field == open   ? reading->open
                                                   : field == high ? reading->high
                                                   : field == low  ? reading->low
                                                                   : reading->close;
    // The digits are a whole number and fraction counts those after the point: 10050 with 2 is
    // 100.50.
    return QuantDecimal::fromScaled(read.digits, read.fraction);
}

QuantCashBarStep::BarFields QuantCashBarStep::check(const JsonValue &value) const
{
    // Checked before its members are read: a value that is no map fails
    // the contract.
    const std::optional<QuantBarContract::Reading> reading =
        draft_.validator().validateBar(value, draft_.lastCloseTime());
    const BarFields bar(value.asObject(), reading);
    const QString &openText = J::text(bar.values[BarFields::openTime]);
    checkOrder(J::text(bar.values[BarFields::instrumentId]), J::text(bar.values[BarFields::timeframe]), openText,
               bar.reading ? bar.reading->openTime : QuantTimestamp::instant(openText), bar.warmup());
    return bar;
}

// Throws unless the bar may follow the last one. It must be of the configured instrument and
// timeframe, and open at or after the last close: after a close at 10:05 an open at 10:05 or 10:20
// passes, one at 10:04 does not.
void QuantCashBarStep::checkOrder(const QString &instrumentId, const QString &timeframe, const QString &openText,
                                  std::optional<qint64> open, bool warmup) const
{
    if (!quantCashSameText(instrumentId, draft_.config().instrumentId)
        || !quantCashSameText(timeframe, draft_.config().timeframe))
        outOfOrder();
    // The first bar has nothing to follow, so its time and warmup flag are not compared with
    // anything.
    if (!draft_.hasLastBar())
        return;
    // The last bar's close time as its check read it, else read here.
    // Back-to-back bars open at the very text the last one closed at: the
    // same text names the same instant (or none), so it is read once.
    std::optional<qint64> lastClose;
    if (const QuantBarContract::KnownTime *known = draft_.lastCloseTime()) {
        lastClose = known->instant;
    } else {
        const QString &lastCloseText = J::text(draft_.lastBar().asObject(), K::closeTime);
        lastClose = openText == lastCloseText ? open : QuantTimestamp::instant(lastCloseText);
    }
    if (!open || !lastClose || *open < *lastClose)
        outOfOrder();
    // Warmup bars can only lead the run: once a bar without the flag is in, a warmup bar is
    // refused.
    if (warmup && !draft_.lastBarWarmup())
        outOfOrder();
}

void QuantCashBarStep::apply(const JsonValue &value)
{
    // Comes before any change to the bar in the draft, so a bar out of order throws before
    // advanceBar and before an order is tried.
    const BarFields fields = check(value);
    draft_.setValidatedBar(value.asObject());
    std::optional<QuantBarContract::KnownTime> closeTime;
    // Without a reading closeTime stays empty, and the close time has to be read from the stored
    // bar's text when the next bar is checked.
    if (fields.reading)
        closeTime = QuantBarContract::KnownTime{J::text(fields.values[BarFields::closeTime]), fields.reading->closeTime};
    draft_.advanceBar(value.asObject(), *fields.values[BarFields::close], fields.price(BarFields::close),
                      std::move(closeTime));
    step({.map = &value.asObject(), .fields = &fields, .typed = nullptr});
}

void QuantCashBarStep::apply(const std::shared_ptr<const QuantCashWrittenBar> &written)
{
    const QuantCashBar &bar = written->bar();
    // No open text: a last close time that no check read is read from its
    // own text.
    checkOrder(bar.instrumentId, bar.timeframe, QString(), bar.openTime, bar.warmup);
    draft_.advanceBar(written);
    step({.map = nullptr, .fields = nullptr, .typed = &written});
}

// Exactly one of fields and typed is set by the two apply methods; fields is tested first, and
// typed is used without a null test.
QuantDecimal QuantCashBarStep::Passed::price(BarFields::Field field) const
{
    if (fields)
        return fields->price(field);
    const QuantCashBar &bar = (*typed)->bar();
    return field == BarFields::open   ? bar.open
           : field == BarFields::high ? bar.high
           : field == BarFields::low  ? bar.low
                                      : bar.close;
}

void QuantCashBarStep::step(const Passed &bar)
{
    openPhase(bar);
    if (!draft_.config().marketOnly())
        intrabarPhase(bar);
}

// Passes run in a fixed order: market orders, stop legs, then limits and take legs. A market entry
// filled in the first pass can thus have its new stop leg tried at the same open.
void QuantCashBarStep::openPhase(const Passed &bar)
{
    const QuantDecimal open = bar.price(BarFields::open);
    const QuantCashProtection protection(draft_);

    // The orders live at the start of each pass, by position (an attempt
    // may append the legs of a group, which the next pass visits); a
    // record is read before its attempt, which may move the records.
    for (qsizetype k = 0, live = draft_.liveOrderCount(); k < live; ++k) {
        const QuantCashOrder &order = draft_.liveOrderAt(k);
        if (order.accepted && order.kind == Kind::market && order.leg == Leg::none)
            attempt(order.index, open, false, W::openPhase);
    }
    if (draft_.config().protection()) {
        for (qsizetype k = 0, live = draft_.liveOrderCount(); k < live; ++k) {
            const QuantCashOrder &order = draft_.liveOrderAt(k);
            const QuantCashGroupRecord *group = protection.liveLeg(order, Leg::stop);
            // A stop already passed at the open is tried at the open, not at its own price: with a
            // stop of 95 and an open of 93 the price is 93.
            if (group && group->stopPrice() >= open)
                attempt(order.index, open, false, W::openPhase);
        }
    }
    if (draft_.config().marketOnly())
        return;
    for (qsizetype k = 0, live = draft_.liveOrderCount(); k < live; ++k) {
        const QuantCashOrder &order = draft_.liveOrderAt(k);
        const bool limitOrder = order.accepted && order.kind == Kind::limit && order.leg == Leg::none;
        if (!limitOrder && !protection.liveLeg(order, Leg::take))
            continue;
        const QuantDecimal limit = order.limitPrice();
        // The open is at the limit or better, so it is the price tried: a buy limit of 100 with an
        // open of 98 is tried at 98, a sell limit of 100 with an open of 103 at 103.
        if (order.buy ? open <= limit : open >= limit)
            attempt(order.index, open, true, W::openPhase);
    }
}

// Tells whether the stop leg of this leg's group is still live and the bar's low reached its
// price. It may be asked for the stop leg itself or for the take leg; a missing group or stop
// order gives false.
bool QuantCashBarStep::stopHit(const QuantCashOrder &leg, const QuantDecimal &low) const
{
    const QuantCashGroupRecord *group = draft_.findGroup(leg);
    if (!group || !group->stopOrderIndex() || *group->stopOrderIndex() >= draft_.orderCount())
        return false;
    // An order that is not live was proved finished, so it is no live leg.
    const QuantCashOrder *stopOrder = draft_.liveOrder(*group->stopOrderIndex());
    return stopOrder && QuantCashProtection(draft_).liveLeg(*stopOrder, Leg::stop)
           && low <= group->stopPrice();
}

void QuantCashBarStep::intrabarPhase(const Passed &bar)
{
    const QuantDecimal high = bar.price(BarFields::high);
    const QuantDecimal low = bar.price(BarFields::low);
    const QuantCashProtection protection(draft_);
    // The count is fixed before the loop, so legs appended by an entry that fills here are not
    // tried against this bar's high and low; they wait for the next bar.
    for (qsizetype k = 0, live = draft_.liveOrderCount(); k < live; ++k) {
        const QuantCashOrder &order = draft_.liveOrderAt(k);
        const qsizetype index = order.index;
        if (!order.accepted)
            continue;
        if (order.leg == Leg::none) {
            if (order.kind != Kind::limit)
                continue;
            const QuantDecimal limit = order.limitPrice();
            // The range reached the limit after the open phase, so the limit itself is the price:
            // a buy limit of 100 with a low of 97 is tried at 100.
            if (order.buy ? low <= limit : high >= limit)
                attempt(index, limit, true, W::intrabarPhase);
            continue;
        }
        const bool hit = stopHit(order, low);
        if (const QuantCashGroupRecord *group = protection.liveLeg(order, Leg::stop)) {
            if (hit)
                attempt(index, group->stopPrice(), false, W::intrabarPhase);
        } else if (const QuantCashGroupRecord *taken = protection.liveLeg(order, Leg::take)) {
            const QuantDecimal take = taken->takePrice();
            // When one bar reaches both prices, the stop wins whichever leg comes first in the
            // list. With a stop of 95, a take of 110, a low of 94 and a high of 111, the take leg
            // is passed over.
            if (high >= take && !hit)
                attempt(index, take, true, W::intrabarPhase);
        }
    }
}

// Tries one order at a price, then records the outcome whatever status the order ends in. Callers
// pass an index, not a record, because filling may move the records.
void QuantCashBarStep::attempt(qsizetype index, const QuantDecimal &price, bool limit, const QString &phase)
{
    QuantCashOrders(draft_).fill(index, price, limit, phase);
    // Settling follows the fill and precedes the entry below, so the recorded figures, groups and
    // orders are those after both. Orders that are no leg skip it.
    if (draft_.order(index).values().leg != Leg::none)
        QuantCashProtection(draft_).settleProtection(index);

    // The order is looked up again here, since a reference taken before the fill or the settling
    // might no longer hold.
    const QuantCashOrderValues &order = draft_.order(index).values();
    const QuantCashFigures figures = draft_.figures();
    JsonObject step;
    step.append(K::orderId, QuantCashOrderValues::text(order.orderId));
    step.append(K::status, QuantCashOrderValues::textOf(order.status));
    step.append(K::reason, QuantCashOrderValues::text(order.reason));
    step.append(K::account, QuantCashViews::account(figures));
    step.append(K::position, QuantCashViews::position(figures));
    if (draft_.config().protection()) {
        // Groups are handed out as they are now; the step's copy is its
        // own once the book moves on (values are copied on write).
        step.append(K::groups, draft_.groups().json());
        // The whole order list is written for each attempt, so with protection on an entry grows
        // with the number of orders in the book.
        JsonArray orders;
        orders.reserve(draft_.orderCount());
        for (qsizetype i = 0; i < draft_.orderCount(); ++i)
            orders.append(draft_.order(i).publicOrder());
        step.append(K::orders, orders);
    }
    steps_.append(step);
}

} // namespace tavrin
