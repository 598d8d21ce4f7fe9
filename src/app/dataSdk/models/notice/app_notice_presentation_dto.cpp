#include "app/dataSdk/models/notice/app_notice_presentation_dto.h"

#include "app/dataSdk/models/notice/cms_announcement_list_item_dto.h"

#include <algorithm>

namespace tavrin {

AppNoticePresentationDTO AppNoticePresentationDTO::fromAnnouncements(
    const QList<CmsAnnouncementListItemDTO> &announcements)
{
    AppNoticePresentationDTO presentation;
    for (const CmsAnnouncementListItemDTO &announcement : announcements) {
        AppNoticePresentationItemDTO item = AppNoticePresentationItemDTO::fromAnnouncement(announcement);
        if (item.hasDisplayContent())
            presentation.items.append(std::move(item));
    }
    return presentation;
}

QList<AppNoticePresentationItemDTO> AppNoticePresentationDTO::byChannel(QStringView channel) const
{
    QList<AppNoticePresentationItemDTO> shown;
    for (const AppNoticePresentationItemDTO &item : items) {
        if (item.hasChannel(channel))
            shown.append(item);
    }
    std::stable_sort(shown.begin(), shown.end(),
                     [](const AppNoticePresentationItemDTO &a, const AppNoticePresentationItemDTO &b) {
                         return a.priority > b.priority;
                     });
    return shown;
}

} // namespace tavrin
