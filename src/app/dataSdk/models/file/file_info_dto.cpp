#include "app/dataSdk/models/file/file_info_dto.h"

#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

FileInfoDTO FileInfoDTO::fromJson(const JsonObject &json)
{
    ModelReader r(json);
    return FileInfoDTO{
        .url = r.text(u"url"),
        .fileId = r.text(u"fileId"),
        .objectKey = r.text(u"objectKey"),
        .mimeType = r.text(u"mimeType"),
        .fileSize = r.integer(u"fileSize"),
        .type = r.text(u"type", {u"fileType"}),
    };
}

JsonObject FileInfoDTO::toJson() const
{
    ModelWriter w;
    w.text(u"url", url)
        .text(u"fileId", fileId)
        .text(u"objectKey", objectKey)
        .text(u"mimeType", mimeType)
        .integer(u"fileSize", fileSize)
        .text(u"type", type);
    return w.object();
}

} // namespace tavrin
