#include "app/dataSdk/models/notice/cms_announcement_list_item_dto.h"

#include "app/dataSdk/models/lenient/lenient_field.h"
#include "app/dataSdk/models/lenient/lenient_json.h"
#include "app/utils/model/json_text_form.h"

#include <initializer_list>

namespace tavrin {

namespace {

using Keys = std::initializer_list<QStringView>;

// The value of the first key the answer holds. A key present with null ends
// the search too: the back end that sent it meant "no value".
const JsonValue *firstValue(const JsonObject &json, Keys keys)
{
    for (QStringView key : keys) {
        if (const JsonValue *value = json.find(key))
            return value->isNull() ? nullptr : value;
    }
    return nullptr;
}

std::optional<QString> parseString(const JsonValue *value)
{
    if (!value)
        return std::nullopt;
    QString text = jsonTextForm(*value).trimmed();
    return text.isEmpty() ? std::nullopt : std::optional<QString>(std::move(text));
}

std::optional<bool> parseBool(const JsonValue *value)
{
    return value ? LenientJson::flag(*value, {}) : std::nullopt;
}

std::optional<qint64> parseInt(const JsonValue *value)
{
    return value ? LenientJson::wholeNumber(*value) : std::nullopt;
}

// A time read leniently, and a text that is no time as any unreadable time
// text: the current time.
std::optional<QDateTime> parseDate(const JsonValue *value, const NowSource &now)
{
    if (!value)
        return std::nullopt;
    return lenient_fields::timeOf(*value, [&now](const QString &text) { return utcStrToLocal(text, now); });
}

QStringList parseStringList(const JsonValue *value)
{
    QStringList texts;
    if (!value)
        return texts;
    if (value->isArray()) {
        for (const JsonValue &element : value->asArray()) {
            const QString text = element.isNull() ? QString() : jsonTextForm(element).trimmed();
            if (!text.isEmpty())
                texts.append(text);
        }
        return texts;
    }
    if (!value->isString())
        return texts;
    const QString text = value->asString().trimmed();
    if (text.startsWith(u'[')) {
        // A JSON array carried inside a text.
        const std::optional<JsonValue> decoded = LenientJson::decode(text);
        return decoded ? parseStringList(&*decoded) : texts;
    }
    for (const QString &part : text.split(u',')) {
        const QString trimmed = part.trimmed();
        if (!trimmed.isEmpty())
            texts.append(trimmed);
    }
    return texts;
}

} // namespace

CmsAnnouncementListItemDTO CmsAnnouncementListItemDTO::fromJson(const JsonObject &json, const NowSource &now)
{
    auto text = [&](Keys keys) { return parseString(firstValue(json, keys)); };
    auto date = [&](Keys keys) { return parseDate(firstValue(json, keys), now); };
    return CmsAnnouncementListItemDTO{
        .id = text({u"id"}),
        .type = text({u"type"}),
        .title = text({u"title"}),
        .summary = text({u"summary"}),
        .contentHtml = text({u"contentHtml", u"content_html", u"content"}),
        .locale = text({u"locale"}),
        .channels = parseStringList(firstValue(json, {u"channels", u"channelsJson", u"channels_json"})),
        .placement = text({u"placement"}),
        .bannerUrl = text({u"bannerUrl", u"banner_url"}),
        .iconUrl = text({u"iconUrl", u"icon_url"}),
        .linkUrl = text({u"linkUrl", u"link_url"}),
        .ctaText = text({u"ctaText", u"cta_text"}),
        .status = text({u"status"}),
        .pinned = parseBool(firstValue(json, {u"pinned", u"isPinned", u"is_pinned"})),
        .sortOrder = parseInt(firstValue(json, {u"sortOrder", u"sort_order"})),
        .isRead = parseBool(firstValue(json, {u"isRead", u"is_read", u"read"})).value_or(false),
        .readAt = date({u"readAt", u"read_at"}),
        .publishedAt = date({u"publishedAt", u"published_at"}),
        .offlineAt = date({u"offlineAt", u"offline_at"}),
    };
}

} // namespace tavrin
