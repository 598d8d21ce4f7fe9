#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// One uploaded file named in a new ticket or a reply.
struct AppTicketAttachmentSaveDTO {
    // the file's base name
    std::optional<QString> name{};
    std::optional<QString> url{};
    std::optional<QString> type{};
    std::optional<QString> objectKey{};
    std::optional<QString> mimeType{};
    // bytes
    qint64 size = 0;

    JsonObject toJson() const;
};

} // namespace tavrin
