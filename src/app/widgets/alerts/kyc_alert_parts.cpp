/*
 * Builds the sentence's runs from translated texts, with translated() delegating to fill().
 */
#include "app/widgets/alerts/kyc_alert_parts.h"

#include "app/utils/format/key_text.h"

namespace tavrin {

KycAlertParts KycAlertParts::fill(int days, QString prefix, QString daysText, QString suffix)
{
    daysText.replace(QStringLiteral("{days}"), QString::number(days));
    return {std::move(prefix), std::move(daysText), std::move(suffix)};
}

KycAlertParts KycAlertParts::translated(int days)
{
    // Nothing is kept here, so a caller needs a new call after a language change.
    return fill(days, keyText(QStringLiteral("kycAlert_prefix")), keyText(QStringLiteral("kycAlert_days")),
                keyText(QStringLiteral("kycAlert_suffix")));
}

} // namespace tavrin
