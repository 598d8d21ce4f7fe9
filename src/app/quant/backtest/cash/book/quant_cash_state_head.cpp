/*
 * Holds a book state's top-level fields split by how often they change. Revision, barIndex and
 * lastBar sit in the head itself, while the rest sit in a settled block that staged copies share
 * until one of them writes to it. Lists and balances are held as typed records where possible,
 * with bit masks telling which fields are present, typed or changed. The two writers at the end
 * turn a head back into a map.
 */
#include "app/quant/backtest/cash/book/quant_cash_state_head.h"

#include "app/quant/backtest/cash/book/quant_cash_json.h"
#include "app/quant/backtest/cash/book/quant_cash_written_bar.h"

#include <memory>

namespace tavrin {

using F = QuantCashStateFields;

namespace {

// Whether value is the very storage of a held balance's text.
bool isTextOf(const JsonValue &value, const JsonValue &text)
{
    // Compares addresses, not characters: equal text in other storage counts as different, and the
    // field is then kept as its plain value.
    return value.isString() && text.isString() && value.asString().constData() == text.asString().constData()
           && value.asString().size() == text.asString().size();
}

} // namespace

QuantCashStateHead::QuantCashStateHead(const JsonObject &state, const QuantCashStateHead *known)
{
    const F fields(state);
    auto settled = std::make_shared<Members>();
    for (const Field field : {Field::format, Field::closed, Field::finishReason})
        settled->status.read(field, fields.value(field));
    // Starts at the member count and drops by one per field found, leaving unknown keys and
    // repeats. A state of 16 members with all 14 fields, one unknown key and a second cash ends at
    // 2.
    settled->strays = state.size();
    for (int index = 0; index < F::count; ++index) {
        const auto field = Field(index);
        const JsonValue *value = fields.find(field);
        if (!value)
            continue;
        --settled->strays;
        if (movedByBar(field)) {
            moved_[std::size_t(movedSlot(field))] = *value;
            movedPresent_ |= 1u << movedSlot(field);
        } else if (field == Field::fills && value->isArray()) {
            const QuantCashFills *knownFills = known ? known->fills() : nullptr;
            // The known head's records go along to the reader; without a known head the list is
            // read with nothing to compare to.
            settled->fills = QuantCashFills::read(value->asArray(), knownFills);
            settled->typed |= 1u << field;
            settled->present |= 1u << field;
        } else if (field == Field::groups && value->isArray()) {
            const QuantCashGroups *knownGroups = known ? known->groups() : nullptr;
            settled->groups = QuantCashGroups::read(value->asArray(), knownGroups);
            settled->typed |= 1u << field;
            settled->present |= 1u << field;
        } else if (field == Field::orders && value->isArray()) {
            const QuantCashOrderList *knownOrders = known ? known->orders() : nullptr;
            settled->orders = QuantCashOrderList::read(value->asArray(), knownOrders);
            settled->typed |= 1u << field;
            settled->present |= 1u << field;
        } else if (const QuantCashHeldDecimal *held = known ? known->heldBalance(field) : nullptr;
                   held && isTextOf(*value, held->json())) {
            // Same text storage means the same number, so the known head's handle is taken over
            // without parsing.
            settled->balances[std::size_t(balanceSlot(field))] = known->settled_->balances[std::size_t(balanceSlot(field))];
            settled->typed |= 1u << field;
            settled->present |= 1u << field;
        } else {
            // The config record is an addition to the plain value, which is stored as well; the
            // field is not marked typed.
            if (field == Field::config && known && known->config() && known->config()->isStoredAs(*value))
                settled->config = known->config();
            settled->values[std::size_t(field)] = *value;
            settled->present |= 1u << field;
        }
    }
    settled_ = std::move(settled);
}

// The copy shares the settled block, and its change marks are not taken over from this head.
// Revision's present bit is cleared, so the caller has to set a new one; with barMoves the same
// goes for barIndex and lastBar.
QuantCashStateHead QuantCashStateHead::stagedCopy(bool barMoves) const
{
    QuantCashStateHead next;
    next.settled_ = settled_;
    next.movedPresent_ = movedPresent_ & ~(1u << movedSlot(Field::revision));
    if (barMoves) {
        next.movedPresent_ &= ~((1u << movedSlot(Field::barIndex)) | (1u << movedSlot(Field::lastBar)));
        return next;
    }
    next.moved_[std::size_t(movedSlot(Field::barIndex))] = moved_[std::size_t(movedSlot(Field::barIndex))];
    next.counts_[std::size_t(movedSlot(Field::barIndex))] = counts_[std::size_t(movedSlot(Field::barIndex))];
    next.heldCounts_ = heldCounts_ & (1u << movedSlot(Field::barIndex));
    next.moved_[std::size_t(movedSlot(Field::lastBar))] = moved_[std::size_t(movedSlot(Field::lastBar))];
    next.lastClose_ = lastClose_;
    next.typedLastBar_ = typedLastBar_;
    return next;
}

const JsonValue &QuantCashStateHead::null() noexcept
{
    static const JsonValue value;
    return value;
}

void QuantCashStateHead::setLastBar(JsonValue bar, std::optional<QuantBarContract::KnownTime> close)
{
    set(Field::lastBar, std::move(bar));
    // Must follow set(), which clears the close time whenever lastBar is set.
    lastClose_ = std::move(close);
}

// Call only while a typed last bar is held; the pointer is not tested.
const JsonValue &QuantCashStateHead::writtenLastBar() const
{
    return typedLastBar_->json();
}

void QuantCashStateHead::setLastBar(std::shared_ptr<const QuantCashWrittenBar> bar,
                                    std::optional<QuantBarContract::KnownTime> close)
{
    set(Field::lastBar, JsonValue());
    // The null stored by set() marks the field present and changed, and set() also drops any
    // earlier typed bar, so the new one is assigned after it.
    typedLastBar_ = std::move(bar);
    lastClose_ = std::move(close);
}

void QuantCashStateHead::set(Field field, JsonValue value)
{
    changed_ |= 1u << field;
    if (field == Field::lastBar) {
        lastClose_.reset();
        typedLastBar_.reset();
    }
    if (movedByBar(field)) {
        moved_[std::size_t(movedSlot(field))] = std::move(value);
        movedPresent_ |= 1u << movedSlot(field);
        // Without this, an earlier setCount() would still take precedence over the value just
        // stored.
        heldCounts_ &= ~(1u << movedSlot(field));
        return;
    }
    // A list of fills, groups or orders is held as their records, as a
    // head read from a map holds it.
    if (field == Field::fills && value.isArray())
        return setFills(QuantCashFills::read(value.asArray()));
    if (field == Field::groups && value.isArray())
        return setGroups(QuantCashGroups::read(value.asArray()));
    if (field == Field::orders && value.isArray())
        return setOrders(QuantCashOrderList::read(value.asArray()));
    // Reached by plain values only, including a fills, groups or orders value that is no array.
    // Records held for the field are dropped so that they cannot contradict the new value.
    Members &members = changedMembers();
    if (field == Field::fills)
        members.fills = QuantCashFills();
    if (field == Field::groups)
        members.groups = QuantCashGroups();
    if (field == Field::orders)
        members.orders = QuantCashOrderList();
    if (field == Field::config)
        members.config.reset();
    if (const int slot = balanceSlot(field); slot >= 0)
        members.balances[std::size_t(slot)].reset();
    // Read before the value is moved away below.
    members.status.read(field, value);
    members.typed &= ~(1u << field);
    members.values[std::size_t(field)] = std::move(value);
    members.present |= 1u << field;
}

void QuantCashStateHead::setFills(QuantCashFills fills)
{
    typedMembers(Field::fills).fills = std::move(fills);
}

void QuantCashStateHead::setGroups(QuantCashGroups groups)
{
    typedMembers(Field::groups).groups = std::move(groups);
}

void QuantCashStateHead::setOrders(QuantCashOrderList orders)
{
    typedMembers(Field::orders).orders = std::move(orders);
}

// Marks nothing as changed, since it only attaches a record to the config value. Call it after
// set() of the config, which drops the record.
void QuantCashStateHead::holdConfig(QuantCashConfigHandle record)
{
    changedMembers().config = std::move(record);
}

void QuantCashStateHead::setBalance(Field field, QuantCashHeldDecimalHandle value)
{
    const int slot = balanceSlot(field);
    Q_ASSERT(slot >= 0);
    typedMembers(field).balances[std::size_t(slot)] = std::move(value);
}

// Clears the plain value so that the typed one is the only source, then hands out the block for
// the caller to fill in.
QuantCashStateHead::Members &QuantCashStateHead::typedMembers(Field field)
{
    changed_ |= 1u << field;
    Members &members = changedMembers();
    members.values[std::size_t(field)] = JsonValue();
    members.typed |= 1u << field;
    members.present |= 1u << field;
    return members;
}

// Every write to the settled block goes through here; writing to settled_ directly would also
// alter the heads that share it.
QuantCashStateHead::Members &QuantCashStateHead::changedMembers()
{
    // A block other heads hold is copied first; one this head alone holds
    // (no other can take it meanwhile) changes in place.
    if (!settled_)
        settled_ = std::make_shared<Members>();
    else if (settled_.use_count() > 1)
        settled_ = std::make_shared<Members>(*settled_);
    return *settled_;
}

void QuantCashStateHead::setCount(Field field, qint64 count)
{
    Q_ASSERT(field == Field::revision || field == Field::barIndex);
    changed_ |= 1u << field;
    const int slot = movedSlot(field);
    // The JSON value in the same slot is left as it was; the bit in heldCounts_ says that the
    // count is the one to use.
    counts_[std::size_t(slot)] = QuantCashHeldCount(count);
    heldCounts_ |= 1u << slot;
    movedPresent_ |= 1u << slot;
}

std::optional<qint64> QuantCashStateHead::count(Field field) const
{
    Q_ASSERT(field == Field::revision || field == Field::barIndex);
    if (heldAsCount(field))
        return counts_[std::size_t(movedSlot(field))].count();
    return QuantCashJson::integer(find(field));
}

// Keeps the layout's order and adds fields it lacks at the end in enum order. For a head with only
// cash and cost, the layout cash, note, cash becomes the new cash, note, the second cash
// untouched, then cost.
JsonObject QuantCashStateHead::writtenInto(const JsonObject &layout) const
{
    // One pass over the layout's members: the first member under a field's
    // key takes the field's value, every other member stays.
    JsonObject state;
    state.reserve(layout.size());
    std::uint32_t written = 0;
    int next = 0;
    for (const JsonMember &member : layout) {
        const int index = F::fieldOf(member.key, next);
        const auto field = Field(index);
        // The index test comes first because a shift by -1 is undefined.
        if (index < 0 || !has(field) || ((written >> index) & 1u)) {
            state.append(member.key, member.value);
            continue;
        }
        state.append(member.key, value(field));
        written |= 1u << index;
        next = index + 1;
    }
    for (int index = 0; index < F::count; ++index) {
        const auto field = Field(index);
        if (has(field) && !((written >> index) & 1u))
            state.append(F::key(field), value(field));
    }
    return state;
}

// Writes just the fields set since this head was read or staged, so the layout should be the map
// of the state it came from; other members pass through as they are.
JsonObject QuantCashStateHead::changesWrittenInto(JsonObject layout) const
{
    for (int index = 0; index < F::count; ++index) {
        const auto field = Field(index);
        if ((changed_ >> index) & 1u)
            layout.insert(F::key(field), value(field));
    }
    return layout;
}

} // namespace tavrin
