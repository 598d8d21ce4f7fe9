#pragma once

#include <QList>
#include <QString>

namespace tavrin {

// One entry of the media grid, built by the caller's loaders from a stored
// chat record.
struct MediaCollectionItemState {
    QString id;       // the chat record's id; the paging cursor
    QString url;      // the image or video address
    QString coverUrl; // the tile image: the image itself, or a video's cover
    QString type;     // "image" or "video"; anything else shows but does nothing

    friend bool operator==(const MediaCollectionItemState &, const MediaCollectionItemState &) = default;
};

using MediaCollectionItems = QList<MediaCollectionItemState>;

} // namespace tavrin
