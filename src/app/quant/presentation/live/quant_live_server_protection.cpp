/*
 * Brings the broker's stop and take levels of one position in line with its entry's rules and
 * records each stage through the run's recovery. Rules come from the journal or from the model's
 * entry node, levels are computed from them and compared with what the broker shows. On a match
 * the record is confirmed. Otherwise it is written as prepared, the change is sent, its outcome
 * recorded, and the account's orders are reloaded until they show the levels or the attempts run
 * out, which ends in a StateError. The coroutines share the run through a shared_ptr.
 */
#include "app/quant/presentation/live/quant_live_server_protection.h"

#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/modules/home/workbench/strategy/graph/composition_references.h"
#include "app/quant/presentation/live/quant_live_account_reads.h"
#include "app/quant/presentation/live/quant_live_orders.h"
#include "app/quant/presentation/live/quant_live_protection.h"
#include "app/quant/presentation/live/quant_live_protection_record.h"
#include "app/quant/presentation/live/quant_live_run.h"
#include "app/utils/clock/clock.h"
#include "app/utils/errors/exceptions.h"

#include <chrono>

namespace tavrin {

namespace {

// Goes from the order id to a node id through the run's entryNodes, then searches the model for an
// entry node with that id. An order without a mapping gives an empty id, which is kept from
// matching a node that has no id itself, so it ends in the StateError.
JsonObject entryNode(const QuantLiveRun &run, const OrderId &orderId)
{
    const QString id = run.entryNodes.value(orderId);
    for (const JsonValue &value : run.model.value(u"nodes").toArray()) {
        const JsonObject node = value.toObject();
        if (!id.isEmpty() && node.value(u"id").toString() == id && node.value(u"kind").toString() == u"entry")
            return node;
    }
    throw StateError(QStringLiteral("策略持仓缺少入场节点，无法核验服务端保护"));
}

// An owned position's rules: those stored with its record, else the entry's
// settings, which name their modes as the model writes them.
struct EntryRules {
    // When set, these rules win in each method below and the settings are ignored, so a position
    // keeps the rules it was recorded with even if the model's settings have changed since.
    std::optional<QuantLiveProtectionRules> stored;
    JsonObject settings; // read only when none are stored

