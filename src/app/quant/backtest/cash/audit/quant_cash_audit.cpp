#include "app/quant/backtest/cash/audit/quant_cash_audit.h"

#include "app/quant/backtest/cash/book/quant_cash_json.h"
#include "app/quant/backtest/cash/book/quant_cash_keys.h"
#include "app/quant/backtest/cash/book/quant_cash_order_record.h"
#include "app/quant/backtest/cash/book/quant_cash_state_fields.h"
#include "app/quant/backtest/cash/book/quant_cash_written_bar.h"
#include "app/quant/backtest/cash/book/quant_cash_views.h"
#include "app/quant/backtest/cash/protection/quant_cash_group_audit.h"
#include "app/quant/backtest/cash/protection/quant_cash_protection.h"
#include "app/quant/contracts/schema_validator.h"
#include "app/utils/errors/exceptions.h"

namespace tavrin {

namespace {

using K = QuantCashKeys;
using W = QuantCashWords;
using J = QuantCashJson;
using History = QuantCashHistoryAudit;
using Fields = QuantCashStateFields;

[[noreturn]] void broken(const char *message)
{
    throw StateError(QString::fromLatin1(message));
}

// Step 1: the keys, counters and flags of the state. The head holds a
// list member as records exactly when it is a list, and counts the
// members of a map it was read from that are no field (or a field again).
void checkMetadata(const QuantCashStateHead &head)
{
    static const Fields::Field required[] = {Fields::format,   Fields::config,  Fields::revision,   Fields::cash,
                                             Fields::quantity, Fields::cost,    Fields::realizedPnl, Fields::orders,
                                             Fields::fills,    Fields::barIndex, Fields::lastBar,   Fields::closed,
                                             Fields::finishReason};
    const QuantCashStateStatus &status = head.status();
    bool ok = head.strayMembers() == 0 && head.has(Fields::groups) == status.protection;
    for (const Fields::Field field : required)
        ok = ok && head.has(field);
    if (status.protection)
        ok = ok && head.groups();
    const std::optional<qint64> revision = head.count(Fields::revision);
    const std::optional<qint64> barIndex = head.count(Fields::barIndex);
    ok = ok && revision && *revision >= 0 && barIndex && *barIndex >= 0 && head.lastBarIsNull() == (*barIndex == 0)
         && status.holdsMetadata() && head.orders() && head.fills();
    if (!ok)
        broken("Cash metadata invariant");
}

// Step 2: the last bar is a contract bar of the configured instrument.
void checkBarBinding(const QuantCashStateHead &head, const QuantCashConfig &config,
                     const QuantSchemaValidator &validator, QuantCashAuditMemo &memo)
{
    // A typed bar passed its contract by its fields when a stage took it.
    if (const std::shared_ptr<const QuantCashWrittenBar> &typed = head.typedLastBar()) {
        if (!quantCashSameText(typed->bar().instrumentId, config.instrumentId)
            || !quantCashSameText(typed->bar().timeframe, config.timeframe))
            broken("Restored bar binding differs");
        return;
    }
    // A bar given as a map (restored, or an operation's) is read as one.
    const JsonValue &lastBar = head.value(Fields::lastBar);
    if (lastBar.isNull())
        return;
    if (!lastBar.isObject() || !lastBar.asObject().isSharedWith(memo.bar)) {
        validator.validate(u"Bar", lastBar);
        memo.bar = lastBar.asObject();
    }
    // A contract bar's instrument and timeframe are texts.
    const JsonObject &bar = lastBar.asObject();
    if (J::text(bar, K::instrumentId) != config.instrumentId || J::text(bar, K::timeframe) != config.timeframe)
        broken("Restored bar binding differs");
}

struct Reservations {
    QuantDecimal cash;
    QuantDecimal quantity;
};

// The reserved cash and quantity of all orders (and groups). Records that
// are the very ones an earlier audit proved finished reserve nothing and
// are skipped.
Reservations reservations(const QuantCashOrderList &orders, const QuantCashGroups &groups, const History *history,
                          bool protection)
{
    using Amount = QuantCashOrderRecord::Amount;
    Reservations sum;
    auto addOrder = [&](const QuantCashOrderRecord &order) {
        if (!order.isMap())
            broken("Cash metadata invariant");
        sum.cash = sum.cash + order.amount(Amount::reservedCash);
        sum.quantity = sum.quantity + order.amount(Amount::reservedQuantity);
    };
    if (history && orders.isSharedWith(history->auditedOrders)) {
        for (const qsizetype index : history->acceptedOrders)
            addOrder(orders.at(index));
    } else {
        for (qsizetype i = 0; i < orders.size(); ++i) {
            const bool frozen = history && i < history->orderCount && history->terminalOrders[std::size_t(i)]
                                && orders.handle(i) == history->auditedOrders.handle(i);
            if (!frozen)
                addOrder(orders.at(i));
        }
    }
    if (!protection)
        return sum;
    auto addGroup = [&](const QuantCashGroupRecord &group) { sum.quantity = sum.quantity + group.quantity(); };
    if (history && groups.isSharedWith(history->auditedGroups)) {
        for (const qsizetype index : history->activeGroups)
            addGroup(groups.at(index));
        return sum;
    }
    std::vector<bool> active(std::size_t(history ? history->auditedGroups.size() : 0), false);
    if (history) {
        for (const qsizetype index : history->activeGroups)
            active[std::size_t(index)] = true;
    }
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const bool settled = history && i < history->auditedGroups.size() && !active[std::size_t(i)]
                             && groups.handle(i) == history->auditedGroups.handle(i);
        if (!settled)
            addGroup(groups.at(i));
    }
    return sum;
}

// The balances as the state writes them, read once for the steps that
// compare them.
struct Balances {
    QuantDecimal cash;
    QuantDecimal quantity;
    QuantDecimal cost;
};

// A balance of the state: the decimal a stage held (its text, in the map,
// is written from it), else the text the state was given with, read once.
QuantDecimal balanceOf(const QuantCashStateHead &head, Fields::Field field, QuantCashReadDecimal &memo)
{
    if (const QuantDecimal *held = head.balance(field))
        return *held;
    return memo.read(head.find(field));
}

// Step 3: balances and reservations.
Reservations checkBalances(const QuantCashStateStatus &status, const QuantCashConfig &config,
                           const QuantCashOrderList &orders, const QuantCashGroups &groups, const Balances &balances,
                           const History *history)
{
    const bool protection = status.protection;
    const QuantDecimal &cash = balances.cash;
    const QuantDecimal &quantity = balances.quantity;
    const QuantDecimal &cost = balances.cost;
    const Reservations reserved = reservations(orders, groups, history, protection);
    const QuantDecimal &zero = QuantDecimal::zero;
    const bool closed = status.isClosed();
    if (!quantCashSameText(status.format, config.format) || cash < zero
        || quantity < zero || cost < zero || reserved.cash < zero || reserved.cash > cash || reserved.quantity < zero
        || reserved.quantity > quantity || (quantity == zero && cost != zero)
        || (closed && (reserved.cash != zero || reserved.quantity != zero)))
        broken("Cash/reservation/cost invariant");
    return reserved;
}

struct Replay {
    QuantDecimal cash;
    QuantDecimal quantity;
    QuantDecimal cost;
    QuantDecimal realizedPnl;
    QuantCashFillIds ids;
};

// Step 5: the arithmetic of one fill, replayed onto the totals.
void replayFill(const QuantCashFillRecord &record, const QuantCashConfig &rules, Replay &replay)
{
    using Fill = QuantCashFill;
    if (!record.isMap())
        broken("Cash metadata invariant");
    if (!record.hasOrderId())
        broken("Fill price/fee/cost invariant");
    const Fill &fill = record.fill();
    if (!replay.ids.insert(fill.orderId))
        broken("Duplicate fill");
    const bool buy = fill.side == Fill::Side::buy;
    const QuantDecimal q = record.amount(&Fill::quantity);
    const QuantDecimal price = record.amount(&Fill::price);
    const QuantDecimal gross = record.amount(&Fill::gross);
    const QuantDecimal fee = record.amount(&Fill::fee);
    if ((!buy && fill.side != Fill::Side::sell) || q <= QuantDecimal::zero || price <= QuantDecimal::zero
        || gross != price * q || fee != rules.fee(gross, buy))
        broken("Fill price/fee/cost invariant");
    const QuantDecimal amount = rules.amount(gross, fee, buy);
    QuantDecimal allocated;
    if (!buy) {
        if (replay.quantity == QuantDecimal::zero)
            broken("Fill price/fee/cost invariant");
        allocated = q == replay.quantity ? replay.cost : replay.cost * q / replay.quantity;
    }
    if (record.amount(&Fill::cashFlow) != (buy ? -amount : amount) || record.amount(&Fill::allocatedCost) != allocated
        || record.amount(&Fill::cashRounding) != (buy ? amount - (gross + fee) : amount - (gross - fee)))
        broken("Fill price/fee/cost invariant");
    if (buy) {
        replay.cash = replay.cash - amount;
        replay.quantity = replay.quantity + q;
        replay.cost = replay.cost + amount;
    } else {
        replay.cash = replay.cash + amount;
        replay.quantity = replay.quantity - q;
        replay.cost = replay.cost - allocated;
        replay.realizedPnl = replay.realizedPnl + amount - allocated;
    }
}

// The group of a leg in the state's groups, or nullptr.
const QuantCashGroupRecord *groupOf(const QuantCashGroups &groups, QStringView groupId)
{
    for (qsizetype i = groups.size() - 1; i >= 0; --i) {
        if (groups.at(i).isMap() && groups.at(i).group().groupId == groupId)
            return &groups.at(i);
    }
    return nullptr;
}

struct OrderContext {
    const QuantSchemaValidator &validator;
    const QuantCashConfig &rules;
    const QuantCashFillIds &fillIds;
    const QuantCashGroups &groups;
    const QuantCashOrderList &orders;
    bool marketOnly;
    bool protection;
    qint64 barIndex;
};

// Step 8.2 and 8.3 for the order at index. contractChecked: the record is
// the very one that passed its contract checks at the last audit.
void checkOrder(const QuantCashOrderRecord &record, qsizetype index, const OrderContext &c, bool contractChecked)
{
    using Values = QuantCashOrderValues;
    using Status = Values::Status;
    using Amount = QuantCashOrderRecord::Amount;
    if (!record.isMap())
        c.validator.validate(u"OrderState", record.json());
    if (!contractChecked) {
        c.validator.validate(u"OrderState", record.publicOrder());
        c.validator.validate(u"Digest", record.json().asObject().value(K::requestSha256));
    }

    const Values &order = record.values();
    const auto isText = [](const std::optional<QString> &text, QStringView expected) {
        return text && *text == expected;
    };
    const qsizetype n = index + 1;
    const Status status = order.status;
    const QString &code = Values::text(order.submissionCode);
    const bool accepted = status == Status::accepted;
    const bool buy = order.side == Values::Side::buy;
    const bool limit = order.kind == Values::Kind::limit;
    const bool leg = order.leg != Values::Leg::none;

    bool ok = (order.submissionStatus == Status::accepted && isText(order.submissionCode, u""))
              || (order.submissionStatus == Status::rejected
                  && (code == W::insufficientCash || code == W::insufficientPosition) && status == Status::rejected
                  && isText(order.reason, code));
    ok = ok && !(c.marketOnly && order.kind != Values::Kind::market);
    if (ok && limit) {
        const QuantDecimal limitPrice = record.amount(Amount::limitPrice);
        ok = limitPrice > QuantDecimal::zero && limitPrice.multipleOf(c.rules.priceStep);
        if (ok && status == Status::filled) {
            const QuantDecimal fillPrice = record.amount(Amount::fillPrice);
            ok = buy ? fillPrice <= limitPrice : fillPrice >= limitPrice;
        }
    }
    ok = ok && isText(order.runId, c.rules.runId) && isText(order.orderId, QuantCashOrderRecord::orderId(n))
         && order.submitSeq == std::optional<qint64>(n)
         && (status == Status::filled) == c.fillIds.contains(Values::text(order.orderId));
    if (ok && !accepted)
        ok = record.amount(Amount::reservedCash) == QuantDecimal::zero
             && record.amount(Amount::reservedQuantity) == QuantDecimal::zero;
    if (ok && accepted) {
        if (buy) {
            ok = record.amount(Amount::reservedCash) > QuantDecimal::zero;
        } else if (!leg) {
            ok = record.amount(Amount::reservedQuantity) == record.amount(Amount::quantity);
        } else {
            const QuantCashGroupRecord *group = groupOf(c.groups, Values::text(order.groupId));
            if (ok && c.protection && record.amount(Amount::reservedQuantity) == QuantDecimal::zero && group) {
                const QuantCashOrder typed = QuantCashOrder::of(index, c.orders.handle(index));
                ok = QuantCashProtection::isLiveLeg(typed, typed.leg, *group, c.barIndex, false);
            } else {
                ok = false;
            }
        }
    }
    if (!ok)
        broken("Order ownership/reservation invariant");
}

// Whether two member values are the same for the audit: lists and maps by
// their storage (the history checks compare identity), other values by
// value (the audit reads them only by value).
bool sameForAudit(const JsonValue &a, const JsonValue &b)
{
    if (a.type() != b.type())
        return false;
    if (a.isArray())
        return a.asArray().isSharedWith(b.asArray());
    if (a.isObject())
        return a.asObject().isSharedWith(b.asObject());
    // A text the state kept is the very storage of the audited one.
    if (a.isString() && a.asString().constData() == b.asString().constData()
        && a.asString().size() == b.asString().size())
        return true;
    return a == b;
}

// The audit of a state that differs from the one the history's full audit
// passed at most in the members a bar moves (revision, bar_index,
// last_bar), keys in the same order. Steps 3 to 11 read only the other
// members (the bar index enters the order check only through a leg's
// liveness with its activation waived), so they pass as they did; steps 1
// and 2 are checked here for the bar's members (the others passed them).
// False when the state is not such a one or a check fails: the full audit
// then runs and reports the first broken invariant in its order.
// The three members a bar moves hold what a bar step writes: a revision,
// a bar index and a last bar that passed the contract check, of the
// configured instrument and timeframe.
// typed: the last bar when it is a typed one that passed its contract by
// its fields (lastBar is then not read).
// revisionNumber, barNumber: the revision and the bar index when each is
// an integer (else nothing).
bool barMoveHolds(std::optional<qint64> revisionNumber, std::optional<qint64> barNumber, const JsonValue *lastBar,
                  const QuantCashBar *typed, const History &history, const QuantSchemaValidator &validator,
                  QuantCashAuditMemo &memo)
{
    if (!revisionNumber || *revisionNumber < 0 || !barNumber || *barNumber < 0)
        return false;
    if (typed)
        return *barNumber != 0 && quantCashSameText(typed->instrumentId, history.rules->instrumentId)
               && quantCashSameText(typed->timeframe, history.rules->timeframe);
    if (!lastBar || lastBar->isNull() != (*barNumber == 0))
        return false;
    if (lastBar->isNull())
        return true;
    if (!lastBar->isObject() || !lastBar->asObject().isSharedWith(memo.bar)) {
        validator.validate(u"Bar", *lastBar);
        memo.bar = lastBar->asObject();
    }
    // A contract bar's instrument and timeframe are texts.
    const JsonObject &bar = lastBar->asObject();
    return J::text(bar, K::instrumentId) == history.rules->instrumentId
           && J::text(bar, K::timeframe) == history.rules->timeframe;
}

// Whether state is the audited state of history moved by bars only: the
// same keys in the same order, every member but the three a bar moves the
// same as the audited one, and those three as a bar step writes them. The
// other members passed the full audit, and nothing a bar does can break
// them.
bool auditBarMove(const JsonObject &state, const History &history, const QuantSchemaValidator &validator,
                  QuantCashAuditMemo &memo)
{
    if (history.auditedState.isEmpty())
        return false;
    const JsonObject &audited = history.auditedState.json();
    if (state.size() != audited.size() || audited.isEmpty())
        return false;
    const JsonValue *revision = nullptr;
    const JsonValue *barIndex = nullptr;
    const JsonValue *lastBar = nullptr;
    const JsonMember *other = audited.begin();
    for (const JsonMember &member : state) {
        if (!quantCashSameText(member.key, other->key))
            return false;
        if (quantCashSameText(member.key, K::revision))
            revision = &member.value;
        else if (quantCashSameText(member.key, K::barIndex))
            barIndex = &member.value;
        else if (quantCashSameText(member.key, K::lastBar))
            lastBar = &member.value;
        else if (!sameForAudit(member.value, other->value))
            return false;
        ++other;
    }
    return barMoveHolds(J::integer(revision), J::integer(barIndex), lastBar, nullptr, history, validator, memo);
}

// sameForAudit of the two heads' members (audited's passed the audit),
// read as the heads hold them, without a stored form written: fills,
// groups or orders held as records are the same as one list (a list the
// book made is its own storage), balances both held as decimals by value
// (equal decimals write one text), the configuration as one record and
// the format, closed flag and finish reason as read. A list or balance
// only one of them holds typed is left to the full audit.
bool sameMemberForAudit(const QuantCashStateHead &state, const QuantCashStateHead &audited, Fields::Field field)
{
    const auto sameList = [](const auto *list, const auto *other) {
        return list && other && list->isSharedWith(*other);
    };
    if (field == Fields::fills && (state.fills() || audited.fills()))
        return sameList(state.fills(), audited.fills());
    if (field == Fields::groups && (state.groups() || audited.groups()))
        return sameList(state.groups(), audited.groups());
    if (field == Fields::orders && (state.orders() || audited.orders()))
        return sameList(state.orders(), audited.orders());
    if (state.balance(field) || audited.balance(field))
        return state.balance(field) && audited.balance(field) && *state.balance(field) == *audited.balance(field);
    if (field == Fields::config && state.config() && state.config() == audited.config())
        return true;
    if (field == Fields::format || field == Fields::closed || field == Fields::finishReason)
        return state.status().sameMember(field, audited.status());
    return sameForAudit(state.value(field), audited.value(field));
}

} // namespace

