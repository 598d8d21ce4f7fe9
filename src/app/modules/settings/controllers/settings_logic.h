#pragma once

#include "app/utils/async/alive_token.h"
#include "app/utils/container/lifecycle.h"
#include "app/utils/reactive/observable.h"
#include "app/widgets/other/rules/login_type.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace tavrin {

class AccountFlowNavigation;
class ApiProvider;
class DependencyContainer;
class ImagePicker;
class OtpState;
class UserInfoService;
struct UserBaseInfoDTO;

// The settings centre's controller: the signed-in user's profile texts and
// switches as loaded from the stored user record, and every change the
// settings pages make. Profile fields are stored only after the server has
// accepted them; switches are stored at once and put back when the server
// refuses the set they were sent in.
class SettingsLogic : public Lifecycle {
public:
    // The user record service and the API client come from the container;
    // the navigation opens the code sheet, the picker chooses images.
    SettingsLogic(DependencyContainer &container, std::shared_ptr<AccountFlowNavigation> navigation,
                  std::shared_ptr<ImagePicker> picker);
    ~SettingsLogic() override;

    // The container tag of this controller's one-time-code state.
    static QString otpStateTag() { return QStringLiteral("SettingsLogic"); }
    // Uploads larger than this are refused before they are sent.
    static constexpr qint64 maximumImageBytes = 10 * 1024 * 1024;

    const Observable<bool> &twoStep() const noexcept { return twoStep_; }
    const Observable<bool> &addFriend() const noexcept { return addFriend_; }
    const Observable<bool> &friendSearch() const noexcept { return friendSearch_; }
    const Observable<bool> &isQuestionCompleted() const noexcept { return isQuestionCompleted_; }
    const Observable<bool> &publicEmail() const noexcept { return publicEmail_; }
    const Observable<bool> &publicInfo() const noexcept { return publicInfo_; }
    const Observable<bool> &publicTrading() const noexcept { return publicTrading_; }
    const Observable<bool> &publicTradingHistory() const noexcept { return publicTradingHistory_; }
    const Observable<bool> &verificationFriend() const noexcept { return verificationFriend_; }
    const Observable<bool> &acceptAdvertising() const noexcept { return acceptAdvertising_; }
    const Observable<bool> &acceptBillNotice() const noexcept { return acceptBillNotice_; }
    const Observable<bool> &acceptWaveWarning() const noexcept { return acceptWaveWarning_; }
    const Observable<QString> &userId() const noexcept { return userId_; }
    const Observable<bool> &exceptionLogin() const noexcept { return exceptionLogin_; }
    const Observable<bool> &focusPriceNotice() const noexcept { return focusPriceNotice_; }
    const Observable<bool> &tradingNotice() const noexcept { return tradingNotice_; }
    const Observable<bool> &loginNotice() const noexcept { return loginNotice_; }
    // "Male" or "Female".
    const Observable<QString> &gender() const noexcept { return gender_; }
    const Observable<QString> &language() const noexcept { return language_; }
    const Observable<QString> &nickName() const noexcept { return nickName_; }
    const Observable<QString> &title() const noexcept { return title_; }
    const Observable<QString> &titleIcon() const noexcept { return titleIcon_; }
    const Observable<QString> &qrcode() const noexcept { return qrcode_; }
    const Observable<QString> &backgroundImg() const noexcept { return backgroundImg_; }
    const Observable<QString> &avatar() const noexcept { return avatar_; }
    const Observable<QString> &birth() const noexcept { return birth_; }
    const Observable<QString> &description() const noexcept { return description_; }
    const Observable<QString> &country() const noexcept { return country_; }
    const Observable<QString> &city() const noexcept { return city_; }
    // True while an image upload runs.
    const Observable<bool> &uploading() const noexcept { return uploading_; }
    const Observable<QString> &email() const noexcept { return email_; }
    // "+", the dial code and the national digits.
    const Observable<QString> &mobile() const noexcept { return mobile_; }
    // This controller's own one-time-code state; set by onInit.
    const std::shared_ptr<OtpState> &state() const noexcept { return state_; }

    // The contact line: the masked mobile number, else the e-mail address.
    QString subTitle() const;
    // The switch of that name, or nullptr for a name that is none.
    const Observable<bool> *switchNamed(const QString &name) const;

