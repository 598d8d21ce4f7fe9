/*
 * Keeps the signed-in user's settings in observables, fills them from the stored user record and
 * writes changes to that record and the server. Switches go through a name table: field and record
 * change first, then the set is sent, and a failure flips the one switch back. Profile fields, the
 * e-mail address and the mobile number run the other way round, with the request first and the
 * local change after acceptance. An image upload only hands an address to a callback. onInit must
 * run before a contact change, since it creates the one-time-code state shared by the sheet and
 * the submit step.
 */
#include "app/modules/settings/controllers/settings_logic.h"

#include "app/data/providers/api_provider.h"
#include "app/dataSdk/models/account/change_account_verify_dto.h"
#include "app/dataSdk/models/account/user_base_info_dto.h"
#include "app/dataSdk/models/file/file_info_dto.h"
#include "app/modules/account/flow/controllers/account_flow_navigation.h"
#include "app/modules/account/otp/controllers/otp_state.h"
#include "app/modules/settings/controllers/image_picker.h"
#include "app/modules/settings/controllers/profile_image_defaults.h"
#include "app/services/user/user_info_service.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/format/amount_format.h"
#include "app/utils/format/key_text.h"
#include "app/utils/function_util/show_error_tip_toast.h"
#include "app/utils/json/json_writer.h"
#include "app/utils/log/log.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeDatabase>