bool QuantCashAudit::checkBarMove(const QuantCashStateHead &state, const QuantCashHistoryAudit &history,
                                  const QuantSchemaValidator &validator, QuantCashAuditMemo &memo)
{
    // The head's map keeps the audited state's keys in their order (a
    // stage sets only members the audited state has).
    const QuantCashStateHead &audited = history.auditedHead;
    if (history.auditedState.isEmpty())
        return false;
    // A head that holds the audited block of the other members holds the
    // audited values themselves; another one is compared member by member.
    if (state.sharesSettledMembers(audited)) {
        for (const Fields::Field field : {Fields::revision, Fields::barIndex, Fields::lastBar}) {
            if (state.has(field) != audited.has(field))
                return false;
        }
    } else {
        for (int index = 0; index < Fields::count; ++index) {
            const auto field = Fields::Field(index);
            const bool moved = QuantCashStateHead::movedByBar(field);
            if (state.has(field) != audited.has(field))
                return false;
            if (!moved && state.has(field) && !sameMemberForAudit(state, audited, field))
                return false;
        }
    }
    const std::shared_ptr<const QuantCashWrittenBar> &typed = state.typedLastBar();
    return barMoveHolds(state.count(Fields::revision), state.count(Fields::barIndex),
                        typed ? nullptr : state.find(Fields::lastBar), typed ? &typed->bar() : nullptr, history,
                        validator, memo);
}