    // A privacy switch: flipped and stored, then sent with the other ten;
    // a refused send puts it back.
    QCoro::Task<void> updateSecurityProfile(QString name);
    // A notification switch: flipped, stored and sent with the other ten
    // like a privacy switch. True once the server has accepted the set
    // (the success notice is shown then); a refused send puts it back.
    QCoro::Task<bool> updateUserProfile(QString name);
    // Two-factor verification switched elsewhere (the account dialog, which
    // sends it itself): stored and shown here, so this page never shows or
    // keeps a stale value.
    void storeTwoStep(bool on);

    // Profile fields: sent first, set and stored only when the server
    // answers true. Failed requests reach the caller.
    QCoro::Task<void> updateName(QString name);
    QCoro::Task<void> updateAvatar(QString url);
    QCoro::Task<void> updateBgImage(QString url);
    QCoro::Task<void> updateDesc(QString description);
    QCoro::Task<void> updateGender(bool isMale);

    // Changes the bound e-mail address or mobile number to `account`
    // after its one-time code was entered in the sheet; true when the
    // server made the change. Never throws.
    QCoro::Task<bool> showUpdateMobileOrEmail(QString account, LoginType type);

    // Lets the user pick one image, uploads it and hands its address to
    // `onUploaded`. A call while an upload runs returns at once; a
    // cancelled pick calls nothing. A file that is no image, is too large,
    // or an answer without an address fails without calling back.
    QCoro::Task<void> onUploadProof(std::function<void(QString)> onUploaded);

protected:
    void onInit() override;
    void onClose() override;

private:
    struct SwitchRow;
    static const SwitchRow *rowNamed(const QString &name);
    Observable<bool> &field(const SwitchRow &row);
    // Flips the named switch and stores it; the new value, or none for an
    // unknown name.
    std::optional<bool> updateSwitch(const QString &name);
    // Sends the stored switches; on failure puts the named switch back
    // while it still holds `set`. True when the server accepted.
    QCoro::Task<bool> sendSwitches(QString name, bool set);
    QCoro::Task<bool> updateProfile(UserBaseInfoDTO body);
    QCoro::Task<bool> updateMobileOrEmail();
    QCoro::Task<void> uploadPicked(QString path, std::function<void(QString)> onUploaded);
    void load();

    DependencyContainer &container_;
    std::shared_ptr<UserInfoService> userInfoService_;
    std::shared_ptr<const ApiProvider> api_;
    std::shared_ptr<AccountFlowNavigation> navigation_;
    std::shared_ptr<ImagePicker> picker_;

    Observable<bool> twoStep_{false};
    Observable<bool> addFriend_{false};
    Observable<bool> friendSearch_{false};
    Observable<bool> isQuestionCompleted_{false};
    Observable<bool> publicEmail_{false};
    Observable<bool> publicInfo_{false};
    Observable<bool> publicTrading_{false};
    Observable<bool> publicTradingHistory_{false};
    Observable<bool> verificationFriend_{false};
    Observable<bool> acceptAdvertising_{false};
    Observable<bool> acceptBillNotice_{false};
    Observable<bool> acceptWaveWarning_{false};
    Observable<QString> userId_{QString()};
    Observable<bool> exceptionLogin_{false};
    Observable<bool> focusPriceNotice_{false};
    Observable<bool> tradingNotice_{false};
    Observable<bool> loginNotice_{false};
    Observable<QString> gender_{QString()};
    Observable<QString> language_{QStringLiteral("en")};
    Observable<QString> nickName_{QString()};
    Observable<QString> title_{QString()};
    Observable<QString> titleIcon_{QString()};
    Observable<QString> qrcode_{QString()};
    Observable<QString> backgroundImg_{QString()};
    Observable<QString> avatar_{QString()};
    Observable<QString> birth_{QString()};
    Observable<QString> description_{QString()};
    Observable<QString> country_{QStringLiteral("🇺🇸")};
    Observable<QString> city_{QString()};
    Observable<bool> uploading_{false};
    Observable<QString> email_{QString()};
    Observable<QString> mobile_{QString()};
    std::shared_ptr<OtpState> state_;
    // Lets work that outlives the controller touch nothing of it.
    AliveToken alive_;
};

} // namespace tavrin
