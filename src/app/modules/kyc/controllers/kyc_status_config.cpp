/*
 * Turns a review status into plain values that the views draw. The shared part of a step's look
 * comes from common(), and identity() and account() add their own reason line on top of it when
 * the review failed. KycStatusAccent is a second, smaller mapping for one label and one colour;
 * where that colour belongs to the theme it keeps only a role, which the caller turns into a
 * colour with resolve(). No state is kept between calls, so a changed status or language needs a
 * new value.
 */
#include "app/modules/kyc/controllers/kyc_status_config.h"

#include "app/utils/format/key_text.h"
#include "theme/kit_role_colors.h"
#include "theme/settings_role_colors.h"

namespace tavrin {

namespace {

// The status is worked out without a widget; these roles are the same in
// both schemes.
constexpr const KitRoleColors &kKitColors = kitRoleColors(Brightness::dark);
// Built once at program start, so a later theme change does not reach these colours.
const QColor kActionFill = QColor::fromRgba(kKitColors.kycButton);
const QColor kActionText = QColor::fromRgba(kKitColors.onKycButton);
const QColor kFailedIcon = QColor::fromRgba(settingsRoleColors(Brightness::dark).dangerAccent);
const QColor kApproved = QColor::fromRgba(kKitColors.rise);
const QColor kFailed = QColor::fromRgba(kKitColors.fall);

QString key(const char *name)
{
    return keyText(QString::fromLatin1(name));
}

// Fills only the button. The caller still has to set the icon, status text or item list.
KycStatusConfig withButton(const char *label)
{
    KycStatusConfig config;
    config.buttonText = key(label);
    config.buttonColor = kActionFill;
    config.buttonTextColor = kActionText;
    return config;
}

// What both steps share; the failure's reason line is the step's own.
KycStatusConfig common(StageStatusEnum status, const char *submitLabel)
{
    // There is no default label: unsubmitted breaks out to the code after the switch, and so does
    // a value that matches no case.
    switch (status) {
    case StageStatusEnum::pending: {
        KycStatusConfig config;
        // No button text is set here, so the step view builds no button while the review runs.
        config.rotating = true;
        config.statusText = key("kyc_verifying");
        config.description = key("kyc_verificationTime");
        return config;
    }
    case StageStatusEnum::approved: {
        KycStatusConfig config;
        config.icon = Icon::kycCheck;
        config.badgeColor = kActionFill;
        config.statusText = key("kyc_verificationComplete");
        return config;
    }
    case StageStatusEnum::rejected:
    case StageStatusEnum::returned: {
        KycStatusConfig config = withButton("kyc_reverify");
        config.icon = Icon::kycClose;
        config.iconColor = kFailedIcon;
        config.statusText = key("kyc_verificationFailed");
        return config;
    }
    case StageStatusEnum::unsubmitted:
        break;
    }
    // No status text is set, so the view leaves out the status line and shows the items and the
    // button.
    KycStatusConfig config = withButton(submitLabel);
    config.showItems = true;
    return config;
}

bool failed(StageStatusEnum status)
{
    return status == StageStatusEnum::rejected || status == StageStatusEnum::returned;
}

} // namespace

KycStatusConfig KycStatusConfig::identity(StageStatusEnum status)
{
    KycStatusConfig config = common(status, "kyc_verifyNow");
    // Only a failure sets this line; the pending time hint from common() must stay as it is.
    if (failed(status))
        config.description = key("kyc_reason") + QStringLiteral(": ") + key("kyc_idFaceMismatch");
    return config;
}

KycStatusConfig KycStatusConfig::account(StageStatusEnum status, const QString &failureReason)
{
    KycStatusConfig config = common(status, "kyc_fillForm");
    // A remark of "Photo unclear" gives the translated reason label, then " : Photo unclear". With
    // any other status the remark is ignored.
    if (failed(status) && !failureReason.isEmpty())
        config.description = key("kyc_reason") + QStringLiteral(" : ") + failureReason;
    return config;
}

QStringList KycStatusConfig::identityItems()
{
    return {key("kyc_personalInfo"), key("kyc_governmentId"), key("kyc_facialRecognition")};
}

QStringList KycStatusConfig::accountItems()
{
    return {key("kyc_countryAddress"),    key("kyc_occupationIncome"), key("kyc_financialStatus"),
            key("kyc_taxInfo"),           key("kyc_tradingExperience"), key("kyc_riskAssessment"),
            key("kyc_dataSecurity")};
}

// The label is an untranslated key, unlike the texts in KycStatusConfig, so callers pass it
// through keyText() before showing it.
KycStatusAccent KycStatusAccent::of(StageStatusEnum status)
{
    switch (status) {
    case StageStatusEnum::pending:
        return {QStringLiteral("kyc_verifying"), Role::primary, {}};
    case StageStatusEnum::approved:
        return {QStringLiteral("kyc_verificationComplete"), Role::fixed, kApproved};
    case StageStatusEnum::rejected:
    case StageStatusEnum::returned:
        return {QStringLiteral("kyc_verificationFailed"), Role::fixed, kFailed};
    case StageStatusEnum::unsubmitted:
        break;
    }
    return {QStringLiteral("kyc_unverified"), Role::onSurface, {}};
}

// The stored colour counts only for the fixed role. For the other two it is left invalid, so read
// the colour through this method.
QColor KycStatusAccent::resolve(const QColor &primary, const QColor &onSurface) const
{
    switch (role) {
    case Role::primary:
        return primary;
    case Role::onSurface:
        return onSurface;
    case Role::fixed:
        break;
    }
    return color;
}

} // namespace tavrin
