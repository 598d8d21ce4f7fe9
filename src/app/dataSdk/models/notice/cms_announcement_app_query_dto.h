#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// The query of the announcement list. The server treats a missing key as
// "any", so the texts are left out when blank rather than sent empty.
struct CmsAnnouncementAppQueryDTO {
    std::optional<QString> locale{};
    std::optional<QString> platform = QStringLiteral("app");
    std::optional<QString> appVersion{};
    qint64 limit = 20;

    // locale, platform and appVersion only when not blank (empty after
    // trimming white space); limit always.
    JsonObject toJson() const;
};

} // namespace tavrin
