#pragma once

#include "app/dataSdk/models/notice/app_notice_presentation_item_dto.h"

#include <QList>
#include <QStringView>

namespace tavrin {

struct CmsAnnouncementListItemDTO;

// The notices of one load of announcements, in announcement order.
struct AppNoticePresentationDTO {
    QList<AppNoticePresentationItemDTO> items{};

    // The items of the announcements that have something to show, in order.
    static AppNoticePresentationDTO fromAnnouncements(const QList<CmsAnnouncementListItemDTO> &announcements);

    // The items shown in channel (any case or separator form), highest
    // priority first; equal priorities keep announcement order.
    QList<AppNoticePresentationItemDTO> byChannel(QStringView channel) const;
};

} // namespace tavrin
