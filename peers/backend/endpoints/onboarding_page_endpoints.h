#pragma once

#include <QString>

namespace tavrin {

class BackendRouteTable;
struct BackendRequest;

// The operator's demo onboarding forms: GET "/demo/kyc" (identity
// verification), "/demo/account/open" (the account-opening form) and
// "/demo/account/edit" (the same form once something was submitted), each
// a small static HTML page, which the web page configuration names as its
// KYC, account-opening and edit addresses.
class OnboardingPageEndpoints {
public:
    static QString kycPath() { return QStringLiteral("/demo/kyc"); }
    static QString openAccountPath() { return QStringLiteral("/demo/account/open"); }
    static QString editOpenAccountPath() { return QStringLiteral("/demo/account/edit"); }

    static void install(BackendRouteTable &routes);
};

} // namespace tavrin
