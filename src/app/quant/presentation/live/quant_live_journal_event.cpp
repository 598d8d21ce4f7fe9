/*
 * Builds a journal event either from an intent or from stored JSON, where each rule is checked
 * before the event is returned. Both ways leave the complete object in stored_, which is what gets
 * written back, with the decoded fields beside it for readers.
 */
#include "app/quant/presentation/live/quant_live_journal_event.h"

#include "app/quant/presentation/live/quant_live_record_checks.h"

namespace tavrin {

QuantLiveJournalEvent::QuantLiveJournalEvent(const QuantLivePendingIntent &intent, OrderItemDTO item)
    : stored_(intent.toJson()), identity_(intent.identity()), id_(intent.id()), kind_(intent.kind()),
      item_(std::move(item))
{
    if (kind_ == QuantLiveIntentKind::exit)
        closed_ = intent.quantity();
    // The item was moved into item_, so its JSON is taken from the member. read demands this key,
    // so an event written without it could not be loaded again.
    stored_.insert(QStringLiteral("item"), item_.toJson());
}

QuantLiveJournalEvent QuantLiveJournalEvent::read(const JsonObject &json, qint64 coin,
                                                  const QSet<QuantLiveIntentId> &earlier)
{
    using namespace QuantLiveRecord;
    QuantLiveJournalEvent event;
    event.stored_ = json;
    event.identity_ = QuantLiveRecordIdentity::read(json);
    const QString invalid = QStringLiteral("策略成交归档恢复记录无效");
    const JsonValue *id = json.find(u"id");
    if (!id || !id->isString())
        fail(invalid);
    event.id_ = QuantLiveIntentId(id->asString());
    // The set is looked up but not extended here: the caller has to add each id it has read, or a
    // repeated id would pass.
    if (earlier.contains(event.id_))
        fail(invalid);
    const JsonValue *kind = json.find(u"kind");
    if (!isOneOf(kind, {u"entry", u"exit"}))
        fail(invalid);
    event.kind_ = kind->asString() == u"exit" ? QuantLiveIntentKind::exit : QuantLiveIntentKind::entry;
    const JsonObject item = objectOr(json.value(u"item"), invalid);
    if (event.kind_ == QuantLiveIntentKind::exit) {
        // Entries are not checked for a quantity: only a close names one.
        const std::optional<Decimal> closed = decimalOf(json.find(u"quantity"));
        if (!closed || closed->sign() <= 0)
            fail(invalid);
        event.closed_ = Quantity(*closed);
    }
    event.item_ = OrderItemDTO::fromJson(item);
    const OrderItemDTO &read = event.item_;
    // The item must agree with the event's own identity and the scope's coin, and a quantity of 0
    // is refused like a missing one.
    if (!read.orderId || read.orderId->isEmpty() || !sameProduct(read, coin, event.identity_) || !read.qty
        || read.qty->sign() <= 0 || !isBuyOrSell(read.orderSide))
        fail(QStringLiteral("策略成交归档账户或产品无效"));
    return event;
}

} // namespace tavrin