QuantDecimal QuantCashReadDecimal::read(const JsonValue *value)
{
    // The same start and length in storage that text_ still holds (and so
    // keeps from changing) is the same text.
    if (value && value->isString() && value->asString().size() == text_.size()
        && value->asString().constData() == text_.constData() && !text_.isNull())
        return value_;
    const QuantDecimal read = J::d(value);
    text_ = value->asString();
    value_ = read;
    return read;
}

std::shared_ptr<const QuantCashHistoryAudit>
QuantCashAudit::check(const JsonObject &state, const QuantSchemaValidator &validator,
                      const std::shared_ptr<const QuantCashHistoryAudit> &historyHandle, QuantCashAuditMemo &memo)
{
    const History *history = historyHandle.get();
    if (history && auditBarMove(state, *history, validator, memo))
        return historyHandle;
    // Fills that are the very storage of the audited ones are the audited
    // records.
    return check(std::make_shared<const QuantCashStateImage>(
                     state, QuantCashStateHead(state, history ? &history->auditedHead : nullptr)),
                 validator, historyHandle, memo);
}

// Every step over the state's head.
std::shared_ptr<const QuantCashHistoryAudit>
QuantCashAudit::check(const std::shared_ptr<const QuantCashStateImage> &state, const QuantSchemaValidator &validator,
                      const std::shared_ptr<const QuantCashHistoryAudit> &historyHandle, QuantCashAuditMemo &memo)
{
    const History *history = historyHandle.get();
    const QuantCashStateHead &head = state->head();
    checkMetadata(head);
    const QuantCashStateStatus &status = head.status();
    const bool protection = status.protection;
    // The configuration as read when the state was the book's own, else
    // read from the state's member here.
    const QuantCashConfigHandle config =
        head.config() ? head.config() : std::make_shared<const QuantCashConfigRecord>(head.find(Fields::config));
    checkBarBinding(head, config->config(), validator, memo);
    const Balances balances{balanceOf(head, Fields::cash, memo.cash), balanceOf(head, Fields::quantity, memo.quantity),
                            balanceOf(head, Fields::cost, memo.cost)};
    // The metadata proved the groups a list under protection (else there are
    // none), which the head holds as records.
    static const QuantCashGroups noGroups;
    const QuantCashGroups &groups = head.groups() ? *head.groups() : noGroups;
    // The metadata proved the orders a list, which the head holds as records.
    const QuantCashOrderList &orders = *head.orders();
    const Reservations reserved = checkBalances(status, config->config(), orders, groups, balances, history);

    // Step 4: the audited history is still there, unchanged.
    // The metadata proved the fills a list, which the head holds as records.
    const QuantCashFills &fills = *head.fills();
    const qsizetype auditedFills = history ? history->auditedFills.size() : 0;
    if (history) {
        if (config != history->auditedConfig || fills.size() < auditedFills)
            broken("Historical audit configuration or length changed");
        if (!fills.isSharedWith(history->auditedFills)) {
            for (qsizetype i = 0; i < auditedFills; ++i) {
                if (&fills.at(i) != &history->auditedFills.at(i))
                    broken("Historical fill prefix changed");
            }
        }
    }

    // Steps 5 and 6: the fills added since, replayed; the totals conserved.
    const std::shared_ptr<const QuantCashConfig> rules =
        history ? history->rules : std::shared_ptr<const QuantCashConfig>(config, &config->rules());
    Replay replay;
    if (history) {
        replay = {history->replayedCash, history->replayedQuantity, history->replayedCost,
                  history->replayedRealizedPnl, history->fillOrderIds};
    } else {
        replay.cash = rules->initialCash;
    }
    for (qsizetype i = auditedFills; i < fills.size(); ++i)
        replayFill(fills.at(i), *rules, replay);
    if (replay.cash != balances.cash || replay.quantity != balances.quantity || replay.cost != balances.cost
        || replay.realizedPnl != balanceOf(head, Fields::realizedPnl, memo.realizedPnl))
        broken("Fill conservation invariant");

    // Steps 7 to 9: orders.
    if (history && orders.size() < history->orderCount)
        broken("Historical orders shortened");
    const qint64 barIndex = *head.count(Fields::barIndex);
    const OrderContext context{validator, *rules, replay.ids, groups, orders, rules->marketOnly(),
                               protection, barIndex};
    std::vector<qsizetype> checked;
    if (history && orders.isSharedWith(history->auditedOrders)) {
        checked = history->acceptedOrders;
    } else {
        for (qsizetype i = 0; i < orders.size(); ++i) {
            if (history && i < history->orderCount && history->terminalOrders[std::size_t(i)]) {
                if (orders.handle(i) != history->auditedOrders.handle(i))
                    broken("Historical terminal order changed");
                continue;
            }
            checked.push_back(i);
        }
    }
    using OrderStatus = QuantCashOrderValues::Status;
    qsizetype filled = history ? history->terminalFilledCount : 0;
    for (const qsizetype index : checked) {
        const bool unchanged =
            history && index < history->orderCount && orders.handle(index) == history->auditedOrders.handle(index);
        checkOrder(orders.at(index), index, context, unchanged);
        if (orders.at(index).values().status == OrderStatus::filled)
            ++filled;
    }
    if (replay.ids.size() != filled)
        broken("Unowned fill invariant");

    // Step 10: protection groups.
    if (protection)
        QuantCashGroupAudit::checkGroups(groups, orders, fills, *rules, validator, !status.isClosed(),
                                         history ? &history->auditedGroups : nullptr);

    // Step 11: the account and position contracts.
    QuantCashFigures figures;
    figures.cash = replay.cash;
    figures.quantity = replay.quantity;
    figures.cost = replay.cost;
    figures.reservedCash = reserved.cash;
    figures.reservedQuantity = reserved.quantity;
    // The account view's realized PnL is the state's text as stored.
    figures.realizedPnl = head.value(Fields::realizedPnl);
    figures.instrumentId = rules->instrumentId;
    if (!memo.views.holds(figures)) {
        JsonObject account = QuantCashViews::account(figures);
        validator.validate(u"Account", account);
        JsonObject position = QuantCashViews::position(figures);
        validator.validate(u"Position", position);
        memo.views.keep(figures, std::move(account), std::move(position));
    }

    // Steps 12 to 14: finished orders become frozen history.
    std::vector<qsizetype> accepted;
    bool newTerminal = false;
    for (const qsizetype index : checked) {
        if (orders.at(index).values().status == OrderStatus::accepted)
            accepted.push_back(index);
        else
            newTerminal = true;
    }
    if (history && !newTerminal && fills.isSharedWith(history->auditedFills)
        && orders.isSharedWith(history->auditedOrders) && groups.isSharedWith(history->auditedGroups))
        return historyHandle;
    // Otherwise something was added (or a list was copied): a new history
    // takes over the state's storage.
    auto next = std::make_shared<History>();
    next->auditedState = QuantCashAuditedState(state);
    // The head itself, its block of members shared with the state's (the
    // bars after it find them the audited ones by identity), but for a
    // configuration read here.
    next->auditedHead = head;
    if (head.config() != config)
        next->auditedHead.holdConfig(config);
    next->auditedConfig = config;
    next->rules = rules;
    next->auditedFills = fills;
    next->fillOrderIds = std::move(replay.ids);
    next->orderCount = orders.size();
    next->auditedOrders = orders;
    next->terminalOrders = history ? history->terminalOrders : std::vector<bool>();
    next->terminalOrders.resize(std::size_t(orders.size()), false);
    next->terminalFilledCount = filled;
    for (const qsizetype index : checked) {
        if (orders.at(index).values().status != OrderStatus::accepted)
            next->terminalOrders[std::size_t(index)] = true;
    }
    next->auditedGroups = groups;
    for (qsizetype i = 0; i < groups.size(); ++i) {
        if (groups.at(i).active())
            next->activeGroups.push_back(i);
    }
    // An accepted leg's group was proved active (step 9), with a unique id.
    for (const qsizetype index : accepted) {
        QuantCashOrder order = QuantCashOrder::of(index, orders.handle(index));
        for (const qsizetype group : next->activeGroups) {
            if (order.leg != QuantCashOrder::Leg::none && groups.at(group).group().groupId == order.groupId)
                order.groupIndex = group;
        }
        next->acceptedOrderRecords.push_back(std::move(order));
    }
    next->acceptedOrders = std::move(accepted);
    next->reserved = QuantCashReserved::of(next->acceptedOrderRecords, next->auditedGroups, next->activeGroups,
                                           rules->protection());
    next->replayedCash = replay.cash;
    next->replayedQuantity = replay.quantity;
    next->replayedCost = replay.cost;
    next->replayedRealizedPnl = replay.realizedPnl;
    return next;
}

} // namespace tavrin
