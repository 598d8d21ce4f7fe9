/*
 * Builds the content of the account-opening dialogs from text keys and hands it back without
 * showing anything. The dialogs with a button share withButton, while the failure dialog is put
 * together on its own because it has an error style and no button.
 */
#include "app/services/wallet/account_alert_states.h"

#include "app/utils/format/key_text.h"

#include <utility>

namespace tavrin {

namespace {

// The star is added outside the looked-up text, so the translations must not carry one themselves.
QString starred(const QString &key)
{
    return QStringLiteral("*") + keyText(key);
}

// A dialog with a button; the bind and open dialogs repeat the button's
// label under the tip.
AlertState withButton(const QString &tipKey, const QString &buttonKey, bool labelAsSubtitle,
                      std::function<void()> onConfirm)
{
    // Looked up once and used for both the button and the subtitle, so the two cannot differ. Only
    // the review dialog passes false and goes without the subtitle.
    const QString label = keyText(buttonKey);
    return AlertState{.tip = starred(tipKey),
                      .buttonText = label,
                      .onConfirm = std::move(onConfirm),
                      .subtitle = labelAsSubtitle ? std::optional<QString>(label) : std::nullopt,
                      .tipStyle = std::nullopt};
}

} // namespace

AlertState AccountAlertStates::bindBank(std::function<void()> onConfirm)
{
    return withButton(QStringLiteral("openAccount_bindTip"), QStringLiteral("openAccount_bind"), true,
                      std::move(onConfirm));
}

AlertState AccountAlertStates::openAccount(std::function<void()> onConfirm)
{
    return withButton(QStringLiteral("openAccount_openTip"), QStringLiteral("openAccount_open"), true,
                      std::move(onConfirm));
}

AlertState AccountAlertStates::openFail(const QString &failReason)
{
    // The two blanks are added even when the reason is empty. onConfirm stays an empty function,
    // which must not be called; the absent label means there is no button to run it.
    return AlertState{.tip = starred(QStringLiteral("openAccount_failTip")) + QStringLiteral("  ") + failReason,
                      .buttonText = std::nullopt,
                      .onConfirm = {},
                      .subtitle = std::nullopt,
                      .tipStyle = AlertTipStyle::largeBodyError};
}

AlertState AccountAlertStates::pending(std::function<void()> onConfirm)
{
    return withButton(QStringLiteral("openAccount_processTip"), QStringLiteral("openAccount_process"), false,
                      std::move(onConfirm));
}

} // namespace tavrin
