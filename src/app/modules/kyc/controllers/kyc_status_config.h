#pragma once

#include "app/dataSdk/enums/stage_status_enum.h"
#include "theme/icon.h"
#include "theme/settings_role_colors.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <optional>

namespace tavrin {

// How one onboarding step shows in one review status: the status icon
// (or a spinner), the status line, the action button and whether the
// step's items are listed. Texts are translated when the config is made;
// an empty text means that part is not shown.
struct KycStatusConfig {
    // The status icon (kycCheck, kycRefresh or kycClose); none shows no
    // icon.
    std::optional<Icon> icon;
    // The plain icon's colour; none leaves it to the view.
    std::optional<QColor> iconColor;
    // A spinner in place of the icon.
    bool rotating = false;
    QString statusText;
    // The check badge (compact form), the status pill (desktop form).
    std::optional<QColor> badgeColor;
    QString buttonText;
    std::optional<QColor> buttonColor;
    std::optional<QColor> buttonTextColor;
    bool showItems = false;
    // A time hint or a failure reason under the status.
    QString description;

    // A step button that cannot act yet (step 2 before step 1).
    static QColor disabledButtonFill() { return QColor::fromRgba(settingsRoleColors(Brightness::dark).kycStepDisabled); }
    static QColor disabledButtonText()
    {
        return QColor::fromRgba(settingsRoleColors(Brightness::dark).onKycStepDisabled);
    }

    // Step 1, identity verification: a failure always names the ID and
    // face check as its reason.
    static KycStatusConfig identity(StageStatusEnum status);
    // Step 2, the account opening: a failure shows the reviewer's remark,
    // or no reason line without one.
    static KycStatusConfig account(StageStatusEnum status, const QString &failureReason);

    // The items of each step, translated, in their order.
    static QStringList identityItems();
    static QStringList accountItems();
};

// A step's status in the progress overview: its label key and its colour,
// which for two statuses is a colour of the theme.
struct KycStatusAccent {
    enum class Role { fixed, primary, onSurface };

    QString labelKey;
    Role role = Role::fixed;
    QColor color;

    static KycStatusAccent of(StageStatusEnum status);
    QColor resolve(const QColor &primary, const QColor &onSurface) const;
};

} // namespace tavrin
