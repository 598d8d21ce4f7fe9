#pragma once

#include "app/dataSdk/enums/file_type_enum.h"
#include "app/dataSdk/enums/wire_enum.h"
#include "app/utils/json/json_value.h"

namespace tavrin {

// The URL query parameters of the batch upload.
struct PublicUploadBatchParams {
    WireEnum<FileTypeEnum> fileType{0};

    JsonObject toJson() const;
};

} // namespace tavrin
