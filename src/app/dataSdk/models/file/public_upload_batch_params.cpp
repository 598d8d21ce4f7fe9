#include "app/dataSdk/models/file/public_upload_batch_params.h"

#include "app/utils/model/model_writer.h"

namespace tavrin {

JsonObject PublicUploadBatchParams::toJson() const
{
    ModelWriter w;
    w.integer(u"fileType", fileType);
    return w.object();
}

} // namespace tavrin
