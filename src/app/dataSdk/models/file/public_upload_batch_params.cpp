#include "app/dataSdk/models/file/public_upload_batch_params.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kPublicUploadBatchParamsFields{
    field(u"fileType", &PublicUploadBatchParams::fileType),
};

} // namespace

JsonObject PublicUploadBatchParams::toJson() const
{
    return writeFields(kPublicUploadBatchParamsFields, *this);
}

} // namespace tavrin
