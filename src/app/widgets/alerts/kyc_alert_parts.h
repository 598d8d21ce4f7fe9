#pragma once

#include <QString>

namespace tavrin {

// The three runs of the identity-verification bar's sentence: the lead-in,
// the days (drawn emphasised) and the rest.
struct KycAlertParts {
    QString prefix;
    QString days;
    QString suffix;

    // From the texts as translated: every "{days}" in the days text becomes
    // the count in decimal digits; a days text without one is kept as is.
    static KycAlertParts fill(int days, QString prefix, QString daysText, QString suffix);
    // From the current language's "kycAlert_prefix", "kycAlert_days" and
    // "kycAlert_suffix".
    static KycAlertParts translated(int days);

    friend bool operator==(const KycAlertParts &, const KycAlertParts &) = default;
};

} // namespace tavrin
