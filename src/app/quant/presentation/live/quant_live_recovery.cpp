/*
 * Keeps the journal of one wallet and coin in step with the orders a live run sends and the
 * positions the account shows. An order's life starts with begin, which stores a single pending
 * intent; rejected, opened or closed then ends it, matched by id. Confirmed openings and closes
 * also leave an event, which flush hands to the order records before removing it. After a restart,
 * restore settles what the account proves and refuses the rest, and resolvePending takes up what
 * stayed pending. Journal changes are passed as mutations to the store's update, and they check
 * their conditions inside the mutation.
 */
#include "app/quant/presentation/live/quant_live_recovery.h"

#include "app/utils/errors/exceptions.h"

#include <QSet>

namespace tavrin {

namespace {

using Run = QuantLiveRecovery::Run;

// How far a position's open time may lie before the local send time: with sentAtMs 10000, a
// gmtOpen of 8000 still counts and 7999 does not.
constexpr qint64 kOpenTimeSlackMs = 2000;

[[noreturn]] void refuse(const QString &text)
{
    throw StateError(text);
}

QuantLiveRecordIdentity metadata(const Run &run, const QString &node)
{
    return {run.project, run.market, run.ticker, run.model, node};
}

// The model is left out, so a position opened under an edited model still matches. Callers that
// need the same model use ownedByRunModel or compare it themselves.
bool matches(const Run &run, const QuantLiveOwnedRecord &record)
{
    return record.identity().sameRun(run.project, run.market, run.ticker);
}

// A null record gives false, so the result of find can be passed in directly.
bool ownedByRunModel(const Run &run, const QuantLiveOwnedRecord *record)
{
    return record && matches(run, *record) && record->identity().model == run.model;
}

template <typename V>
bool same(const std::optional<V> &a, const std::optional<V> &b)
{
    // Two absent values are not the same here, unlike with the == of std::optional: a field
    // missing on both sides proves nothing.
    return a && b && *a == *b;
}

// Passes when the position is still the recorded one. Side, price and open time must be equal, but
// the quantity may have shrunk: with 5 recorded, 3 passes while 6 or 0 is refused. The market and
// ticker come from the record rather than the run, because restore also checks records of other
// projects. On return both quantities are known to exist, which restore relies on.
void checkIdentity(const Run &run, const QuantLiveOwnedRecord &record, const OrderItemDTO &position)
{
    const OrderItemDTO &item = record.item();
    const bool sameProduct = position.coinType && position.coinType->wire() == run.coin
        && position.marketType == record.identity().market && position.ticker == record.identity().ticker;
    const bool sameOrder = same(position.orderSide, item.orderSide) && same(position.price, item.price)
        && position.qty && position.qty->sign() > 0 && item.qty && *position.qty <= *item.qty
        && same(position.gmtOpen, item.gmtOpen);
    if (!sameProduct || !sameOrder)
        refuse(QStringLiteral("策略持仓 ") + textOr(position.orderId) + QStringLiteral(" 与保存的归属不一致，禁止接管"));
}

// The intent is compared by id alone, since the caller's copy may differ from the stored one, for
// example in the state that mark sets.
void requirePending(const QuantLiveJournal &journal, const QuantLivePendingIntent &intent, const QString &text)
{
    if (!journal.pending || journal.pending->id() != intent.id())
        refuse(text);
}

const QString kInconsistent = QStringLiteral("策略订单恢复记录不一致，停止下单");

// The confirmed close: the owned record shrinks or goes, the exit event is
// kept for archiving and the pending intent ends.
void finishClose(QuantLiveJournal &journal, const QuantLivePendingIntent &intent, const OrderItemDTO &before,
                 const std::optional<OrderItemDTO> &remaining)
{
    const OrderId orderId = intent.orderId().value_or(OrderId());
    if (!remaining) {
        journal.owned.remove(orderId);
    } else if (const QuantLiveOwnedRecord *owned = journal.owned.find(orderId)) {
        QuantLiveOwnedRecord record = *owned;
        record.setItem(*remaining);
        journal.owned.insert(orderId, std::move(record));
    }
    journal.events.append(QuantLiveJournalEvent(intent, before));
    // This has to come last: restore passes *journal.pending itself as the intent, so an earlier
    // reset would end the object the event is built from.
    journal.pending.reset();
}

// A position without an id is never returned, as an empty optional equals no id.
std::optional<OrderItemDTO> positionWithId(const QList<OrderItemDTO> &positions, const OrderId &orderId)
{
    for (const OrderItemDTO &position : positions) {
        if (position.orderId == orderId)
            return position;
    }
    return std::nullopt;
}

// restore reads a position missing from the list as closed and drops its record. A list that is
// still loading, has failed or belongs to another account would therefore lose ownership, so it is
// refused before anything is compared.
void requireSnapshot(const Run &run, QuantLivePositionsView &monitor)
{
    const QuantLiveAccountMonitorView &account = monitor.accountMonitor();
    if (!account.ready() || account.walletNumber() != run.wallet || account.coin() != run.coin
        || account.ordersLoading() || account.ordersError())
        refuse(QStringLiteral("账户持仓快照尚未完整核验，禁止恢复策略"));
}

// The store and run are held by value in the coroutine, but the monitor is a reference and must
// outlive the task.
QCoro::Task<void> flush(QuantLiveJournalStore store, Run run, QuantLivePositionsView &monitor)
{
    const QuantLiveJournal journal = co_await store.load(run.wallet, run.coin);
    // The loop walks the copy loaded above, so removing each event from the stored journal does
    // not disturb it. Events of other projects stay for their own runs.
    for (const QuantLiveJournalEvent &event : journal.events) {
        if (event.identity().project != run.project)
            continue;
        const QuantLiveAccountMonitorView &account = monitor.accountMonitor();
        // Checked again for each event, because the account or project can change during the
        // awaits. Events not yet archived stay in the journal.
        if (monitor.projectId() != run.project || account.walletNumber() != run.wallet || account.coin() != run.coin)
            refuse(QStringLiteral("归档期间账户或模型已切换，保留待归档执行"));
        const QuantLiveIntentId id = event.id();
        co_await monitor.recordExecution(event.item(), event.closedQuantity(),
                                         QStringLiteral("live-") + id.text());
        // Archived first, removed after: a crash in between archives again
        // under the same key, which adds nothing.
        QuantLiveJournalStore::Mutation mutation1 = [id](QuantLiveJournal &fresh) {
            fresh.events.removeIf([&](const QuantLiveJournalEvent &other) { return other.id() == id; });
        };
        QCoro::Task<QuantLiveJournal> change1 = store.update(run.wallet, run.coin, std::move(mutation1));
        co_await std::move(change1);
    }
}

} // namespace

QuantLiveRecovery::QuantLiveRecovery(QuantLiveJournalStore store, Run run) : store_(std::move(store)), run_(std::move(run))
{
}

// The task ends once the update with the intent has finished. A caller that sends its order only
// after awaiting this leaves a trace to recover from if the reply is lost.
QCoro::Task<QuantLivePendingIntent> QuantLiveRecovery::begin(QuantLiveIntentKind kind, QString node,
                                                             WireEnum<OrderSideEnum> side, Quantity quantity,
                                                             qint64 sentAtMs, QList<OrderId> before,
                                                             std::optional<OrderId> orderId,
                                                             std::optional<QuantLiveProtectionRecord> protection,
                                                             std::optional<QuantLiveProtectionRules> rules) const
{
    // Copied before the first suspension, so that the rest of the coroutine does not read members
    // of an object that may be gone when it resumes. The other methods that work on the journal
    // here do the same.
    const QuantLiveJournalStore store = store_;
    const Run run = run_;
    const QuantLivePendingIntent intent(
        metadata(run, node), QuantLiveIntentId(quantLiveRequestId()),
        {kind, side, quantity, sentAtMs, std::move(before), orderId}, std::move(protection),
        std::move(rules));

    QuantLiveJournalStore::Mutation mutation2 = [run, intent, kind, orderId, quantity, side](QuantLiveJournal &journal) {
        // The journal has one pending slot per wallet and coin, so an unsettled order of any
        // project blocks new ones for all of them.
        if (journal.pending)
            refuse(QStringLiteral("账户存在尚未核验的订单，禁止下单"));
        if (kind == QuantLiveIntentKind::entry) {
            for (const QuantLiveOwnedRecords::Entry &owned : journal.owned) {
                // Since matches ignores the model, a position left by an earlier model of the same
                // project and product also prevents a second entry.
                if (matches(run, owned.record))
                    refuse(QStringLiteral("本策略已有持久化持仓，请先刷新核对，禁止重复开仓"));
            }
        } else {
            // An exit given no order id ends in the same refusal as one for an order that is not
            // owned.
            const QuantLiveOwnedRecord *record = orderId ? journal.owned.find(*orderId) : nullptr;
            if (!ownedByRunModel(run, record))
                refuse(QStringLiteral("平仓订单不属于当前策略，禁止提交"));
            const OrderItemDTO &item = record->item();
            // A partial close is allowed: with 5 owned, closing 2 or 5 passes and 6 is refused.
            // The side is that of the held position, not its opposite.
            if (!item.qty || quantity > *item.qty || item.orderSide != side)
                refuse(QStringLiteral("平仓意图与持久化持仓数量或方向不符"));
        }
        journal.pending = intent;
    };

    QCoro::Task<QuantLiveJournal> change2 = store.update(run.wallet, run.coin, std::move(mutation2));

    co_await std::move(change2);
    co_return intent;
}

// Only the pending intent goes, with no event and no change to owned records, so this is for an
// order known to have had no effect.
QCoro::Task<void> QuantLiveRecovery::rejected(QuantLivePendingIntent intent) const
{
    const QuantLiveJournalStore store = store_;
    const Run run = run_;
    QuantLiveJournalStore::Mutation mutation3 = [intent](QuantLiveJournal &journal) {
        requirePending(journal, intent, kInconsistent);
        journal.pending.reset();
    };
    QCoro::Task<QuantLiveJournal> change3 = store.update(run.wallet, run.coin, std::move(mutation3));
    co_await std::move(change3);
}

// Changes the stored intent only. The caller's copy keeps its old state and can still be passed to
// the other follow-ups.
QCoro::Task<void> QuantLiveRecovery::mark(QuantLivePendingIntent intent, QuantLiveIntentState state) const
{
    const QuantLiveJournalStore store = store_;
    const Run run = run_;
    QuantLiveJournalStore::Mutation mutation4 = [intent, state](QuantLiveJournal &journal) {
        requirePending(journal, intent, kInconsistent);
        journal.pending->setState(state);
    };
    QCoro::Task<QuantLiveJournal> change4 = store.update(run.wallet, run.coin, std::move(mutation4));
    co_await std::move(change4);
}

QCoro::Task<void> QuantLiveRecovery::opened(QuantLivePendingIntent intent, OrderItemDTO position) const
{
    const QuantLiveJournalStore store = store_;
    const Run run = run_;
    // Ownership, event and the end of the intent belong to one update. Were they split, a crash in
    // between could leave a position owned while its entry still counts as pending.
    QuantLiveJournalStore::Mutation mutation5 = [run, intent, position](QuantLiveJournal &journal) {
        requirePending(journal, intent, kInconsistent);
        const OrderId orderId = position.orderId.value_or(OrderId());
        if (journal.owned.contains(orderId))
            refuse(QStringLiteral("订单已归属其他执行，禁止重复接管"));
        journal.owned.insert(orderId, QuantLiveOwnedRecord(metadata(run, intent.identity().node), position, intent));
        journal.events.append(QuantLiveJournalEvent(intent, position));
        journal.pending.reset();
    };
    QCoro::Task<QuantLiveJournal> change5 = store.update(run.wallet, run.coin, std::move(mutation5));
    co_await std::move(change5);
}

// No remaining position means a full close and removes the owned record; otherwise the record
// takes over what is left.
QCoro::Task<void> QuantLiveRecovery::closed(QuantLivePendingIntent intent, OrderItemDTO before,
                                            std::optional<OrderItemDTO> remaining) const
{
    const QuantLiveJournalStore store = store_;
    const Run run = run_;
    QuantLiveJournalStore::Mutation mutation6 = [intent, before, remaining](QuantLiveJournal &journal) {
        requirePending(journal, intent, kInconsistent);
        finishClose(journal, intent, before, remaining);
    };
    QCoro::Task<QuantLiveJournal> change6 = store.update(run.wallet, run.coin, std::move(mutation6));
    co_await std::move(change6);
}

QCoro::Task<void> QuantLiveRecovery::setProtection(OrderId orderId, QuantLiveProtectionRecord protection,
                                                   std::optional<QuantLiveProtectionRules> rules) const
{
    const QuantLiveJournalStore store = store_;
    const Run run = run_;
    // Applied twice, to the loaded journal and again inside the mutation, because ownership may
    // change while the coroutine is suspended.
    const auto ownedRecord = [run, orderId](const QuantLiveJournal &journal) {
        const QuantLiveOwnedRecord *record = journal.owned.find(orderId);
        if (!ownedByRunModel(run, record))
            refuse(QStringLiteral("保护设置的订单归属已变化，停止执行"));
        return *record;
    };
    const QuantLiveJournal current = co_await store.load(run.wallet, run.coin);
    const QuantLiveOwnedRecord stored = ownedRecord(current);
    // Compared as stored: a level written 98.0 is not the "98" given.
    const auto holds = [](const JsonObject &storedForm, const JsonObject &given) {
        for (const JsonMember &entry : given) {
            const JsonValue *value = storedForm.find(entry.key);
            if (!value || *value != entry.value)
                return false;
        }
        return true;
    };
    // The size test makes up for the one-way comparison, so dropping a level from the protection
    // counts as a change.
    const bool sameProtection = stored.protection()
        && stored.protection()->toJson().size() == protection.toJson().size()
        && holds(stored.protection()->toJson(), protection.toJson());
    // Rules that are not given are not compared, and given ones match even if the stored rules
    // have further fields. With nothing changed the journal is not written.
    if (sameProtection && (!rules || (stored.protectionRules() && holds(stored.protectionRules()->toJson(), rules->toJson()))))
        co_return;
    QuantLiveJournalStore::Mutation mutation7 = [ownedRecord, orderId, protection, rules](QuantLiveJournal &journal) {
        QuantLiveOwnedRecord record = ownedRecord(journal);
        record.setProtection(protection, rules);
        journal.owned.insert(orderId, std::move(record));
    };
    QCoro::Task<QuantLiveJournal> change7 = store.update(run.wallet, run.coin, std::move(mutation7));
    co_await std::move(change7);
}

QCoro::Task<void> QuantLiveRecovery::flushEvents(QuantLivePositionsView &monitor) const
{
    co_await flush(store_, run_, monitor);
}

QCoro::Task<QMap<OrderId, QString>> QuantLiveRecovery::restore(QuantLivePositionsView &monitor) const
{
    const QuantLiveJournalStore store = store_;
    const Run run = run_;
    requireSnapshot(run, monitor);
    // Both lists are taken before the first await, so that the steps below judge one snapshot even
    // if the monitor moves on meanwhile.
    const QList<OrderItemDTO> positions = monitor.positions();
    const QList<QuantLiveExecutionRecord> executions = monitor.recentExecutions();

    const QuantLiveJournal journal = co_await store.load(run.wallet, run.coin);
    if (journal.pending) {
        const QuantLivePendingIntent pending = *journal.pending;
        // An unconfirmed entry has no order id to look up in the account, so it is left for
        // resolvePending.
        if (pending.kind() == QuantLiveIntentKind::entry)
            refuse(QStringLiteral("上一笔开仓结果尚未确认（模型 ") + pending.identity().project
                   + QStringLiteral("，请求 ") + pending.id().text()
                   + QStringLiteral("），禁止自动重试；交易接口未提供可核对的订单编号"));
        const OrderId orderId = pending.orderId().value_or(OrderId());
        // The reader refuses an exit whose position the journal does not own.
        const QuantLiveOwnedRecord record = *journal.owned.find(orderId);
        const OrderItemDTO item = record.item();
        const std::optional<OrderItemDTO> current = positionWithId(positions, orderId);
        // No position under this id means that the close went through in full, and finishClose
        // then removes the record.
        if (current) {
            checkIdentity(run, record, *current);
            // With 5 owned and a close of 2, a position of 3 or less confirms the close, while 4
            // or 5 leaves it in doubt and is refused.
            if (*current->qty > *item.qty - pending.quantity())
                refuse(QStringLiteral("上一笔平仓结果尚未确认：") + orderId.text() + QStringLiteral("，禁止重复提交"));
        }
        QuantLiveJournalStore::Mutation mutation8 = [pending, item, current](QuantLiveJournal &fresh) {
            requirePending(fresh, pending, QStringLiteral("待核验订单已变化，请重新核对"));
            finishClose(fresh, *fresh.pending, item, current);
        };
        QCoro::Task<QuantLiveJournal> change8 = store.update(run.wallet, run.coin, std::move(mutation8));
        co_await std::move(change8);
    }

    // Runs over the owned records of every project in this journal. A record whose position is
    // gone is dropped without an event, and one mismatch refuses the whole step before fresh.owned
    // is replaced. It must follow the settling of a pending exit, because dropping that exit's
    // record first would leave a journal the reader refuses.
    QuantLiveJournalStore::Mutation mutation9 = [run, positions](QuantLiveJournal &fresh) {
        QuantLiveOwnedRecords owned;
        for (const QuantLiveOwnedRecords::Entry &entry : fresh.owned) {
            const std::optional<OrderItemDTO> current = positionWithId(positions, entry.id);
            if (!current)
                continue;
            QuantLiveOwnedRecord record = entry.record;
            checkIdentity(run, record, *current);
            record.setItem(*current);
            owned.insert(entry.id, std::move(record));
        }
        fresh.owned = std::move(owned);
    };

    QCoro::Task<QuantLiveJournal> change9 = store.update(run.wallet, run.coin, std::move(mutation9));

    const QuantLiveJournal reconciled = co_await std::move(change9);

    co_await flush(store, run, monitor);
    // Order records that could not be read or saved stop the restore, as the executions compared
    // below come from them.
    if (const std::optional<QString> error = monitor.recordsError())
        refuse(*error);

    QMap<OrderId, QString> owned;
    for (const QuantLiveOwnedRecords::Entry &entry : reconciled.owned) {
        const QuantLiveRecordIdentity &identity = entry.record.identity();
        if (!matches(run, entry.record))
            continue;
        // Refused rather than skipped: leaving the position out of the result would make the run
        // look flat while it still holds one.
        if (identity.model != run.model)
            refuse(QStringLiteral("现有持仓对应的策略参数已修改，请恢复原策略版本或先处理持仓"));
        owned.insert(entry.id, identity.node);
    }
    for (const QuantLiveExecutionRecord &execution : executions) {
        const OrderId orderId = execution.item.orderId.value_or(OrderId());
        // Only a record marked as holding, for this product and with its position still in the
        // account, needs an owner in the journal. One whose position has gone is passed over.
        if (execution.state != u"holding" || execution.item.marketType != run.market
            || execution.item.ticker != run.ticker || !positionWithId(positions, orderId))
            continue;
        if (!owned.contains(orderId))
            refuse(QStringLiteral("旧版策略持仓 ") + orderId.text()
                   + QStringLiteral(" 缺少可验证的执行归属，请先处理该持仓；不会将其当成空仓重新开仓"));
    }
    co_return owned;
}

QCoro::Task<QuantLiveRecovery::Resolution> QuantLiveRecovery::resolvePending(QuantLivePositionsView &monitor,
                                                                             std::function<void(QString)> log) const
{
    const QuantLiveJournalStore store = store_;
    const Run run = run_;
    requireSnapshot(run, monitor);
    const QList<OrderItemDTO> positions = monitor.positions();
    const QuantLiveJournal journal = co_await store.load(run.wallet, run.coin);
    if (!journal.pending) {
        log(QStringLiteral("没有待核验订单"));
        co_return Resolution::none;
    }
    const QuantLivePendingIntent pending = *journal.pending;
    const QString id = pending.id().text();
    const WireEnum<OrderSideEnum> side = pending.side();
    const Quantity quantity = pending.quantity();
    // This coroutine lambda captures by reference, so settle and the locals it uses must live
    // until its task ends; each call is awaited before the method returns.
    const auto settle = [&](auto mutation) -> QCoro::Task<void> {
        QuantLiveJournalStore::Mutation mutation10 = [pending, mutation](QuantLiveJournal &fresh) {
            requirePending(fresh, pending, QStringLiteral("待核验订单已变化，请重新核对"));
            mutation(fresh);
        };
        QCoro::Task<QuantLiveJournal> change10 = store.update(run.wallet, run.coin, std::move(mutation10));
        co_await std::move(change10);
    };

    if (pending.kind() == QuantLiveIntentKind::entry) {
        // The candidates an accepted opening is confirmed by.
        const QSet<OrderId> before(pending.before().cbegin(), pending.before().cend());
        const qint64 sentAt = pending.sentAtMs();
        QList<OrderItemDTO> candidates;
        for (const OrderItemDTO &position : positions) {
            // An optional field that is absent rules the position out. The quantity must equal the
            // intent's exactly, and ids listed in before are excluded because those positions
            // existed already.
            if (position.orderId && !before.contains(*position.orderId) && position.coinType
                && position.coinType->wire() == run.coin && position.marketType
                && *position.marketType == pending.identity().market && position.ticker == pending.identity().ticker
                && position.orderSide == side && position.qty && *position.qty == quantity
                && position.gmtOpen && *position.gmtOpen >= sentAt - kOpenTimeSlackMs)
                candidates.append(position);
        }
        if (candidates.size() == 1) {
            const OrderItemDTO position = candidates.first();
            // A separate object built from the local copies, so the awaited call does not depend
            // on this one staying alive. opened checks again that the intent is still pending.
            QuantLiveRecovery opener(store, run);
            co_await opener.opened(pending, position);
            log(QStringLiteral("待核验开仓已按账户持仓确认：请求 ") + id + QStringLiteral(" · ") + textOr(position.orderId));
            co_return Resolution::opened;
        }
        // Finding no match has meaning only because requireSnapshot has ruled out a list that is
        // loading or failed.
        if (candidates.isEmpty()) {
            auto clearing = settle([](QuantLiveJournal &fresh) { fresh.pending.reset(); });
            co_await std::move(clearing);
            log(QStringLiteral("待核验开仓在账户中没有对应持仓，已清除：请求 ") + id);
            co_return Resolution::cleared;
        }
        // Several matches cannot be told apart, so the intent stays and begin goes on refusing
        // orders.
        log(QStringLiteral("待核验开仓对应多笔持仓，仍禁止下单：请求 ") + id);
        co_return Resolution::kept;
    }

    const OrderId orderId = pending.orderId().value_or(OrderId());
    // The reader refuses an exit whose position the journal does not own.
    const QuantLiveOwnedRecord record = *journal.owned.find(orderId);
    const OrderItemDTO &item = record.item();
    const std::optional<OrderItemDTO> current = positionWithId(positions, orderId);
    bool unchanged = false;
    // Only an equal quantity, such as 5 before and 5 now, shows that the exit did nothing. A
    // vanished position, or one smaller by at least the intent's quantity, is for restore to
    // confirm as a close.
    if (current && current->qty && item.qty && *current->qty == *item.qty) {
        // A failed identity check is caught so that it ends as kept with a log line instead of
        // leaving the method as an exception.
        try {
            checkIdentity(run, record, *current);
            unchanged = true;
        } catch (const StateError &) {
        }
    }
    if (unchanged) {
        auto clearing = settle([](QuantLiveJournal &fresh) { fresh.pending.reset(); });
        co_await std::move(clearing);
        log(QStringLiteral("待核验平仓的持仓未变化，已清除：") + orderId.text());
        co_return Resolution::cleared;
    }
    log(QStringLiteral("待核验平仓无法按账户核验，仍禁止下单：") + orderId.text());
    co_return Resolution::kept;
}

} // namespace tavrin
