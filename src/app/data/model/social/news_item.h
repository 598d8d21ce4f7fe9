#pragma once

#include "app/utils/json/json_value.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace tavrin {

// One news article of the older news pages. Four keys are written in
// snake_case, as those pages expect.
struct NewsItem {
    QString id{};
    QString path{};
    QDateTime time{};
    QString tickers{};
    QString keywords{};
    QString title{};
    QString description{};
    // the author's name
    QString create_by{};
    // image address
    QString cover_img{};
    qint64 like_count = 0;
    // the author's image address
    QString create_avatar{};
    // the article's type; not written
    QString type{};
    // the content blocks of a news detail, else empty; not written
    QList<JsonObject> content{};

    JsonObject toJson() const;

    friend bool operator==(const NewsItem &, const NewsItem &) = default;
};

} // namespace tavrin
