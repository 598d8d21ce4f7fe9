#pragma once

#include "app/utils/json/json_value.h"

#include <QDateTime>
#include <QString>

namespace tavrin {

// One media file of a short post of the older community module.
struct ResourceListResponse {
    QString id{};
    QDateTime gmtModified{};
    QDateTime gmtCreate{};
    bool deleted = false;
    QString quoteId{};
    QString resourceUrl{};
    // "video" or "image"
    QString resourceType{};
    QString resourceName{};
    QString resourceUrlThemp{};
    QString cover{};
    qint64 height = 0;
    qint64 width = 0;

    JsonObject toJson() const;
};

} // namespace tavrin
