#include "app/dataSdk/models/file/file_info_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kFileInfoDTOFields{
    field(u"url", &FileInfoDTO::url),
    field(u"fileId", &FileInfoDTO::fileId),
    field(u"objectKey", &FileInfoDTO::objectKey),
    field(u"mimeType", &FileInfoDTO::mimeType),
    field(u"fileSize", &FileInfoDTO::fileSize),
    field(u"type", &FileInfoDTO::type).alias(u"fileType"),
};

} // namespace

FileInfoDTO FileInfoDTO::fromJson(const JsonObject &json)
{
    return readFields<FileInfoDTO>(kFileInfoDTOFields, json);
}

JsonObject FileInfoDTO::toJson() const
{
    return writeFields(kFileInfoDTOFields, *this);
}

} // namespace tavrin
