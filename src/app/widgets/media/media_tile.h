#pragma once

#include "app/widgets/media/media_collection_item_state.h"

#include <QAbstractButton>
#include <QCoroTask>
#include <QImage>

namespace tavrin {

class NetworkImageLoader;

// One square of the media grid: the cover image cropped to fill it, inset by
// 2 pixels; a grey box with a broken-image sign when the cover cannot be
// loaded; for a video, a black veil at 35 % and a play sign over it.
class MediaTile : public QAbstractButton {
    Q_OBJECT

public:
    enum class Cover { loading, shown, failed };

    MediaTile(MediaCollectionItemState item, NetworkImageLoader &images, QWidget *parent = nullptr);

    const MediaCollectionItemState &item() const noexcept { return item_; }
    Cover cover() const noexcept { return cover_; }
    bool isVideo() const { return item_.type == QLatin1String("video"); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QCoro::Task<void> loadCover(NetworkImageLoader &images);

    MediaCollectionItemState item_;
    Cover cover_ = Cover::loading;
    QImage image_;
};

} // namespace tavrin
