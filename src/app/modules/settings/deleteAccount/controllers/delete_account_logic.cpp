/*
 * Runs the closing of the user's account, from the choice of e-mail or mobile through the code
 * page to the final request, with one controller that outlives the single pages. ensureRegistered
 * creates it when the container has none, and its one-time-code state is registered and removed
 * along with it. onSendCode fills that state and opens the code page. deleteAccount and
 * onSubmitReason both end in submit, which takes the controller out of the container once the
 * request has succeeded.
 */
#include "app/modules/settings/deleteAccount/controllers/delete_account_logic.h"

#include "app/data/providers/api_provider.h"
#include "app/dataSdk/models/account/user_close_account_dto.h"
#include "app/modules/account/otp/controllers/otp_state.h"
#include "app/modules/settings/deleteAccount/controllers/delete_account_navigation.h"
#include "app/services/global/global_service.h"
#include "app/services/wallet/wallet_service.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/format/key_text.h"

namespace tavrin {

namespace {

// Pages between the notice page and the page the deletion started from:
// the code page and the notice page itself.
constexpr int pagesAboveStart = 2;

} // namespace

const QString DeleteAccountLogic::otpStateTag = QStringLiteral("deleteAccount");

DeleteAccountLogic::DeleteAccountLogic(DependencyContainer &container)
    : container_(container), api_(container.find<ApiProvider>()), wallet_(container.tryFind<WalletService>()),
      global_(container.tryFind<GlobalService>()),
      reasons_{keyText(QStringLiteral("deleteAccount_reason_p1")), keyText(QStringLiteral("deleteAccount_reason_p2")),
               keyText(QStringLiteral("deleteAccount_reason_p3"))}
{
}

DeleteAccountLogic::~DeleteAccountLogic() = default;

std::shared_ptr<DeleteAccountLogic> DeleteAccountLogic::ensureRegistered(DependencyContainer &container)
{
    if (auto registered = container.tryFind<DeleteAccountLogic>())
        return registered;
    // Permanent: no route's scope may take it along when its page goes.
    return container.put<DeleteAccountLogic>(std::make_shared<DeleteAccountLogic>(container), {.permanent = true});
}

void DeleteAccountLogic::clearIfRegistered(DependencyContainer &container)
{
    container.remove<DeleteAccountLogic>({}, true);
}

void DeleteAccountLogic::onInit()
{
    state_ = container_.put<OtpState>(std::make_shared<OtpState>(api_), {.tag = otpStateTag, .permanent = true});
}

void DeleteAccountLogic::onClose()
{
    container_.remove<OtpState>(otpStateTag, true);
}

std::shared_ptr<DeleteAccountNavigation> DeleteAccountLogic::navigation() const
{
    return container_.tryFind<DeleteAccountNavigation>();
}

QString DeleteAccountLogic::account() const
{
    return loginType_() == LoginType::email ? email : mobile;
}

QString DeleteAccountLogic::formatAccount() const
{
    const QString shown = account();
    // The first five characters are hidden: "5551234567" shows as "*****34567", and an account of
    // five characters or fewer as the stars alone.
    if (shown.isEmpty())
        return {};
    return QStringLiteral("*****") + shown.mid(5);
}

bool DeleteAccountLogic::canReasonNext() const
{
    // Only the free-text reason needs typed text; a fixed one is complete once chosen.
    return reasonType_() != freeTextReason || !reasonText_().isEmpty();
}

void DeleteAccountLogic::changeSelect(int index)
{
    if (index < 0 || index >= loginTypes_.size())
        return;
    loginType_ = loginTypes_.at(index);
    QList<bool> flags;
    // The flags mirror loginTypes_ position by position with a single true: for three entries,
    // index 1 would give false, true, false.
    for (int position = 0; position < loginTypes_.size(); ++position)
        flags << (position == index);
    loginTypeFlags_ = flags;
}

void DeleteAccountLogic::mobileCountryChange(const QString &isoCode)
{
    countryCode_ = isoCode;
}

void DeleteAccountLogic::onSendCode()
{
    if (!formKey_.validate())
        return;
    formKey_.save();
    state_->type = loginType_();
    state_->purpose = OtpPurpose::deleteAccount;
    state_->email = email;
    state_->mobile = mobile;
    if (const auto moves = navigation())
        moves->openSendPage();
}

QCoro::Task<void> DeleteAccountLogic::deleteAccount()
{
    return submit(std::nullopt, false);
}

QCoro::Task<void> DeleteAccountLogic::onSubmitReason()
{
    const int type = reasonType_();
    // For a type outside the list of fixed reasons, value yields an empty text instead of failing.
    return submit(type == freeTextReason ? reasonText_() : reasons_.value(type), true);
}

QCoro::Task<void> DeleteAccountLogic::submit(std::optional<QString> reason, bool reasonPath)
{
    if (isLoading_())
        co_return;
    // Taking the controller out of the container below may drop the last outside reference, so
    // self keeps it alive to the end. shared_from_this needs the object to be held by a
    // shared_ptr, as ensureRegistered arranges.
    const auto self = shared_from_this();
    isLoading_ = true;
    const auto api = api_;
    const UserCloseAccountDTO body{std::nullopt, std::move(reason)};
    try {
        auto request = api->publicDeleteUser(body);
        co_await std::move(request);
    } catch (...) {
        // Lowering the flag lets the user try again; registration and pages stay as they are, and
        // the caller gets the error.
        self->isLoading_ = false;
        throw;
    }
    const auto moves = self->navigation();
    // Both paths remove the controller before a result page opens, so a new start gets a fresh
    // one. Only the reason path signs out here.
    if (reasonPath) {
        // Signing out puts the sign-in page in place of every page; the
        // result page then stands on it.
        if (self->global_)
            self->global_->setSignedIn(false);
        clearIfRegistered(self->container_);
        if (moves)
            moves->showCancelSuccess();
    } else {
        clearIfRegistered(self->container_);
        if (moves)
            moves->showDeleteSuccess();
    }
    self->isLoading_ = false;
}

void DeleteAccountLogic::backPersonal(const std::function<void()> &closeDialog)
{
    // clearIfRegistered may drop the last other reference, and navigation still reads container_
    // afterwards.
    const auto self = shared_from_this();
    if (closeDialog)
        closeDialog();
    clearIfRegistered(container_);
    if (const auto moves = navigation())
        moves->backPages(pagesAboveStart);
}

void DeleteAccountLogic::onChangeReasonType(int index)
{
    if (index >= 0 && index < reasonCount)
        reasonType_ = index;
}

void DeleteAccountLogic::onChangeReason(const QString &text)
{
    reasonText_ = text;
}

} // namespace tavrin
