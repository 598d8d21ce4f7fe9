#include "app/dataSdk/models/notice/cms_announcement_app_query_dto.h"

namespace tavrin {

namespace {

void putUnlessBlank(JsonObject &json, const QString &key, const std::optional<QString> &value)
{
    if (value && !value->trimmed().isEmpty())
        json.append(key, *value);
}

} // namespace

JsonObject CmsAnnouncementAppQueryDTO::toJson() const
{
    JsonObject json;
    putUnlessBlank(json, QStringLiteral("locale"), locale);
    putUnlessBlank(json, QStringLiteral("platform"), platform);
    putUnlessBlank(json, QStringLiteral("appVersion"), appVersion);
    json.append(QStringLiteral("limit"), limit);
    return json;
}

} // namespace tavrin
