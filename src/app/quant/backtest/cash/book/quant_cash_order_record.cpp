/*
 * Holds an order as typed values and produces its JSON map when one is asked for. A record comes
 * from a stored map, from values the book has just made, or from an earlier record plus a set of
 * Change bits; written() builds a made order's map in full and patches the earlier map for a
 * changed one. Bit masks remember which amounts were read: amount() returns those from the values
 * and reads the rest again from the stored map, so a bad decimal fails when it is used, not when
 * the order is loaded.
 */
#include "app/quant/backtest/cash/book/quant_cash_order_record.h"

#include "app/quant/backtest/cash/book/quant_cash_json.h"
#include "app/quant/backtest/cash/book/quant_cash_keys.h"
#include "app/quant/backtest/cash/book/quant_cash_record_amounts.h"
#include "app/quant/backtest/cash/book/quant_cash_state_fields.h"
#include "app/utils/errors/exceptions.h"

#include <array>

namespace tavrin {

namespace {

using K = QuantCashKeys;
using W = QuantCashWords;
using J = QuantCashJson;
using Values = QuantCashOrderValues;
using Amount = QuantCashOrderRecord::Amount;

using OrderAmountKey = QuantCashAmountKey<Values>;

// By Amount.
const std::array<OrderAmountKey, 7> &orderAmountKeys()
{
    // An entry's position is the Amount's number and its bit in read_, so seven entries give the
    // full mask 0x7f. A new amount needs its place here, in the enum and in that mask.
    static const std::array<OrderAmountKey, 7> keys{{{&Values::limitPrice, &K::limitPrice},
                                                 {&Values::quantity, &K::quantity},
                                                 {&Values::filledQuantity, &K::filledQuantity},
                                                 {&Values::fee, &K::fee},
                                                 {&Values::reservedCash, &K::reservedCash},
                                                 {&Values::reservedQuantity, &K::reservedQuantity},
                                                 {&Values::fillPrice, &K::fillPrice}}};
    return keys;
}

// The percentages of an attached protection.
const std::array<OrderAmountKey, 2> &protectionKeys()
{
    // Slot 0 is the stop loss and slot 1 the take profit; protectionPercent() and the bits of
    // protectionUnread_ count on this order.
    static const std::array<OrderAmountKey, 2> keys{
        {{&Values::stopLossPercent, &K::stopLossPercent}, {&Values::takeProfitPercent, &K::takeProfitPercent}}};
    return keys;
}

// The keys of an order's map, in the order the book writes them.
enum OrderKey {
    // The enumerators index kOrderKeys and OrderMembers::found, so a key added or moved here must
    // be added or moved in kOrderKeys too.
    orderIdKey,
    clientOrderIdKey,
    sideKey,
    kindKey,
    attachedProtectionKey,
    limitPriceKey,
    quantityKey,
    statusKey,
    reasonKey,
    runIdKey,
    filledQuantityKey,
    feeKey,
    reservedCashKey,
    reservedQuantityKey,
    groupIdKey,
    protectionLegKey,
    requestSha256Key,
    submitSeqKey,
    submissionStatusKey,
    submissionCodeKey,
    fillPriceKey,
    protectedExitKey,
    // Must stay last: its value, 22, is the number of keys and the size of both arrays.
    orderKeyCount
};

const QString *const kOrderKeys[orderKeyCount] = {
    &K::orderId, &K::clientOrderId, &K::side, &K::kind, &K::attachedProtection, &K::limitPrice,
    &K::quantity, &K::status, &K::reason, &K::runId, &K::filledQuantity, &K::fee,
    &K::reservedCash, &K::reservedQuantity, &K::groupId, &K::protectionLeg, &K::requestSha256, &K::submitSeq,
    &K::submissionStatus, &K::submissionCode, &K::fillPrice, &K::protectedExit};

// The members of an order's map, found in one pass.
struct OrderMembers {
    // found starts out all nullptr, so a key the pass does not meet reads as missing. The pointers
    // lead into the map, which must outlive this object.
    explicit OrderMembers(const JsonObject &map) { quantCashFindMembers(map, kOrderKeys, orderKeyCount, found.data()); }
    const JsonValue *operator[](OrderKey key) const { return found[std::size_t(key)]; }
    // The member under one of kOrderKeys.
    const JsonValue *operator()(const QString &key) const
    {
        for (int i = 0; i < orderKeyCount; ++i) {
            // Compares addresses, not texts, so the argument must be the QuantCashKeys constant
            // itself; an equal copy gives nullptr.
            if (kOrderKeys[i] == &key)
                return found[std::size_t(i)];
        }
        return nullptr;
    }
    std::optional<QString> text(OrderKey key) const
    {
        const JsonValue *value = found[std::size_t(key)];
        // A member of another type reads the same as a missing one.
        if (!value || !value->isString())
            return std::nullopt;
        return value->asString();
    }
    std::array<const JsonValue *, orderKeyCount> found{};
};

const QString &orderSideText(Values::Side side)
{
    // Has no word for Side::other, so an order made by the book must be a buy or a sell before it
    // is written.
    return side == Values::Side::buy ? W::buy : W::sell;
}

const QString &orderKindText(Values::Kind kind)
{
    return kind == Values::Kind::limit ? W::limit : W::market;
}

} // namespace

Values::Side Values::sideOf(QStringView text)
{
    return text == W::buy ? Side::buy : text == W::sell ? Side::sell : Side::other;
}

Values::Kind Values::kindOf(QStringView text)
{
    return text == W::market ? Kind::market : text == W::limit ? Kind::limit : Kind::other;
}

Values::Status Values::statusOf(QStringView text)
{
    return text == W::accepted    ? Status::accepted
           : text == W::rejected  ? Status::rejected
           : text == W::filled    ? Status::filled
           : text == W::cancelled ? Status::cancelled
           : text == W::ended     ? Status::ended
                                  : Status::other;
}

Values::Leg Values::legOf(QStringView text)
{
    return text == W::stop ? Leg::stop : text == W::take ? Leg::take : Leg::other;
}

const QString &Values::textOf(Status status)
{
    // Status::other has no word and gives this empty text; it is static because a reference is
    // returned.
    static const QString none;
    switch (status) {
    case Status::accepted:
        return W::accepted;
    case Status::rejected:
        return W::rejected;
    case Status::filled:
        return W::filled;
    case Status::cancelled:
        return W::cancelled;
    case Status::ended:
        return W::ended;
    case Status::other:
        break;
    }
    return none;
}

QuantCashOrderRecord::QuantCashOrderRecord(Values values, Layout layout, JsonValue quantityText)
    : values_(std::move(values)), layout_(layout), quantityText_(std::move(quantityText))
{
    // Every amount but the limit and fill prices is written; those two
    // only when the order has them.
    read_ = std::uint8_t(0x7f & ~bitOf(Amount::limitPrice) & ~bitOf(Amount::fillPrice));
    // Without this bit amount() treats the price as missing and throws, which is what asking a
    // market order for its limit price does.
    if (values_.kind == Values::Kind::limit)
        read_ |= bitOf(Amount::limitPrice);
    // A null text means that the caller has no spelling of its own to keep, so the decimal's is
    // used.
    if (quantityText_.isNull())
        quantityText_ = values_.quantity.toString();
    readProtection();
}

// A bit set in protectionUnread_ marks a percentage that was not read. protectionPercent() reads
// it again, so that the failure reaches whoever needs the number.
void QuantCashOrderRecord::readProtection()
{
    if (values_.attachedProtection)
        protectionUnread_ =
            std::uint8_t(quantCashReadAmounts(values_.attachedProtection->toObject(), protectionKeys(), values_));
}

QuantDecimal QuantCashOrderRecord::protectionPercent(QuantDecimal Values::*percent) const
{
    // Any member other than stopLossPercent counts as the take profit. With protectionUnread_ at
    // 2, the stop loss comes from the values and the take profit is read again from the map.
    const std::size_t slot = percent == &Values::stopLossPercent ? 0 : 1;
    if (!((protectionUnread_ >> slot) & 1u))
        return values_.*percent;
    return J::d(values_.attachedProtection->toObject(), *protectionKeys()[slot].key);
}

QuantCashOrderRecord::QuantCashOrderRecord(const JsonValue &stored) : form_(stored)
{
    if (!stored.isObject()) {
        // A stored value that is no map is kept, not refused here: from then on amount() throws
        // StateError and isStoredAs() is false.
        isMap_ = false;
        return;
    }
    const OrderMembers map(stored.asObject());
    values_.orderId = map.text(orderIdKey);
    values_.clientOrderId = map.text(clientOrderIdKey);
    values_.side = Values::sideOf(J::text(map[sideKey]));
    values_.kind = Values::kindOf(J::text(map[kindKey]));
    if (const JsonValue *protection = map[attachedProtectionKey])
        values_.attachedProtection = *protection;
    values_.status = Values::statusOf(J::text(map[statusKey]));
    values_.reason = map.text(reasonKey);
    values_.runId = map.text(runIdKey);
    values_.groupId = map.text(groupIdKey);
    // The key is looked for first because legOf() gives Leg::other even for an empty text, which
    // would make every ordinary order look like a leg.
    if (const JsonValue *leg = map[protectionLegKey])
        values_.leg = Values::legOf(J::text(leg));
    values_.protectedExit = map[protectedExitKey] != nullptr;
    values_.requestSha256 = map.text(requestSha256Key);
    values_.submitSeq = J::integer(map[submitSeqKey]);
    values_.submissionStatus = Values::statusOf(J::text(map[submissionStatusKey]));
    values_.submissionCode = map.text(submissionCodeKey);
    // Notes that the member exists, whether or not its decimal can be read.
    hasFillPrice_ = map[fillPriceKey] != nullptr;
    // Kept as stored, so that the quantity goes out again in the spelling it came in.
    if (const JsonValue *quantity = map[quantityKey])
        quantityText_ = *quantity;
    // The call returns the bits of the amounts it did not read. If that is fill_price alone, it
    // returns 0x40 and read_ becomes 0x3f.
    read_ = std::uint8_t(~quantCashReadAmounts(map, orderAmountKeys(), values_) & 0x7f);
    // The stored map is held for a second reading only when some amount still needs one.
    if (read_ != 0x7f)
        unreadFrom_ = stored;
    readProtection();
}

// The handle is moved into before_ after the other members have read through it. Members are
// initialized in the order the class declares them, not the order listed here, so before_ must
// stay declared after them.
QuantCashOrderRecord::QuantCashOrderRecord(Handle before, Values values, std::uint16_t changes)
    : values_(std::move(values)),
      read_(before->read_),
      protectionUnread_(before->protectionUnread_),
      isMap_(before->isMap_),
      hasFillPrice_(before->hasFillPrice_ || (changes & fillPrice)),
      layout_(before->layout_),
      changes_(changes),
      unreadFrom_(before->unreadFrom_),
      quantityText_(before->quantityText_),
      before_(std::move(before))
{
    static constexpr std::pair<Change, Amount> amounts[] = {
        {reservedCash, Amount::reservedCash}, {reservedQuantity, Amount::reservedQuantity},
        {filledQuantity, Amount::filledQuantity}, {fillPrice, Amount::fillPrice}, {fee, Amount::fee},
        {quantity, Amount::quantity}};
    for (const auto &[change, amount] : amounts) {
        // A changed amount counts as read, since values_ now holds it: a read_ of 0x3f becomes
        // 0x7f once the fill price is set.
        if (changes & change)
            read_ |= bitOf(amount);
    }
    // A new quantity replaces the kept spelling, which belonged to the old number.
    if (changes & quantity)
        quantityText_ = values_.quantity.toString();
}

QuantCashOrderRecord::Handle QuantCashOrderRecord::terminal(const Handle &before, Values::Status status,
                                                            const QString &reason)
{
    Values values = before->values();
    values.status = status;
    values.reason = reason;
    values.reservedCash = QuantDecimal::zero;
    values.reservedQuantity = QuantDecimal::zero;
    // Each field set above needs its bit here. written() patches only marked members, so one left
    // out would keep its old value in the JSON while values() gives the new one.
    return std::make_shared<const QuantCashOrderRecord>(before, std::move(values),
                                                        Change::status | Change::reason | Change::reservedCash
                                                            | Change::reservedQuantity);
}

QuantDecimal QuantCashOrderRecord::amount(Amount amount) const
{
    if ((read_ >> unsigned(amount)) & 1u)
        return values_.*orderAmountKeys()[std::size_t(amount)].member;
    if (!isMap_)
        throw StateError(QStringLiteral("Cash metadata invariant"));
    if (unreadFrom_.isObject())
        return J::d(unreadFrom_.asObject(), *orderAmountKeys()[std::size_t(amount)].key);
    // There is no stored map to read, so this throws the FormatException of a missing decimal. The
    // cast picks the overload that takes a pointer.
    return J::d(static_cast<const JsonValue *>(nullptr));
}

JsonValue QuantCashOrderRecord::quantityText() const
{
    return quantityText_;
}

// Built from the submission's own status, so an order that was accepted and later cancelled
// through terminal() still answers accepted here.
JsonObject QuantCashOrderRecord::submission() const
{
    JsonObject record;
    record.append(K::orderId, Values::text(values_.orderId));
    record.append(K::status, Values::textOf(values_.submissionStatus));
    if (values_.submissionStatus == Values::Status::rejected)
        record.append(K::code, Values::text(values_.submissionCode));
    return record;
}

JsonObject QuantCashOrderRecord::publicOrder() const
{
    return publicOrder(json().asObject());
}

bool QuantCashOrderRecord::isPrivateKey(QStringView key)
{
    // A member meant to stay inside the book must be listed here; publicOrder() copies everything
    // else.
    for (const QString *hidden : {&K::attachedProtection, &K::protectionLeg, &K::protectedExit, &K::requestSha256,
                                  &K::submitSeq, &K::submissionStatus, &K::submissionCode}) {
        if (key == *hidden)
            return true;
    }
    return false;
}

JsonObject QuantCashOrderRecord::publicOrder(const JsonObject &order)
{
    JsonObject form;
    form.reserve(order.size());
    for (const JsonMember &member : order) {
        if (!isPrivateKey(member.key))
            form.append(member.key, member.value);
    }
    return form;
}

QString QuantCashOrderRecord::orderId(qsizetype n)
{
    return QStringLiteral("order:") + QString::number(n);
}

std::optional<qsizetype> QuantCashOrderRecord::indexOf(QStringView orderId)
{
    static constexpr QStringView prefix = u"order:";
    if (!orderId.startsWith(prefix))
        return std::nullopt;
    const QStringView digits = orderId.mid(prefix.size());
    // QString::number writes no sign and no leading zero.
    if (digits.isEmpty() || digits.size() > 18 || digits.front() == u'0')
        return std::nullopt;
    // Eighteen digits stay below 10^18, which a 64-bit qsizetype holds without overflow. Refusing
    // a leading zero also keeps n at 1 or more, so the index is never negative.
    qsizetype n = 0;
    for (const QChar digit : digits) {
        if (digit < u'0' || digit > u'9')
            return std::nullopt;
        n = n * 10 + (digit.unicode() - u'0');
    }
    // Ids count from 1 and indexes from 0, so "order:12" gives 11. Whether the list is that long
    // is left to the caller.
    return n - 1;
}

const JsonValue &QuantCashOrderRecord::json() const
{
    return form_.json([this] { return written(); });
}

bool QuantCashOrderRecord::isStoredAs(const JsonValue &value) const
{
    return isMap_ && form_.isStoredAs(value, [this] { return written(); });
}

// Asking the earlier record for its JSON can make it write its own predecessor first, so a chain
// of unwritten changes is resolved from the oldest one on.
JsonValue QuantCashOrderRecord::written() const
{
    if (!before_)
        return writtenMade();
    // The members set in their place, as the map has always been changed
    // (the audit refuses an order that is no map before a stage can
    // change it).
    const JsonValue &from = before_->json();
    if (!from.isObject())
        return from;
    JsonObject map = from.asObject();
    // Frees the earlier record, so a long chain of changes does not stay in memory. The map is
    // copied before this because from refers into that record. A second run would take the
    // writtenMade() path, so written() must run only once for a changed record.
    before_.reset();
    const Values &v = values_;
    if (changes_ & Change::status)
        map.insert(K::status, Values::textOf(v.status));
    if (changes_ & Change::reason)
        map.insert(K::reason, Values::text(v.reason));
    if (changes_ & Change::reservedCash)
        map.insert(K::reservedCash, v.reservedCash.toString());
    if (changes_ & Change::reservedQuantity)
        map.insert(K::reservedQuantity, v.reservedQuantity.toString());
    if (changes_ & Change::filledQuantity)
        map.insert(K::filledQuantity, v.filledQuantity.toString());
    if (changes_ & Change::fillPrice)
        map.insert(K::fillPrice, v.fillPrice.toString());
    if (changes_ & Change::fee)
        map.insert(K::fee, v.fee.toString());
    if (changes_ & Change::groupId)
        map.insert(K::groupId, Values::text(v.groupId));
    if (changes_ & Change::protectedExit)
        map.insert(K::protectedExit, true);
    if (changes_ & Change::quantity)
        map.insert(K::quantity, quantityText_);
    return map;
}

JsonValue QuantCashOrderRecord::writtenMade() const
{
    const Values &v = values_;
    const bool leg = layout_ == Layout::leg;
    JsonObject map;
    // Twenty is the fullest map made here: the 22 order keys less fill_price and protected_exit,
    // which only a later change adds.
    map.reserve(20);
    map.append(K::orderId, Values::text(v.orderId));
    map.append(K::clientOrderId, Values::text(v.clientOrderId));
    map.append(K::side, orderSideText(v.side));
    map.append(K::kind, orderKindText(v.kind));
    if (v.attachedProtection)
        map.append(K::attachedProtection, *v.attachedProtection);
    if (v.kind == Values::Kind::limit)
        map.append(K::limitPrice, v.limitPrice.toString());
    // The kept spelling is written, not values_.quantity, so the text the order came with is
    // preserved.
    map.append(K::quantity, quantityText_);
    map.append(K::status, Values::textOf(v.status));
    map.append(K::reason, Values::text(v.reason));
    map.append(K::runId, Values::text(v.runId));
    map.append(K::filledQuantity, v.filledQuantity.toString());
    map.append(K::fee, v.fee.toString());
    map.append(K::reservedCash, v.reservedCash.toString());
    map.append(K::reservedQuantity, v.reservedQuantity.toString());
    // Goes by the layout, not by whether groupId is set: only an order made as a leg gets these
    // two members.
    if (leg) {
        map.append(K::groupId, Values::text(v.groupId));
        map.append(K::protectionLeg, v.leg == Values::Leg::take ? W::take : W::stop);
    }
    map.append(K::requestSha256, Values::text(v.requestSha256));
    // An order without a sequence number is written with 0, so the member is always there.
    map.append(K::submitSeq, v.submitSeq.value_or(0));
    map.append(K::submissionStatus, Values::textOf(v.submissionStatus));
    map.append(K::submissionCode, Values::text(v.submissionCode));
    return map;
}

} // namespace tavrin
