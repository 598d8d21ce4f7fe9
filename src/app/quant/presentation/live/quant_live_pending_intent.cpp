/*
 * Encodes an announced order for the journal and decodes it again with its rules checked. The
 * constructor builds the JSON from typed values, read builds the typed values from JSON and keeps
 * that JSON untouched, and setState is the one later change, made to both forms. Any broken rule
 * in read throws, so a caller gets a complete intent or none.
 */
#include "app/quant/presentation/live/quant_live_pending_intent.h"

#include "app/quant/presentation/live/quant_live_record_checks.h"
#include "app/utils/json/json_writer.h"

namespace tavrin {

namespace {

using QuantLiveRecord::fail;
using QuantLiveRecord::isNonEmptyText;
using QuantLiveRecord::isOneOf;

// A value's text as the quantity's decimal reads it: a string as it is, a
// number as written, anything else as its JSON text (which no decimal
// reads, so the parser names it in its own failure).
QString textForm(const JsonValue *value)
{
    if (!value)
        return QStringLiteral("null");
    if (value->isString())
        return value->asString();
    if (value->isNumber())
        return value->asNumber().text();
    return QString::fromUtf8(Json::compact(*value));
}

// None for an absent key, for a value that is no integer and for an integer toInt64 gives no value
// for, so the caller has one optional to test.
std::optional<qint64> integerOf(const JsonValue *value)
{
    return value && value->isInteger() ? value->asNumber().toInt64() : std::nullopt;
}

// Expects text that read has already limited to the three state words; any other word would pass
// as prepared.
QuantLiveIntentState stateOf(const QString &text)
{
    if (text == u"accepted")
        return QuantLiveIntentState::accepted;
    if (text == u"unknown")
        return QuantLiveIntentState::unknown;
    return QuantLiveIntentState::prepared;
}

} // namespace

QString quantLiveIntentKindText(QuantLiveIntentKind kind)
{
    return kind == QuantLiveIntentKind::exit ? QStringLiteral("exit") : QStringLiteral("entry");
}

QString quantLiveIntentStateText(QuantLiveIntentState state)
{
    switch (state) {
    case QuantLiveIntentState::accepted:
        return QStringLiteral("accepted");
    case QuantLiveIntentState::unknown:
        return QStringLiteral("unknown");
    case QuantLiveIntentState::prepared:
        break;
    }
    return QStringLiteral("prepared");
}

// stored_ is declared first in the class, so the identity is encoded before it is moved from. The
// body reads the members because the parameters have been moved from by then, and state_ still
// holds its default, prepared.
QuantLivePendingIntent::QuantLivePendingIntent(QuantLiveRecordIdentity identity, QuantLiveIntentId id, Order order,
                                               std::optional<QuantLiveProtectionRecord> protection,
                                               std::optional<QuantLiveProtectionRules> rules)
    : stored_(identity.toJson()), identity_(std::move(identity)), id_(std::move(id)), order_(std::move(order)),
      protection_(std::move(protection)), rules_(std::move(rules))
{
    stored_.append(QStringLiteral("id"), id_.text());
    stored_.append(QStringLiteral("kind"), quantLiveIntentKindText(order_.kind));
    stored_.append(QStringLiteral("side"), order_.side.wire());
    stored_.append(QStringLiteral("quantity"), order_.quantity.toString());
    stored_.append(QStringLiteral("sentAt"), order_.sentAtMs);
    JsonArray ids;
    ids.reserve(order_.before.size());
    for (const OrderId &before : order_.before)
        ids.append(before.text());
    stored_.append(QStringLiteral("before"), ids);
    // Without an order id the key is written as an explicit null. read accepts that for an entry
    // and refuses it for an exit, so an exit has to be built with the id of its position.
    stored_.append(QStringLiteral("orderId"), order_.orderId ? JsonValue(order_.orderId->text()) : JsonValue(nullptr));
    stored_.append(QStringLiteral("state"), quantLiveIntentStateText(state_));
    if (protection_)
        stored_.append(QStringLiteral("protection"), protection_->toJson());
    if (rules_)
        stored_.append(QStringLiteral("protectionRules"), rules_->toJson());
}

QuantLivePendingIntent QuantLivePendingIntent::read(const JsonObject &json)
{
    QuantLivePendingIntent intent;
    intent.stored_ = json;
    intent.identity_ = QuantLiveRecordIdentity::read(json);
    intent.protection_ = QuantLiveProtectionRecord::read(json.value(u"protection"));
    intent.rules_ = QuantLiveProtectionRules::read(json.value(u"protectionRules"));

    const QString invalid = QStringLiteral("待核验订单恢复记录无效");
    const JsonValue *id = json.find(u"id");
    const JsonValue *kind = json.find(u"kind");
    const JsonValue *state = json.find(u"state");
    const std::optional<qint64> sentAt = integerOf(json.find(u"sentAt"));
    const std::optional<qint64> side = integerOf(json.find(u"side"));
    // A missing or non-integer side is an empty optional, equal to neither 0 nor 1, so it fails
    // here as well. fail throws, and the dereferences of id, kind, state, side and sentAt below
    // depend on that.
    if (!isNonEmptyText(id) || !isOneOf(kind, {u"entry", u"exit"})
        || !isOneOf(state, {u"prepared", u"accepted", u"unknown"}) || !sentAt || !(side == 0 || side == 1))
        fail(invalid);
    intent.id_ = QuantLiveIntentId(id->asString());
    intent.state_ = stateOf(state->asString());
    Order &order = intent.order_;
    order.kind = kind->asString() == u"exit" ? QuantLiveIntentKind::exit : QuantLiveIntentKind::entry;
    order.side = WireEnum<OrderSideEnum>(*side);
    order.sentAtMs = *sentAt;

    order.quantity = Quantity(Decimal::parse(textForm(json.find(u"quantity"))));
    // Quantities such as "0" and "-1" parse but are refused here, with the record's text instead
    // of the parser's.
    if (order.quantity.sign() <= 0)
        fail(invalid);

    const JsonValue *before = json.find(u"before");
    // The list may be empty but not missing, and one element that is not a string fails the whole
    // record.
    if (!before || !before->isArray())
        fail(invalid);
    order.before.reserve(before->asArray().size());
    for (const JsonValue &held : before->asArray()) {
        if (!held.isString())
            fail(invalid);
        order.before.append(OrderId(held.asString()));
    }

    const JsonValue *orderId = json.find(u"orderId");
    if (orderId && orderId->isString())
        order.orderId = OrderId(orderId->asString());
    else if (order.kind == QuantLiveIntentKind::exit)
        fail(invalid);
    return intent;
}

void QuantLivePendingIntent::setState(QuantLiveIntentState state)
{
    state_ = state;
    // Without this, toJson would go on giving the old state. The key is already present in both a
    // built and a read intent, so its value is replaced.
    stored_.insert(QStringLiteral("state"), quantLiveIntentStateText(state));
}

} // namespace tavrin
