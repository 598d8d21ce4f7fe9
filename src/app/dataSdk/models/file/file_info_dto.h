#pragma once

#include "app/utils/ids/file_id.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// One uploaded file.
struct FileInfoDTO {
    // address of the stored file
    std::optional<QString> url{};
    std::optional<FileId> fileId{};
    // storage key of the file
    std::optional<QString> objectKey{};
    std::optional<QString> mimeType{};
    // bytes
    std::optional<qint64> fileSize{};
    std::optional<QString> type{};

    static FileInfoDTO fromJson(const JsonObject &json);
    JsonObject toJson() const;
};

} // namespace tavrin