    bool unprotected() const { return stored ? stored->unprotected() : QuantLiveProtection::unprotected(settings); }
    QuantLiveProtection protection() const
    {
        return stored ? QuantLiveProtection(*stored) : QuantLiveProtection(settings, {});
    }
    // What the owned record keeps once the levels are set.
    QuantLiveProtectionRules record() const { return stored ? *stored : QuantLiveProtectionRules::ofSettings(settings); }
};

// The rules stored with the owned record, else the entry's settings with
// its values resolved from the composition's current parameters.
QCoro::Task<EntryRules> protectionRules(std::shared_ptr<QuantLiveRun> run, OrderId orderId)
{
    // Looked up before the journal is read, so a position without an entry node fails even when
    // its record holds rules.
    const JsonObject node = entryNode(*run, orderId);
    auto loading = run->positionsMonitor.journalStore().load(run->walletNumber, run->coin);
    const QuantLiveJournal journal = co_await std::move(loading);
    const QuantLiveOwnedRecord *owned = journal.owned.find(orderId);
    if (owned && owned->protectionRules())
        co_return EntryRules{owned->protectionRules(), {}};
    JsonObject rules = node.value(u"settings").toObject();
    const CompositionNode *composed =
        run->composition ? run->composition->node(node.value(u"id").toString()) : nullptr;
    if (composed) {
        // Only these two values are replaced; the modes stay as the model wrote them. Without a
        // composition, or when it lacks the node, the settings are used unchanged.
        for (const QString &key : {QStringLiteral("stopLossValue"), QStringLiteral("takeProfitValue")})
            rules.insert(key, CompositionReferences::resolved(run->composition->content(), *composed, key));
    }
    co_return EntryRules{std::nullopt, rules};
}

QString shownLevel(const std::optional<Decimal> &level) { return level ? level->toString() : QStringLiteral("—"); }

// Writes the confirmed record with its rules, then logs the success once for each time the
// protection is established. The caller must have seen matching levels on the position first.
QCoro::Task<void> confirm(std::shared_ptr<QuantLiveRun> run, OrderId orderId, QuantLiveLevels levels,
                          QuantLiveProtectionRules rules)
{
    // The run's recovery must be set here. The copy lives in this coroutine, so a reset of the
    // run's optional during the wait does not destroy the object in use.
    const QuantLiveRecovery recovery = *run->recovery;
    auto saving =
        recovery.setProtection(orderId, QuantLiveProtectionRecord(levels, QuantLiveProtectionState::confirmed), rules);
    co_await std::move(saving);
    // A repeated check of a protected position renews the record but logs nothing. verify takes
    // the id out before it sends a change, so the next confirmation is logged again.
    if (run->protectedOrders.contains(orderId))
        co_return;
    run->protectedOrders.insert(orderId);
    run->log(QStringLiteral("服务端止损止盈已核验"),
             run->ticker + QStringLiteral(" · ") + orderId.text() + QStringLiteral(" · 止损 ") + shownLevel(levels.stop)
                 + QStringLiteral(" · 止盈 ") + shownLevel(levels.take),
             true);
}

struct ModifyOutcome {
    QuantLiveProtectionState state;
    QString detail;
};

// Sends the levels and turns each reply into a state and a text for verify's record and message.
// When no trading API is connected, run->api() throws before anything is sent; that error leaves
// this method, and the record stays at prepared.
QCoro::Task<ModifyOutcome> modify(std::shared_ptr<QuantLiveRun> run, OrderId orderId, QuantLiveLevels levels)
{
    OrderUpdateDTO change;
    change.orderId = orderId;
    if (levels.stop)
        change.stopLose = Price(*levels.stop);
    if (levels.take)
        change.stopProfit = Price(*levels.take);
    // With both clear flags false, a level that is not given is merely left out of the request and
    // does not ask for a removal.
    change.clearStopLoss = false;
    change.clearTakeProfit = false;
    auto sending = QuantLiveAccountReads::send(
        [api = run->api(), change]() { return api->orderModifyStopProfitLoss(change, true); });
    const QuantLiveAccountReads::Outcome outcome = co_await std::move(sending);
    if (outcome.failure) {
        // A refusal reads as the service's exception; anything else as the
        // failure itself.
        QString text = outcome.refusal ? outcome.refusal->toString() : QString();
        // Rethrowing is how the text is got out of an exception_ptr. A refusal's text is already
        // set and is kept.
        try {
            std::rethrow_exception(outcome.failure);
        } catch (const std::exception &error) {
            if (text.isEmpty())
                text = exceptionText(error);
        }
        // Without a refusal it is open whether the change took effect, so the state is unknown and
        // verify goes on polling as it does after an acceptance.
        co_return ModifyOutcome{outcome.refusal ? QuantLiveProtectionState::rejected : QuantLiveProtectionState::unknown,
                                text};
    }
    if (!outcome.accepted()) {
        const QString message = outcome.answer.msg.isEmpty() ? QStringLiteral("交易服务未接受保护价格") : outcome.answer.msg;
        co_return ModifyOutcome{QuantLiveProtectionState::rejected, message};
    }
    co_return ModifyOutcome{QuantLiveProtectionState::accepted, QString()};
}

} // namespace

namespace QuantLiveServerProtection {

QCoro::Task<void> verify(std::shared_ptr<QuantLiveRun> run, OrderItemDTO position, qint64 generation,
                         std::optional<TickerDetailDTO> detail)
{
    const OrderId orderId = position.orderId.value_or(OrderId());
    auto reading = protectionRules(run, orderId);
    const EntryRules rules = co_await std::move(reading);
    if (rules.unprotected())
        co_return;
    // A detail handed in saves this read. After the wait the generation is checked before the
    // answer is used, so a stopped or restarted run fails here.
    if (!detail) {
        auto detailRead = QuantLiveAccountReads::tickerDetail(run->api(), run->ticker, run->market);
        const ApiBaseResponseModel<TickerDetailDTO> answer = co_await std::move(detailRead);
        run->require(generation);
        QuantLiveAccountReads::requireDetail(*run, answer, true, QStringLiteral("产品保护价格规则尚未核验"));
        detail = answer.data;
    }
    const Decimal entry = position.price ? position.price->decimal() : Decimal();
    // A missing side becomes -1, which is neither long (1) nor short (0).
    const qint64 side = position.orderSide ? position.orderSide->wire() : -1;
    const QuantLiveLevels levels = quantLiveBrokerLevels(rules.protection(), entry, side, *detail);
    const QuantLiveProtectionRules ruleRecord = rules.record();
    if (quantLiveProtectionMatches(position, levels)) {
        co_await confirm(run, orderId, levels, ruleRecord);
        co_return;
    }
    run->protectedOrders.remove(orderId);
    const QuantLiveRecovery recovery = *run->recovery;
    // The record is written before the request goes out, so the intended levels and rules are on
    // file even if the run ends before an answer comes. The check after it keeps a run that is no
    // longer current from sending.
    auto preparing =
        recovery.setProtection(orderId, QuantLiveProtectionRecord(levels, QuantLiveProtectionState::prepared), ruleRecord);
    co_await std::move(preparing);
    run->require(generation);
    auto modifying = modify(run, orderId, levels);
    const ModifyOutcome outcome = co_await std::move(modifying);
    // The outcome is recorded without checking the generation first, so an answer to a request
    // already sent is kept even when the run has stopped meanwhile. The rules went in with the
    // prepared record.
    auto settling = recovery.setProtection(orderId, QuantLiveProtectionRecord(levels, outcome.state));
    co_await std::move(settling);

    // What the account shows decides, not the reply. Each round reloads the orders; leaving the
    // account ends the loop in the error below, and orders that are not settled only cost a round.
    for (int attempt = 0; attempt < QuantLiveOrders::confirmationAttempts; ++attempt) {
        auto reloading = run->accountMonitor.refreshOrders();
        co_await std::move(reloading);
        if (QuantLiveAccountReads::accountLeft(*run))
            break;
        if (QuantLiveAccountReads::ordersSettled(*run)) {
            std::optional<OrderItemDTO> held;
            for (const OrderItemDTO &item : run->positionsMonitor.positions()) {
                if (item.orderId == orderId)
                    held = item;
            }
            // A position that is gone needs no protection, so this ends normally, without the
            // error.
            if (!held) {
                auto restoring = QuantLiveOrders::restoreOwned(run);
                co_await std::move(restoring);
                run->log(QStringLiteral("保护核验结束"),
                         run->ticker + QStringLiteral(" · ") + orderId.text() + QStringLiteral(" · 券商已无该持仓"), true);
                co_return;
            }
            if (quantLiveProtectionMatches(*held, levels)) {
                co_await confirm(run, orderId, levels, ruleRecord);
                co_return;
            }
            // Checked after the comparison: a refused change still counts as confirmed if the
            // levels already match. If they do not, one settled reading is enough, while accepted
            // and unknown use all attempts.
            if (outcome.state == QuantLiveProtectionState::rejected)
                break;
        }
        co_await Clock::current().delay(std::chrono::milliseconds(QuantLiveOrders::confirmationDelayMs));
    }
    // Accepted and unknown share the wording for not yet verified; only a refusal is named as one.
    // The detail is added when there is a text.
    throw StateError(QStringLiteral("服务端止损止盈")
                     + (outcome.state == QuantLiveProtectionState::rejected ? QStringLiteral("被拒绝") : QStringLiteral("尚未核验"))
                     + QStringLiteral("：") + orderId.text()
                     + (outcome.detail.isEmpty() ? QString() : QStringLiteral(" · ") + outcome.detail)
                     + QStringLiteral("。已暂停策略，不会重复开仓或擅自平仓"));
}

} // namespace QuantLiveServerProtection

} // namespace tavrin