namespace tavrin {

// One switch under its three identities: the name callers use, the key in the user record and the
// member that holds the value. A member pointer, unlike a reference, lets one static table serve
// whichever instance it is applied to.
struct SettingsLogic::SwitchRow {
    const char16_t *name;
    UserStoreKey key;
    Observable<bool> SettingsLogic::*field;
};

namespace {

void showSaveSuccess()
{
    showErrorTipToast(keyText(QStringLiteral("SaveSuccess")));
}

// Any stored value as text; an absent one reads "null".
QString asText(const std::optional<JsonValue> &value)
{
    if (!value || value->isNull())
        return QStringLiteral("null");
    if (value->isString())
        return value->asString();
    if (value->isBool())
        return value->asBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (value->isNumber())
        return value->asNumber().text();
    // Only arrays and objects get this far, and they come out as compact JSON.
    return QString::fromUtf8(Json::compact(*value));
}

} // namespace

SettingsLogic::SettingsLogic(DependencyContainer &container, std::shared_ptr<AccountFlowNavigation> navigation,
                             std::shared_ptr<ImagePicker> picker)
    : container_(container), userInfoService_(container.find<UserInfoService>()),
      api_(container.find<ApiProvider>()), navigation_(std::move(navigation)), picker_(std::move(picker))
{
}

SettingsLogic::~SettingsLogic() = default;

const SettingsLogic::SwitchRow *SettingsLogic::rowNamed(const QString &name)
{
    // Built once and kept for the program's life, so the row pointers handed out stay valid. A new
    // switch needs a row here, or its name counts as unknown in switchNamed, updateSwitch and the
    // rollback in sendSwitches.
    static const SwitchRow rows[] = {
        {u"loginNotice", UserStoreKey::loginNotice, &SettingsLogic::loginNotice_},
        {u"focusPriceNotice", UserStoreKey::focusPriceNotice, &SettingsLogic::focusPriceNotice_},
        {u"tradingNotice", UserStoreKey::tradingNotice, &SettingsLogic::tradingNotice_},
        {u"acceptBillNotice", UserStoreKey::acceptBillNotice, &SettingsLogic::acceptBillNotice_},
        {u"acceptWaveWarning", UserStoreKey::acceptWaveWarning, &SettingsLogic::acceptWaveWarning_},
        {u"acceptAdvertising", UserStoreKey::acceptAdvertising, &SettingsLogic::acceptAdvertising_},
        {u"publicEmail", UserStoreKey::publicEmail, &SettingsLogic::publicEmail_},
        {u"publicTradingHistory", UserStoreKey::publicTradingHistory, &SettingsLogic::publicTradingHistory_},
        {u"verificationFriend", UserStoreKey::verificationFriend, &SettingsLogic::verificationFriend_},
        {u"addFriend", UserStoreKey::addFriend, &SettingsLogic::addFriend_},
        {u"friendSearch", UserStoreKey::friendSearch, &SettingsLogic::friendSearch_},
        {u"twoStep", UserStoreKey::twoStep, &SettingsLogic::twoStep_},
        {u"isQuestionCompleted", UserStoreKey::isQuestionCompleted, &SettingsLogic::isQuestionCompleted_},
        {u"exceptionLogin", UserStoreKey::exceptionLogin, &SettingsLogic::exceptionLogin_},
        {u"publicInfo", UserStoreKey::publicInfo, &SettingsLogic::publicInfo_},
    };
    for (const SwitchRow &row : rows) {
        if (name == QStringView(row.name))
            return &row;
    }
    return nullptr;
}

Observable<bool> &SettingsLogic::field(const SwitchRow &row)
{
    return this->*row.field;
}

const Observable<bool> *SettingsLogic::switchNamed(const QString &name) const
{
    const SwitchRow *row = rowNamed(name);
    return row ? &(this->*(row->field)) : nullptr;
}

void SettingsLogic::onInit()
{
    load();
    state_ = std::make_shared<OtpState>(api_);
    // Under a tag of its own, so that no other flow's state is replaced.
    container_.remove<OtpState>(otpStateTag());
    container_.put<OtpState>(state_, {.tag = otpStateTag()});
}

void SettingsLogic::onClose()
{
    // Removes the tagged state only while it is still this controller's own; one that another
    // instance has since put there stays.
    if (container_.tryFind<OtpState>(otpStateTag()) == state_)
        container_.remove<OtpState>(otpStateTag());
}

void SettingsLogic::load()
{
    const UserInfoService &users = *userInfoService_;
    // A value stored with another type than its key's reads as absent.
    const auto stored = [&users](UserStoreKey key) -> std::optional<JsonValue> {
        try {
            return users.getOne<JsonValue>(key);
        } catch (const std::exception &) {
            return std::nullopt;
        }
    };
    const auto flag = [&](UserStoreKey key) {
        const std::optional<JsonValue> value = stored(key);
        // An absent or unreadable value counts as off.
        return value && value->toBool(false);
    };
    const auto text = [&](UserStoreKey key, const QString &fallback) {
        const std::optional<JsonValue> value = stored(key);
        // The fallback covers absent and non-text values only; a stored empty text is kept, so an
        // empty avatar does not turn into the default one.
        return value && value->isString() ? value->asString() : fallback;
    };
    twoStep_ = flag(UserStoreKey::twoStep);
    addFriend_ = flag(UserStoreKey::addFriend);
    friendSearch_ = flag(UserStoreKey::friendSearch);
    isQuestionCompleted_ = flag(UserStoreKey::isQuestionCompleted);
    publicEmail_ = flag(UserStoreKey::publicEmail);
    publicInfo_ = flag(UserStoreKey::publicInfo);
    publicTrading_ = flag(UserStoreKey::publicTrading);
    publicTradingHistory_ = flag(UserStoreKey::publicTradingHistory);
    verificationFriend_ = flag(UserStoreKey::verificationFriend);
    acceptAdvertising_ = flag(UserStoreKey::acceptAdvertising);
    acceptBillNotice_ = flag(UserStoreKey::acceptBillNotice);
    acceptWaveWarning_ = flag(UserStoreKey::acceptWaveWarning);
    userId_ = asText(stored(UserStoreKey::id));
    exceptionLogin_ = flag(UserStoreKey::exceptionLogin);
    focusPriceNotice_ = flag(UserStoreKey::focusPriceNotice);
    tradingNotice_ = flag(UserStoreKey::tradingNotice);
    loginNotice_ = flag(UserStoreKey::loginNotice);
    // Anything but the exact text "Female", including no value, reads as "Male", which keeps the
    // field to two values after loading.
    gender_ = text(UserStoreKey::gender, QString()) == QStringLiteral("Female") ? QStringLiteral("Female")
                                                                               : QStringLiteral("Male");
    language_ = asText(stored(UserStoreKey::language));
    nickName_ = text(UserStoreKey::nickName, QString());
    title_ = text(UserStoreKey::title, QString());
    titleIcon_ = text(UserStoreKey::titleIcon, QString());
    qrcode_ = asText(stored(UserStoreKey::qrcode));
    backgroundImg_ = text(UserStoreKey::backgroundImg, ProfileImageDefaults::defaultBackgroundUrl());
    avatar_ = text(UserStoreKey::avatar, ProfileImageDefaults::defaultAvatarUrl());
    birth_ = text(UserStoreKey::birth, QString());
    description_ = text(UserStoreKey::description, QString());
    country_ = text(UserStoreKey::country, QString());
    city_ = text(UserStoreKey::city, QString());
    email_ = text(UserStoreKey::email, QString());
    mobile_ = text(UserStoreKey::mobile, QString());
}

// No request is sent from here. The given value is set outright instead of going through
// updateSwitch, which flips, so a repeated call with the same value leaves the switch as it is.
void SettingsLogic::storeTwoStep(bool on)
{
    twoStep_ = on;
    userInfoService_->updateOne(UserStoreKey::twoStep, on);
}

QString SettingsLogic::subTitle() const
{
    // The mobile number wins when both are set. If hidePhoneNumber gives no result the line is
    // empty, so the unmasked number is not shown.
    if (!mobile_().isEmpty())
        return hidePhoneNumber(mobile_()).value_or(QString());
    return email_();
}

std::optional<bool> SettingsLogic::updateSwitch(const QString &name)
{
    const SwitchRow *row = rowNamed(name);
    if (!row)
        return std::nullopt;
    Observable<bool> &value = field(*row);
    // Field, record and result agree because the last two are read back from the field: a switch
    // that is off becomes true in the field and in the record, and true is returned for
    // sendSwitches to compare with.
    value = !value();
    userInfoService_->updateOne(row->key, value());
    return value();
}

QCoro::Task<bool> SettingsLogic::sendSwitches(QString name, bool set)
{
    // Watched from before the first wait, because the controller may be gone when the answer
    // arrives; the local copy of the service pointer keeps that object alive meanwhile.
    const AliveToken::Watch alive = alive_.watch();
    const std::shared_ptr<UserInfoService> users = userInfoService_;
    bool accepted = true;
    try {
        co_await users->updateSecurityProfile();
    } catch (const std::exception &error) {
        Log::w(QStringLiteral("Settings: the switches were not sent"), &error);
        accepted = false;
    }
    if (alive.expired())
        co_return false;
    // Switching on, for example, gives set = true. If the field is still true after the failure,
    // updateSwitch flips field and record back to false; if the user has switched it off
    // meanwhile, field and set differ and nothing is touched.
    if (!accepted) {
        // A later change of the same switch owns it now.
        if (const SwitchRow *row = rowNamed(name); row && field(*row)() == set)
            updateSwitch(name);
        co_return false;
    }
    showSaveSuccess();
    co_return true;
}

QCoro::Task<void> SettingsLogic::updateSecurityProfile(QString name)
{
    // The flip happens before the first wait, so the new value is in place while the request runs.
    // An unknown name sends nothing.
    const std::optional<bool> set = updateSwitch(name);
    if (!set)
        co_return;
    co_await sendSwitches(std::move(name), *set);
}

QCoro::Task<bool> SettingsLogic::updateUserProfile(QString name)
{
    const std::optional<bool> set = updateSwitch(name);
    if (!set)
        co_return false;
    co_return co_await sendSwitches(std::move(name), *set);
}

// Sends the filled-in part of a profile and returns the server's verdict. Nothing is caught, so a
// failed request passes through the update methods to their callers, with field and record
// unchanged. No member is read after the wait, so it may finish after the controller is gone.
QCoro::Task<bool> SettingsLogic::updateProfile(UserBaseInfoDTO body)
{
    const auto api = api_;
    const ApiBaseResponseModel<bool> answer = co_await api->settingUpdateProfile(body);
    co_return answer.data;
}

QCoro::Task<void> SettingsLogic::updateName(QString name)
{
    const AliveToken::Watch alive = alive_.watch();
    UserBaseInfoDTO body;
    body.nickname = name;
    // The order inside the condition matters: the request is awaited first and the watch is asked
    // afterwards, so it reflects the moment after the answer. A refusal leaves the old name in
    // place without a notice. The other profile updates follow the same pattern.
    if (!co_await updateProfile(std::move(body)) || alive.expired())
        co_return;
    nickName_ = name;
    userInfoService_->updateOne(UserStoreKey::nickName, name);
    showSaveSuccess();
}

QCoro::Task<void> SettingsLogic::updateAvatar(QString url)
{
    const AliveToken::Watch alive = alive_.watch();
    UserBaseInfoDTO body;
    body.avatar = url;
    if (!co_await updateProfile(std::move(body)) || alive.expired())
        co_return;
    avatar_ = url;
    userInfoService_->updateOne(UserStoreKey::avatar, url);
    showSaveSuccess();
}

QCoro::Task<void> SettingsLogic::updateBgImage(QString url)
{
    const AliveToken::Watch alive = alive_.watch();
    UserBaseInfoDTO body;
    body.bgImg = url;
    if (!co_await updateProfile(std::move(body)) || alive.expired())
        co_return;
    backgroundImg_ = url;
    userInfoService_->updateOne(UserStoreKey::backgroundImg, url);
    showSaveSuccess();
}

QCoro::Task<void> SettingsLogic::updateDesc(QString description)
{
    const AliveToken::Watch alive = alive_.watch();
    UserBaseInfoDTO body;
    body.description = description;
    if (!co_await updateProfile(std::move(body)) || alive.expired())
        co_return;
    description_ = description;
    userInfoService_->updateOne(UserStoreKey::description, description);
    showSaveSuccess();
}

QCoro::Task<void> SettingsLogic::updateGender(bool isMale)
{
    const AliveToken::Watch alive = alive_.watch();
    UserBaseInfoDTO body;
    // The request carries the gender as a number, 1 for male and 2 for female, while field and
    // record hold the words that load compares with.
    body.gender = isMale ? 1 : 2;
    if (!co_await updateProfile(std::move(body)) || alive.expired())
        co_return;
    const QString gender = isMale ? QStringLiteral("Male") : QStringLiteral("Female");
    gender_ = gender;
    userInfoService_->updateOne(UserStoreKey::gender, gender);
    showSaveSuccess();
}

QCoro::Task<bool> SettingsLogic::showUpdateMobileOrEmail(QString account, LoginType type)
{
    // Without the state from onInit or without a navigation there is no sheet to show, so the
    // change ends as not made.
    if (!state_ || !navigation_)
        co_return false;
    const AliveToken::Watch alive = alive_.watch();
    const std::shared_ptr<OtpState> state = state_;
    const std::shared_ptr<AccountFlowNavigation> navigation = navigation_;
    state->purpose = OtpPurpose::accountChange;
    state->type = type;
    // Both fields receive the account; the type decides in updateMobileOrEmail which of them is
    // stored.
    state->email = account;
    state->mobile = account;
    // Drops a token left from an earlier sheet, since the state object is reused and
    // updateMobileOrEmail submits whatever token it holds.
    state->token.clear();
    state->deferVerify = true;
    bool confirmed = false;
    try {
        confirmed = co_await navigation->showOtpSheet(state);
    } catch (const std::exception &error) {
        Log::w(QStringLiteral("Settings: the code sheet failed"), &error);
    }
    if (!confirmed || alive.expired())
        co_return false;
    co_return co_await updateMobileOrEmail();
}

QCoro::Task<bool> SettingsLogic::updateMobileOrEmail()
{
    const AliveToken::Watch alive = alive_.watch();
    const std::shared_ptr<OtpState> state = state_;
    const auto api = api_;
    ChangeAccountVerifyDTO body;
    body.token = state->token;
    bool accepted = false;
    try {
        const ApiBaseResponseModel<bool> answer = co_await api->settingSubmitChangeBind(body);
        accepted = answer.data;
    } catch (const std::exception &error) {
        Log::w(QStringLiteral("Settings: the account change failed"), &error);
    }
    if (!accepted || alive.expired())
        co_return false;
    if (state->type == LoginType::mobile) {
        userInfoService_->updateOne(UserStoreKey::mobile, state->mobile);
        mobile_ = state->mobile;
    } else {
        userInfoService_->updateOne(UserStoreKey::email, state->email);
        email_ = state->email;
    }
    co_return true;
}

QCoro::Task<void> SettingsLogic::onUploadProof(std::function<void(QString)> onUploaded)
{
    // There is no wait between this test and raising the flag, so a second call during an upload
    // finds it raised and returns.
    if (uploading_() || !picker_)
        co_return;
    uploading_ = true;
    const AliveToken::Watch alive = alive_.watch();
    const std::shared_ptr<ImagePicker> picker = picker_;
    // The failure is held until the flag is down again; otherwise one failed upload would block
    // the later ones. It is then passed on to the caller.
    std::exception_ptr failure;
    try {
        const QString path = co_await picker->pickImage();
        if (!alive.expired() && !path.isEmpty())
            co_await uploadPicked(path, std::move(onUploaded));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!alive.expired())
        uploading_ = false;
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<void> SettingsLogic::uploadPicked(QString path, std::function<void(QString)> onUploaded)
{
    const QFileInfo picked(path);
    // The limit is inclusive: 10 * 1024 * 1024 = 10485760 bytes pass and one byte more is refused.
    // Checking before the image is prepared spares an oversized file that work.
    if (!picked.isFile() || picked.size() > maximumImageBytes)
        throw ArgumentError(QStringLiteral("Pick an image file of at most 10 MB"), QStringLiteral("path"));
    if (!QImageReader(path).canRead())
        throw ArgumentError(QStringLiteral("The picked file is not an image"), QStringLiteral("path"));
    const std::shared_ptr<ImagePicker> picker = picker_;
    const QString prepared = co_await picker->prepareImage(path);
    if (prepared.isEmpty())
        co_return;
    QFile file(prepared);
    // Measured again because preparing yields a new file whose size can differ from the picked
    // one.
    if (!file.open(QIODevice::ReadOnly) || file.size() > maximumImageBytes)
        throw ArgumentError(QStringLiteral("The prepared image cannot be sent"), QStringLiteral("path"));
    HttpMultipartFile part;
    part.field = QStringLiteral("file");
    // Name and type are taken from the prepared file, not the picked one, because its bytes are
    // the ones sent.
    part.fileName = QFileInfo(prepared).fileName();
    part.contentType = QMimeDatabase().mimeTypeForFile(prepared).name().toLatin1();
    part.bytes = file.readAll();
    file.close();
    const auto api = api_;
    const ApiBaseResponseModel<FileInfoDTO> answer = co_await api->publicUploadImage(std::move(part));
    const QString url = answer.data.url.value_or(QString());
    // Without an address there is nothing to show: the old image stays.
    if (url.isEmpty())
        throw StateError(QStringLiteral("The upload answer carries no address"));
    onUploaded(url);
}

} // namespace tavrin
