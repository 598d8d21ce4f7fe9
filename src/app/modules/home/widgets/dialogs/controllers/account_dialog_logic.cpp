/*
 * Backs the account window: reads the user ID, forms region and device texts, hands contact
 * changes to the settings and switches two-factor. That switch lives in `twoStep_` and in the
 * stored setting, and a subscription carries changes of the setting over. A change is written to
 * both first, then sent to the older API, and put back if it is not accepted. The sending is a
 * static coroutine that can outlive this object, so it holds the services by copy and the logic
 * only weakly.
 */
#include "app/modules/home/widgets/dialogs/controllers/account_dialog_logic.h"

#include "app/data/providers/api_provider_old.h"
#include "app/modules/settings/controllers/settings_logic.h"
#include "app/services/user/user_info_service.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/log/log.h"

namespace tavrin {

namespace {

// A missing record and a failed read both give an empty text, so callers test only for that.
QString storedText(const UserInfoService &users, UserStoreKey key)
{
    try {
        return users.getOne<QString>(key).value_or(QString());
    } catch (const std::exception &) {
        return QString();
    }
}

} // namespace

AccountDialogLogic::AccountDialogLogic(Services services) : services_(std::move(services))
{
    // Checked once here, so the methods use all three without null tests.
    if (!services_.settings || !services_.users || !services_.oldApi)
        throw ArgumentError(QStringLiteral("The account dialog needs the settings, the user record and the older API"));
    twoStep_ = services_.settings->twoStep()();
    settingsTwoStep_ = services_.settings->twoStep().subscribe([this](const bool &on) { twoStep_ = on; });
}

QString AccountDialogLogic::userId() const
{
    const QString shortId = storedText(*services_.users, UserStoreKey::shortId);
    return shortId.isEmpty() ? storedText(*services_.users, UserStoreKey::id) : shortId;
}

QString AccountDialogLogic::region(const QString &country, const QString &city)
{
    QStringList parts;
    // Blank parts are dropped, so no separator is left hanging: "France" and "Paris" give "France
    // · Paris", "France" alone gives "France".
    for (const QString &part : {country, city}) {
        if (!part.trimmed().isEmpty())
            parts << part;
    }
    return parts.join(QStringLiteral(" · "));
}

QString AccountDialogLogic::deviceName(const QString &hostName)
{
    const QString host = hostName.trimmed();
    if (host.isEmpty())
        return QString();
#if defined(Q_OS_WIN)
    return QStringLiteral("Windows · ") + host;
#elif defined(Q_OS_MACOS)
    return QStringLiteral("macOS · ") + host;
#else
    return QStringLiteral("Linux · ") + host;
#endif
}

std::optional<QString> AccountDialogLogic::contactChange(const std::optional<QString> &entered, const QString &current)
{
    if (!entered)
        return std::nullopt;
    const QString trimmed = entered->trimmed();
    if (trimmed.isEmpty() || trimmed == current)
        return std::nullopt;
    return trimmed;
}

QCoro::Task<bool> AccountDialogLogic::changeContact(std::optional<QString> entered, LoginType type)
{
    const QString current = type == LoginType::email ? services_.settings->email()() : services_.settings->mobile()();
    const std::optional<QString> change = contactChange(entered, current);
    if (!change)
        co_return false;
    // The local pointer keeps the settings alive during the wait, and nothing after it touches
    // `this`.
    const std::shared_ptr<SettingsLogic> settings = services_.settings;
    QCoro::Task<bool> sheet = settings->showUpdateMobileOrEmail(*change, type);
    co_return co_await std::move(sheet);
}

QCoro::Task<std::optional<bool>> AccountDialogLogic::setTwoFactorEnabled(bool value)
{
    // Has to be read before the switch is overwritten, as a refusal restores it.
    const bool previous = twoStep_();
    twoStep_ = value;
    services_.settings->storeTwoStep(value);
    QCoro::Task<std::optional<bool>> sending = sendTwoFactor(weak_from_this(), services_, value, previous);
    co_return co_await std::move(sending);
}

QCoro::Task<std::optional<bool>> AccountDialogLogic::sendTwoFactor(std::weak_ptr<AccountDialogLogic> weak,
                                                                   Services services, bool value, bool previous)
{
    const SettingsLogic &settings = *services.settings;
    // The request carries the whole set of switches, so the others are filled from the current
    // settings and only `twoStep` is new.
    SecurityProfileSwitches switches;
    switches.addFriend = settings.addFriend()();
    switches.friendSearch = settings.friendSearch()();
    switches.isQuestionCompleted = settings.isQuestionCompleted()();
    switches.publicEmail = settings.publicEmail()();
    switches.publicInfo = settings.publicInfo()();
    switches.publicTrading = settings.publicTrading()();
    switches.publicTradingHistory = settings.publicTradingHistory()();
    switches.twoStep = value;
    switches.verificationFriend = settings.verificationFriend()();
    bool accepted = false;
    try {
        QCoro::Task<ApiBaseResponseModelOld<JsonValue>> call = services.oldApi->updateSecurityProfile(switches);
        const ApiBaseResponseModelOld<JsonValue> answer = co_await std::move(call);
        accepted = answer.success;
        if (!accepted)
            Log::w(QStringLiteral("Account: the two-factor setting was refused: ") + answer.message);
    } catch (const std::exception &error) {
        Log::w(QStringLiteral("Account: the two-factor setting was not sent"), &error);
    }
    // The stored setting is put back even if the logic is gone by now; only `twoStep_` needs the
    // object.
    if (!accepted)
        services.settings->storeTwoStep(previous);
    const std::shared_ptr<AccountDialogLogic> self = weak.lock();
    // No value means the logic has gone, whether or not the change was accepted; false means
    // refused or not sent.
    if (!self)
        co_return std::nullopt;
    if (!accepted)
        self->restoreTwoStep(previous);
    co_return accepted;
}

void AccountDialogLogic::restoreTwoStep(bool value) { twoStep_ = value; }

} // namespace tavrin
