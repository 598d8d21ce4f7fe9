#pragma once

#include "app/utils/container/lifecycle.h"
#include "app/utils/reactive/observable.h"
#include "app/utils/validation/form_key.h"
#include "app/widgets/other/rules/login_type.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace tavrin {

class ApiProvider;
class DeleteAccountNavigation;
class DependencyContainer;
class GlobalService;
class OtpState;
class WalletService;

// The controller of every page of the account deletion: the channel and
// account to verify, the reason, the agreement and the two submissions
// that end in the same deletion request. It is not bound to a route: the
// pages register it on first use and it stays, permanent in the container,
// until the notice page closes, the confirmation is cancelled or a
// submission succeeds, so going back along the reason path keeps its
// choices. Its one-time-code state lives exactly as long as it does.
class DeleteAccountLogic : public Lifecycle, public std::enable_shared_from_this<DeleteAccountLogic> {
public:
    // The tag of the one-time-code state in the container.
    static const QString otpStateTag;
    static constexpr int reasonCount = 3;
    static constexpr int freeTextReason = 2;
    static constexpr int reasonMaxLength = 50;

    // Looks up the application API client, the wallet (absent: a zero
    // balance), the global service (absent: nobody to sign out) and the
    // navigation of the container; the preset reasons are translated now.
    explicit DeleteAccountLogic(DependencyContainer &container);
    ~DeleteAccountLogic() override;

    // The registered controller; a new one registered first when none is.
    static std::shared_ptr<DeleteAccountLogic> ensureRegistered(DependencyContainer &container);
    // Removes the registered controller, if any (which closes it).
    static void clearIfRegistered(DependencyContainer &container);

    const Observable<LoginType> &loginType() const noexcept { return loginType_; }
    const QList<LoginType> &loginTypes() const noexcept { return loginTypes_; }
    const Observable<QList<bool>> &loginTypeFlags() const noexcept { return loginTypeFlags_; }
    const Observable<QString> &countryCode() const noexcept { return countryCode_; }
    const Observable<bool> &isLoading() const noexcept { return isLoading_; }
    const Observable<int> &reasonType() const noexcept { return reasonType_; }
    const Observable<QString> &reasonText() const noexcept { return reasonText_; }
    const Observable<bool> &isAgree() const noexcept { return isAgree_; }
    const QStringList &reasons() const noexcept { return reasons_; }
    const std::shared_ptr<OtpState> &state() const noexcept { return state_; }
    const std::shared_ptr<WalletService> &walletService() const noexcept { return wallet_; }
    FormKey &formKey() noexcept { return formKey_; }

    QString email;
    // The dial code with its plus sign, then the national number.
    QString mobile;

    // The account of the chosen channel.
    QString account() const;
    // Five asterisks in place of the account's first five characters.
    QString formatAccount() const;
    bool canReasonNext() const;

    void changeSelect(int index);
    void mobileCountryChange(const QString &isoCode);
    // Validates the account form; when it holds, hands both channels'
    // accounts to the one-time-code state and opens the code page.
    void onSendCode();
    // The verification path's request; a failure passes on after the HTTP
    // layer has told the user, with the controller as it was.
    QCoro::Task<void> deleteAccount();
    // Cancels in the confirmation dialog: closes it, drops this controller
    // and goes back to the page the deletion was started from.
    void backPersonal(const std::function<void()> &closeDialog);
    void onChangeReasonType(int index);
    void onChangeReason(const QString &text);
    void flipAgree() { isAgree_ = !isAgree_(); }
    // The reason path's request; signs out on success.
    QCoro::Task<void> onSubmitReason();

protected:
    void onInit() override;
    void onClose() override;

private:
    QCoro::Task<void> submit(std::optional<QString> reason, bool reasonPath);
    std::shared_ptr<DeleteAccountNavigation> navigation() const;

    DependencyContainer &container_;
    std::shared_ptr<ApiProvider> api_;
    std::shared_ptr<WalletService> wallet_;
    std::shared_ptr<GlobalService> global_;
    Observable<LoginType> loginType_{LoginType::email};
    QList<LoginType> loginTypes_{LoginType::email, LoginType::mobile};
    Observable<QList<bool>> loginTypeFlags_{QList<bool>{true, false}};
    Observable<QString> countryCode_{QStringLiteral("JP")};
    Observable<bool> isLoading_{false};
    FormKey formKey_;
    Observable<int> reasonType_{0};
    Observable<QString> reasonText_;
    QStringList reasons_;
    Observable<bool> isAgree_{false};
    std::shared_ptr<OtpState> state_;
};

} // namespace tavrin
