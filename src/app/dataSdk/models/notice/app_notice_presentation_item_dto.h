#pragma once

#include "app/utils/ids/notice_id.h"
#include "app/utils/json/json_value.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace tavrin {

struct CmsAnnouncementListItemDTO;

// One notice prepared for display: a login pop-up, a realtime pop-up, a
// marquee line or a notification-centre entry. Notices come from
// announcements and from other notice maps whose senders name the same
// things differently, so every field is read from a list of keys by a
// lenient rule and always holds a value (only startAt and endAt may hold
// none). Display channels are held in their normalised form:
// "loginpopup", "marquee", "realtimepopup", "notificationcenter", or the
// normalised text of any other channel.
struct AppNoticePresentationItemDTO {
    QString id{};
    NoticeId noticeId{};
    QString dedupeKey{};
    QStringList displayChannels{};
    QString title{};
    QString summary{};
    QString body{};
    QString imageUrl{};
    QString linkUrl{};
    QString ctaText{};
    bool persistToNotificationCenter = false;
    bool isRead = false;
    std::optional<QDateTime> startAt{};
    std::optional<QDateTime> endAt{};
    // higher first
    qint64 priority = 0;
    QString locale{};
    // The map the item was read from, with its nested content merged in.
    JsonObject raw{};

    // Reads any notice map. Fails only on an epoch count beyond the instants
    // a time can hold (FormatException).
    static AppNoticePresentationItemDTO fromJson(const JsonObject &json);
    // The item of an announcement: its display channels follow from its
    // placement (or its "banner" transport channel on the home placement),
    // and pinned announcements come first.
    static AppNoticePresentationItemDTO fromAnnouncement(const CmsAnnouncementListItemDTO &announcement);

    // A channel text in the form the items hold: trimmed, without "-" and
    // "_", lower-case, and the known synonyms of the four channels mapped to
    // them ("Login-Popup" and "activity" give "loginpopup").
    static QString normalizeChannel(QStringView channel);

    // title, else summary, else body, else the empty text.
    QString effectiveTitle() const;
    // What read receipts and once-only queues key the item by: dedupeKey,
    // else id, else noticeId, else title, image and link joined with "|".
    QString identityKey() const;
    // Something to show: a title, summary, body or image.
    bool hasDisplayContent() const;
    // channel in any case or separator form names one of displayChannels.
    bool hasChannel(QStringView channel) const;
    // For an item without display channels, a copy shown in channel (kept
    // as given); otherwise, or when channel is blank, the item itself.
    AppNoticePresentationItemDTO withFallbackChannel(const QString &channel) const;
    // A copy with other display channels (kept as given); raw is shared.
    AppNoticePresentationItemDTO copyWith(std::optional<QStringList> displayChannels = std::nullopt) const;
};

} // namespace tavrin
