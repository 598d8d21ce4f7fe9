#pragma once

#include "app/utils/money/typed_id.h"

namespace tavrin {

// The server's id of an uploaded file.
class FileId : public TypedId<FileId> {
public:
    using TypedId::TypedId;
};

} // namespace tavrin
