/*
 * Keeps the signed-in account's wallet, floating profit and onboarding states current from bus
 * events, REST answers and the app's return to the foreground. Events start coroutines through one
 * quiet launcher; a coroutine that writes fields takes a watch on the service before it waits and
 * drops its answer if the service was closed meanwhile. Events and answers write the same
 * observables, and balances are computed from these on request. The event subscriptions begin in
 * onInit, after the constructor has found the API and the user store, and end in onClose.
 */
#include "app/services/wallet/wallet_service.h"

#include "app/data/providers/api_provider.h"
#include "app/dataSdk/enums/application_status_enum.h"
#include "app/dataSdk/enums/stage_code_enum.h"
#include "app/dataSdk/utils/http_util.h"
#include "app/events/trade_events.h"
#include "app/services/user/user_info_service.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/async/quiet_task.h"
#include "app/utils/clock/clock.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/event_bus/event_bus.h"

#include <chrono>
#include <exception>
#include <utility>

namespace tavrin {

namespace {

constexpr qint64 kDefaultOldExpireDays = 30;

// Takes the provider by value, so the coroutine's frame keeps it alive through the wait even if
// the service goes first. The callable and the request are named locals for the same reason.
QCoro::Task<UserStatusDTO> silentUserStatus(std::shared_ptr<ApiProvider> api)
{
    auto call = [api] { return api->publicGetUserStatus(); };
    auto request = HttpUtil::runWithSilentErrors(call);
    auto answer = co_await std::move(request);
    co_return std::move(answer.data);
}

// Holds nothing of the service, so the delay may outlast it; the zero float reaches the service
// through the bus like a pushed one.
QCoro::Task<void> fireZeroFloatLater()
{
    co_await Clock::current().delay(std::chrono::seconds(1));
    eventBus().fire(WalletProfitFloatEvent(WsProfitFloatResponse{}));
}

// A stage record as an account frame reports it.
std::shared_ptr<const UserStageInfoVO> stageOf(const AccountStatusChangeDTO &change, bool withCode)
{
    auto stage = std::make_shared<UserStageInfoVO>();
    stage->status = change.currentStageStatus;
    // Only the pilot record carries the code; for the opening stages the code has already chosen
    // which field takes the record.
    if (withCode)
        stage->code = change.currentStage;
    stage->remark = change.remark;
    return stage;
}

// An absent stage gives null, so assigning the result clears the stage held before.
std::shared_ptr<const UserStageInfoVO> shared(const std::optional<UserStageInfoVO> &stage)
{
    return stage ? std::make_shared<const UserStageInfoVO>(*stage) : nullptr;
}

} // namespace

WalletService::WalletService(Options options) : options_(std::move(options))
{
    DependencyContainer &container = DependencyContainer::instance();
    api_ = container.find<ApiProvider>();
    users_ = container.find<UserInfoService>();
}

WalletService::~WalletService() = default;

void WalletService::onInit()
{
    EventBus &bus = eventBus();
    // The event is only a signal: its content is ignored and the wallet is loaded again.
    walletUpdates_ = bus.subscribe<WsWalletUpdateEvent>([this](const WsWalletUpdateEvent &) { runGuardedTask(syncWalletInfo()); });
    pilotChanges_ = bus.subscribe<PilotStatusEvent>([this](const PilotStatusEvent &event) { onPilotStatus(event.data); });
    openingChanges_ = bus.subscribe<OpenAccountStatusNewEvent>(
        [this](const OpenAccountStatusNewEvent &event) { onOpenAccountStatus(event.data); });
    floatChanges_ = bus.subscribe<WalletProfitFloatEvent>([this](const std::shared_ptr<const WalletProfitFloatEvent> &event) {
        // Shares ownership with the event while pointing at its data: nothing is copied, and the
        // event lives as long as this float is held.
        walletFloat_ = std::shared_ptr<const WsProfitFloatResponse>(event, &event->data);
    });

    qint64 storedCoin = value(CoinTypeEnum::usdt);
    try {
        storedCoin = users_->getOneMustExist<qint64>([] { return value(CoinTypeEnum::usdt); }, UserStoreKey::coinType);
    } catch (const FormatException &) {
        // A stored value of another type reads as the default.
    }
    // Any stored number other than the USD one, an unknown one included, ends as USDT. The field
    // is set directly, not through onChangeCoin, so starting up neither writes the store nor fires
    // a change event.
    coinType_ = storedCoin == value(CoinTypeEnum::usd) ? CoinType::usd : CoinType::usdt;

    runGuardedTask(refreshStatus());
    // Asks the server only if the opened and in-review states were set before the start; with the
    // default states it ends at once.
    runGuardedTask(refreshPilotStatus());
    runGuardedTask(syncWalletInfo());
    lifecycle_ = AppLifecycle::subscribe(*this);
}

void WalletService::onClose()
{
    // Subscriptions go first so that no event starts another load; ending the watch then makes the
    // loads already waiting drop their answers.
    walletUpdates_.cancel();
    pilotChanges_.cancel();
    openingChanges_.cancel();
    floatChanges_.cancel();
    lifecycle_.cancel();
    // Loads still under way take no answer once the account is retired:
    // the stored user record is no longer this account's.
    alive_.end();
}

void WalletService::didChangeAppLifecycleState(AppLifecycleState state)
{
    if (state == AppLifecycleState::resumed)
        runGuardedTask(refreshStatus());
}

WalletBalance WalletService::balance() const
{
    // A snapshot: it shares the records held now, and a later load or float replaces the fields
    // without changing it.
    return WalletBalance(walletDetail_(), walletFloat_(), coinType_());
}

QString WalletService::walletNumber() const
{
    const auto &detail = walletDetail_();
    return detail ? detail->walletNumber.value_or(QString()) : QString();
}

QString WalletService::accountNumber() const
{
    const QString number = walletNumber();
    if (number.isEmpty())
        return QStringLiteral("-");
    // The mask has a fixed length, so it does not show how long the number is: "8800123456" gives
    // "********456" and "42" gives "********42".
    return QStringLiteral("********") + number.right(3);
}

bool WalletService::isOldUser() const
{
    const auto &status = userStatus_();
    return status && status->oldUser == true;
}

qint64 WalletService::oldExpireAt() const
{
    const auto &status = userStatus_();
    return status && status->oldExpireAt ? *status->oldExpireAt : kDefaultOldExpireDays;
}

AccountOpening WalletService::accountOpening() const
{
    return AccountOpening{.accountOpenStatus = accountOpenStatus_(),
                          .kycOpenStatus = kycOpenStatus_(),
                          .bindBank = bindBank_(),
                          .oldUser = isOldUser(),
                          .kycStage = kycStage_(),
                          .accountStage = accountStage_()};
}

QCoro::Task<void> WalletService::refreshStatus(bool focus)
{
    // Once the account is open, the wallet is what changes, so a plain refresh reloads it and
    // leaves the status alone.
    if (accountOpenStatus_() == OpenStatusEnum::opened && !focus) {
        co_await syncWalletInfo();
        co_return;
    }
    // Taken before the wait and tested before a member is touched, because the service may be
    // closed when the answer arrives.
    const AliveToken::Watch alive = alive_.watch();
    auto request = silentUserStatus(api_);
    const UserStatusDTO data = co_await std::move(request);
    if (!alive.expired())
        takeUserStatus(data);
}

// Applies the answer step by step. Without an opening status nothing is taken; an opening or pilot
// value with no matching member ends the method there, and the fields further down keep their
// values, though userStatus_ already holds the new answer.
void WalletService::takeUserStatus(const UserStatusDTO &data)
{
    if (!data.openStatus)
        return;
    userStatus_ = std::make_shared<const UserStatusDTO>(data);
    if (!data.openStatus->is(accountOpenStatus_())) {
        const std::optional<OpenStatusEnum> open = data.openStatus->member();
        if (!open)
            return;
        accountOpenStatus_ = *open;
        users_->updateOne(UserStoreKey::openStatus, data.openStatus->wire());
    }
    // Moves one way only: an approved check opens the state, and an answer without approval does
    // not close it again.
    if (kycOpenStatus_() != OpenStatusEnum::opened && data.kyc && holds(data.kyc->status, StageStatusEnum::approved)) {
        kycOpenStatus_ = OpenStatusEnum::opened;
        users_->updateOne(UserStoreKey::kycStatus, value(OpenStatusEnum::opened));
    }
    if (data.openPilotStatus && !data.openPilotStatus->is(pilotOpenStatus_())) {
        const std::optional<OpenPilotStatusEnum> pilot = data.openPilotStatus->member();
        if (!pilot)
            return;
        pilotOpenStatus_ = *pilot;
        users_->updateOne(UserStoreKey::openPilotStatus, data.openPilotStatus->wire());
    }
    // A card once known as bound stays bound whatever the answer says; while none is, an absent
    // flag counts as unbound.
    if (!bindBank_())
        bindBank_ = data.hasBindBank == true;
    accountStage_ = shared(data.account);
    kycStage_ = shared(data.kyc);
}

QCoro::Task<void> WalletService::syncWalletInfo()
{
    // Runs beside the wallet load, so a slow or failed card check neither delays nor stops the
    // balances.
    runGuardedTask(refreshBindBankStatus());
    const AliveToken::Watch alive = alive_.watch();
    auto call = api_->boundFundGetSpotWallet();
    auto request = HttpUtil::runWithSilentErrors(call);
    auto answer = co_await std::move(request);
    if (alive.expired())
        co_return;
    auto detail = std::make_shared<const WalletDetailVO>(std::move(answer.data));
    // Must be built before the detail is moved into its field below, since it reads through that
    // pointer.
    auto walletFloat = std::make_shared<const WsProfitFloatResponse>(walletFloatOf(*detail));
    walletDetail_ = std::move(detail);
    walletFloat_ = std::move(walletFloat);
}

QCoro::Task<void> WalletService::refreshBindBankStatus()
{
    if (accountOpenStatus_() != OpenStatusEnum::opened || bindBank_())
        co_return;
    const AliveToken::Watch alive = alive_.watch();
    auto request = silentUserStatus(api_);
    const UserStatusDTO data = co_await std::move(request);
    // An answer without the flag leaves the field as it is, and the next wallet reload asks again.
    if (!alive.expired() && data.hasBindBank)
        bindBank_ = *data.hasBindBank;
}

QCoro::Task<void> WalletService::refreshPilotStatus(bool focus)
{
    const bool underReview =
        accountOpenStatus_() == OpenStatusEnum::opened && pilotOpenStatus_() == OpenPilotStatusEnum::inReview;
    // The defaults would end here too: focus is the way to ask in any other state.
    if (!underReview && !focus)
        co_return;
    const AliveToken::Watch alive = alive_.watch();
    const std::shared_ptr<ApiProvider> api = api_;
    auto request = api->pilotGetApplyStatus();
    const auto answer = co_await std::move(request);
    if (alive.expired() || !answer.data.openPilotStatus)
        co_return;
    // A value with no matching member leaves both the state and the stage untouched.
    const std::optional<OpenPilotStatusEnum> pilot = answer.data.openPilotStatus->member();
    if (!pilot)
        co_return;
    if (*pilot != pilotOpenStatus_()) {
        users_->updateOne(UserStoreKey::openPilotStatus, answer.data.openPilotStatus->wire());
        pilotOpenStatus_ = *pilot;
    }
    pilotStage_ = shared(answer.data.pilot);
}

void WalletService::onPilotStatus(const AccountStatusChangeDTO &change)
{
    if (!change.status)
        return;
    const std::optional<ApplicationStatusEnum> application = getByValue<ApplicationStatusEnum>(*change.status);
    if (!application)
        return;
    // Each known status renews the stage record, but only a completed application changes the
    // pilot state.
    pilotStage_ = stageOf(change, true);
    if (*application == ApplicationStatusEnum::completed)
        pilotOpenStatus_ = OpenPilotStatusEnum::opened;
}

void WalletService::onOpenAccountStatus(const AccountStatusChangeDTO &change)
{
    if (!change.status || !change.currentStage)
        return;
    const std::optional<ApplicationStatusEnum> application = getByValue<ApplicationStatusEnum>(*change.status);
    if (!application)
        return;
    // An unrecognised stage code matches neither branch and updates no record, yet a completed
    // application below still opens the account.
    const std::optional<StageCodeEnum> stage = getByValue<StageCodeEnum>(*change.currentStage);
    if (stage == StageCodeEnum::kyc) {
        kycStage_ = stageOf(change, false);
        if (holds(change.currentStageStatus, StageStatusEnum::approved))
            kycOpenStatus_ = OpenStatusEnum::opened;
    } else if (stage == StageCodeEnum::firstReview || stage == StageCodeEnum::secondReview) {
        accountStage_ = stageOf(change, false);
    }
    if (*application == ApplicationStatusEnum::completed) {
        // Set before the reload, because the card check that the reload starts returns at once
        // unless the account is already open.
        accountOpenStatus_ = OpenStatusEnum::opened;
        runGuardedTask(syncWalletInfo());
    }
}

void WalletService::onChangeCoin(CoinType coin)
{
    if (coin == coinType_())
        return;
    // The field and the store change before the event fires, so a listener that asks for balance()
    // already gets the new currency.
    coinType_ = coin;
    users_->updateOne(UserStoreKey::coinType, value(coinTypeEnum(coin)));
    eventBus().fire(ChangeCoinTypeEvent(coin));
}

void WalletService::onChangeWalletType()
{
    if (walletType_() != WalletTypeEnum::spot)
        walletType_ = WalletTypeEnum::spot;
}

void WalletService::clearFloatEvent()
{
    startDetached(fireZeroFloatLater(), QStringLiteral("Wallet: clearing the float"));
}

void WalletService::runGuardedTask(QCoro::Task<void> task)
{
    // Quiet by design: the request was silent, or its notice was shown.
    startDetached(awaitQuietly(std::move(task), QStringLiteral("Wallet: a refresh")), QStringLiteral("Wallet: refresh"));
}

} // namespace tavrin
