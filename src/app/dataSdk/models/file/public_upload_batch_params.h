#pragma once

#include "app/utils/json/json_value.h"

namespace tavrin {

// The URL query parameters of the batch upload.
struct PublicUploadBatchParams {
    // a FileTypeEnum code (image 0, video 1, audio 2, pdf 3)
    qint64 fileType = 0;

    JsonObject toJson() const;
};

} // namespace tavrin
