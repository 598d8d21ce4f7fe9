#pragma once

#include "app/utils/json/json_value.h"
#include "app/utils/model/utc_str_to_local.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace tavrin {

// One announcement of the operator, as the announcement list answers it.
// The list has been served by back ends that spell keys in snake_case,
// carry flags as numbers or texts and channels as a JSON text, so the
// reader takes each field from the first of its keys that the answer holds
// and converts it by the field's lenient rule; it never fails on a value's
// type. The answer's other keys (noticeNo, target, sendInbox, deleted,
// gmtCreate, in their several spellings) are not kept.
struct CmsAnnouncementListItemDTO {
    std::optional<QString> id{};
    std::optional<QString> type{};
    std::optional<QString> title{};
    std::optional<QString> summary{};
    std::optional<QString> contentHtml{};
    std::optional<QString> locale{};
    // transport channels (how the operator delivers it, such as "banner")
    QStringList channels{};
    // where the operator placed the announcement
    std::optional<QString> placement{};
    std::optional<QString> bannerUrl{};
    std::optional<QString> iconUrl{};
    std::optional<QString> linkUrl{};
    // label of the call-to-action button
    std::optional<QString> ctaText{};
    std::optional<QString> status{};
    std::optional<bool> pinned{};
    std::optional<qint64> sortOrder{};
    bool isRead = false;
    std::optional<QDateTime> readAt{};
    // the display period
    std::optional<QDateTime> publishedAt{};
    std::optional<QDateTime> offlineAt{};

    // now supplies the current time for a time text that is neither an
    // epoch count nor ISO-8601. Throws FormatException only for an epoch
    // count beyond the instants a time can hold.
    static CmsAnnouncementListItemDTO fromJson(const JsonObject &json, const NowSource &now = {});
};

} // namespace tavrin
