#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// The addresses of the operator's web pages that the application opens in
// web views; a page without an address is not configured.
struct WebPageConfigDTO {
    // terms of service
    std::optional<QString> clauseService{};
    // privacy policy
    std::optional<QString> clausePrivacy{};
    std::optional<QString> agentPage{};
    std::optional<QString> pilotUserGuideClause{};
    // pilot agreement
    std::optional<QString> pilotClause{};
    // account opening
    std::optional<QString> openAccount{};
    std::optional<QString> taskListPage{};
    // the user's commissions
    std::optional<QString> taskMyCommissionPage{};
    // changing the account-opening details
    std::optional<QString> editOpenAccount{};
    std::optional<QString> transferPage{};
    std::optional<QString> inviterPage{};
    // identity verification
    std::optional<QString> kycPage{};

    static WebPageConfigDTO fromJson(const JsonObject &json);
    JsonObject toJson() const;
};

} // namespace tavrin
