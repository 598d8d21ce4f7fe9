/*
 * Maps each purpose to a fixed text; the switch has no default, so a value outside the four
 * enumerators drops to the empty string at the end.
 */
#include "app/modules/account/otp/controllers/otp_purpose.h"

namespace tavrin {

QString otpPurposeText(OtpPurpose purpose)
{
    switch (purpose) {
    case OtpPurpose::registration:
        return QStringLiteral("OtpPurpose.registration");
    case OtpPurpose::passwordReset:
        return QStringLiteral("OtpPurpose.passwordReset");
    case OtpPurpose::accountChange:
        return QStringLiteral("OtpPurpose.accountChange");
    case OtpPurpose::deleteAccount:
        return QStringLiteral("OtpPurpose.deleteAccount");
    }
    return {};
}

} // namespace tavrin
