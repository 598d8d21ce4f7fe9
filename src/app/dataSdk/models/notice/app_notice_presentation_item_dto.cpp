#include "app/dataSdk/models/notice/app_notice_presentation_item_dto.h"

#include "app/dataSdk/models/lenient/lenient_field.h"
#include "app/dataSdk/models/lenient/lenient_json.h"
#include "app/dataSdk/models/notice/cms_announcement_list_item_dto.h"
#include "app/utils/model/json_text_form.h"
#include "app/utils/model/model_writer.h"

#include <QLatin1StringView>

#include <initializer_list>
#include <limits>
#include <utility>

namespace tavrin {

namespace {

using Keys = std::initializer_list<QStringView>;

constexpr QLatin1StringView kLoginPopup("loginpopup");
constexpr QLatin1StringView kMarquee("marquee");
constexpr QLatin1StringView kRealtimePopup("realtimepopup");
constexpr QLatin1StringView kNotificationCenter("notificationcenter");

// Pinned announcements stay ahead of any sort order the operator sets.
constexpr qint64 kPinnedPriority = 100000;

// Trimmed, without "-" and "_", lower-case.
QString normalizePlacement(QStringView text)
{
    QString normalized = text.trimmed().toString();
    normalized.remove(u'-');
    normalized.remove(u'_');
    return normalized.toLower();
}

// The names that senders use for the four display channels.
struct Synonym {
    QLatin1StringView name;
    QLatin1StringView channel;
};
constexpr Synonym kSynonyms[] = {
    {QLatin1StringView("login"), kLoginPopup},
    {QLatin1StringView("activity"), kLoginPopup},
    {QLatin1StringView("loginmodal"), kLoginPopup},
    {QLatin1StringView("loginactivity"), kLoginPopup},
    {QLatin1StringView("activitypopup"), kLoginPopup},
    {QLatin1StringView("loginpopup"), kLoginPopup},
    {QLatin1StringView("announcementbar"), kMarquee},
    {QLatin1StringView("noticebar"), kMarquee},
    {QLatin1StringView("topmarquee"), kMarquee},
    {QLatin1StringView("marquee"), kMarquee},
    {QLatin1StringView("popup"), kRealtimePopup},
    {QLatin1StringView("dialog"), kRealtimePopup},
    {QLatin1StringView("modal"), kRealtimePopup},
    {QLatin1StringView("realtime"), kRealtimePopup},
    {QLatin1StringView("realtimepopup"), kRealtimePopup},
    {QLatin1StringView("noticecenter"), kNotificationCenter},
    {QLatin1StringView("notification"), kNotificationCenter},
    {QLatin1StringView("notificationcenter"), kNotificationCenter},
};

// The canonical channel that a normalised text names, or the text itself.
QString canonicalChannel(QString normalized)
{
    for (const Synonym &synonym : kSynonyms) {
        if (normalized == synonym.name)
            return synonym.channel;
    }
    return normalized;
}

bool isDisplayChannel(const QString &channel)
{
    return channel == kLoginPopup || channel == kMarquee || channel == kRealtimePopup
        || channel == kNotificationCenter;
}

// The display channel a placement names, if it names one.
std::optional<QString> placementChannel(QStringView placement)
{
    QString channel = canonicalChannel(normalizePlacement(placement));
    return isDisplayChannel(channel) ? std::optional<QString>(std::move(channel)) : std::nullopt;
}

// The nested map a value stands for: an object, or a text holding the JSON
// of one.
std::optional<JsonObject> asMap(const JsonValue *value)
{
    if (!value)
        return std::nullopt;
    if (value->isObject())
        return value->asObject();
    if (!value->isString() || value->asString().trimmed().isEmpty())
        return std::nullopt;
    std::optional<JsonValue> decoded = LenientJson::decode(value->asString());
    if (!decoded || !decoded->isObject())
        return std::nullopt;
    return decoded->asObject();
}

// The map with the entries of its nested "content" map added, the outer
// keys winning. Content that is no map stays as it is (it may be the body).
JsonObject mergeNestedContent(const JsonObject &json)
{
    JsonObject merged = json;
    const std::optional<JsonObject> nested = asMap(json.find(u"content"));
    if (!nested)
        return merged;
    merged.remove(u"content");
    for (const JsonMember &member : *nested) {
        if (!merged.contains(member.key))
            merged.append(member.key, member.value);
    }
    return merged;
}

QString firstString(const JsonObject &json, Keys keys)
{
    for (QStringView key : keys) {
        const JsonValue *value = json.find(key);
        if (!value)
            continue;
        if (value->isString()) {
            const QString trimmed = value->asString().trimmed();
            if (!trimmed.isEmpty())
                return trimmed;
        } else if (value->isNumber() || value->isBool()) {
            return jsonTextForm(*value);
        }
    }
    return QString();
}

bool firstBool(const JsonObject &json, Keys keys)
{
    for (QStringView key : keys) {
        const JsonValue *value = json.find(key);
        if (!value)
            continue;
        if (std::optional<bool> flag = LenientJson::flag(*value, {.yesNo = true}))
            return *flag;
    }
    return false;
}

qint64 firstInt(const JsonObject &json, Keys keys)
{
    for (QStringView key : keys) {
        const JsonValue *value = json.find(key);
        if (!value)
            continue;
        if (std::optional<qint64> number = LenientJson::wholeNumber(*value))
            return *number;
    }
    return 0;
}

void addChannels(QStringList &channels, const JsonValue &value)
{
    if (value.isArray()) {
        for (const JsonValue &element : value.asArray())
            addChannels(channels, element);
        return;
    }
    if (!value.isString())
        return;
    for (const QString &part : value.asString().split(u',')) {
        const QString channel = AppNoticePresentationItemDTO::normalizeChannel(part);
        if (!channel.isEmpty() && !channels.contains(channel))
            channels.append(channel);
    }
}

QStringList parseChannels(const JsonObject &json)
{
    QStringList channels;
    for (QStringView key :
         {u"displayChannels", u"displayChannel", u"channel", u"displayType", u"presentationType", u"popupType"}) {
        if (const JsonValue *value = json.find(key))
            addChannels(channels, *value);
    }
    const JsonValue *placement = json.find(u"placement");
    if (placement && placement->isString()) {
        if (std::optional<QString> channel = placementChannel(placement->asString());
            channel && !channels.contains(*channel))
            channels.append(*channel);
    }
    return channels;
}

// The display channels of an announcement: the one its placement names;
// none for any other placement but the home page; on the home page (or
// without a placement) the marquee when it is delivered as a banner.
QStringList announcementChannels(const QString &placement, const QStringList &transportChannels)
{
    if (std::optional<QString> channel = placementChannel(placement))
        return {*channel};
    const QString normalized = normalizePlacement(placement);
    if (!normalized.isEmpty() && normalized != QLatin1StringView("apphome") && normalized != QLatin1StringView("home"))
        return {};
    for (const QString &transport : transportChannels) {
        if (normalizePlacement(transport) == QLatin1StringView("banner"))
            return {QString(kMarquee)};
    }
    return {};
}

qint64 announcementPriority(const CmsAnnouncementListItemDTO &announcement)
{
    const qint64 base = announcement.pinned.value_or(false) ? kPinnedPriority : 0;
    const qint64 sortOrder = announcement.sortOrder.value_or(0);
    // A sort order far out of range saturates rather than overflowing.
    constexpr qint64 kMax = std::numeric_limits<qint64>::max();
    constexpr qint64 kMin = std::numeric_limits<qint64>::min();
    if (sortOrder > 0 && base < kMin + sortOrder)
        return kMin;
    if (sortOrder < 0 && base > kMax + sortOrder)
        return kMax;
    return base - sortOrder;
}

} // namespace

QString AppNoticePresentationItemDTO::normalizeChannel(QStringView channel)
{
    return canonicalChannel(normalizePlacement(channel));
}

AppNoticePresentationItemDTO AppNoticePresentationItemDTO::fromJson(const JsonObject &json)
{
    JsonObject merged = mergeNestedContent(json);
    AppNoticePresentationItemDTO item{
        .id = firstString(merged, {u"id", u"noticeId", u"messageId", u"relatedId", u"dedupeKey"}),
        .noticeId = NoticeId(firstString(merged, {u"noticeId", u"messageId", u"relatedId", u"id"})),
        .dedupeKey = firstString(merged, {u"dedupeKey", u"dedupeId", u"id", u"noticeId", u"messageId"}),
        .displayChannels = parseChannels(merged),
        .title = firstString(merged, {u"title", u"eventName", u"name"}),
        .summary = firstString(merged, {u"summary", u"subtitle", u"description", u"message", u"text"}),
        .body = firstString(merged, {u"body", u"detail", u"fullText", u"fullContent", u"contentText", u"content",
                                     u"message", u"text"}),
        .imageUrl = firstString(merged, {u"imageUrl", u"image", u"coverUrl", u"bannerUrl", u"posterUrl"}),
        .linkUrl = firstString(merged, {u"linkUrl", u"url", u"jumpUrl", u"targetUrl", u"activityUrl"}),
        .ctaText = firstString(merged, {u"ctaText", u"buttonText", u"actionText"}),
        .persistToNotificationCenter =
            firstBool(merged, {u"persistToNotificationCenter", u"persistToNoticeCenter", u"saveToNotificationCenter",
                               u"saveToNoticeCenter"}),
        .isRead = firstBool(merged, {u"isRead", u"is_read", u"read"}),
        .startAt = lenient_fields::firstTimeOf(merged, {u"startAt", u"beginAt", u"validFrom"}),
        .endAt = lenient_fields::firstTimeOf(merged, {u"endAt", u"expireAt", u"validTo"}),
        .priority = firstInt(merged, {u"priority", u"sort", u"weight"}),
        .locale = firstString(merged, {u"locale", u"language"}),
        .raw = {},
    };
    item.raw = std::move(merged);
    return item;
}

AppNoticePresentationItemDTO AppNoticePresentationItemDTO::fromAnnouncement(
    const CmsAnnouncementListItemDTO &announcement)
{
    const QString placement = announcement.placement.value_or(QString()).trimmed();
    ModelWriter notice;
    notice.text(u"id", announcement.id)
        .text(u"noticeId", announcement.id)
        .text(u"dedupeKey", announcement.id)
        .textList(u"displayChannels", announcementChannels(placement, announcement.channels))
        .text(u"title", announcement.title)
        .text(u"summary", announcement.summary)
        .text(u"content", announcement.contentHtml)
        .text(u"imageUrl", announcement.bannerUrl)
        .text(u"iconUrl", announcement.iconUrl)
        .text(u"linkUrl", announcement.linkUrl)
        .isoTime(u"startAt", announcement.publishedAt)
        .isoTime(u"endAt", announcement.offlineAt)
        .integer(u"priority", announcementPriority(announcement))
        .text(u"locale", announcement.locale)
        .textList(u"transportChannels", announcement.channels)
        .text(u"placement", placement)
        .text(u"type", announcement.type)
        .text(u"ctaText", announcement.ctaText)
        .boolean(u"isRead", announcement.isRead)
        .isoTime(u"readAt", announcement.readAt);
    return fromJson(notice.object());
}

QString AppNoticePresentationItemDTO::effectiveTitle() const
{
    if (!title.isEmpty())
        return title;
    if (!summary.isEmpty())
        return summary;
    return body;
}

QString AppNoticePresentationItemDTO::identityKey() const
{
    if (!dedupeKey.isEmpty())
        return dedupeKey;
    if (!id.isEmpty())
        return id;
    if (!noticeId.isEmpty())
        return noticeId.text();
    return effectiveTitle() + u'|' + imageUrl + u'|' + linkUrl;
}

bool AppNoticePresentationItemDTO::hasDisplayContent() const
{
    return !title.isEmpty() || !summary.isEmpty() || !body.isEmpty() || !imageUrl.isEmpty();
}

bool AppNoticePresentationItemDTO::hasChannel(QStringView channel) const
{
    const QString wanted = normalizeChannel(channel);
    for (const QString &held : displayChannels) {
        if (normalizeChannel(held) == wanted)
            return true;
    }
    return false;
}

AppNoticePresentationItemDTO AppNoticePresentationItemDTO::withFallbackChannel(const QString &channel) const
{
    if (channel.trimmed().isEmpty() || !displayChannels.isEmpty())
        return *this;
    return copyWith(QStringList{channel});
}

AppNoticePresentationItemDTO AppNoticePresentationItemDTO::copyWith(std::optional<QStringList> channels) const
{
    AppNoticePresentationItemDTO copy = *this;
    if (channels)
        copy.displayChannels = std::move(*channels);
    return copy;
}

} // namespace tavrin
