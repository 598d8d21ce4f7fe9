#pragma once

#include "app/widgets/media/media_collection_paging.h"

#include <QWidget>

#include <functional>
#include <memory>

class QScrollArea;

namespace tavrin {

class MediaTile;
class NetworkImageLoader;

// The paged grid of every image and video of one conversation: three
// columns of square tiles under the title "图片与视频". It grows while the
// page lives: the first page at start, the next one each time the grid is
// scrolled to its end. A tap on an image opens the photo view, on a video
// the video player; other kinds do nothing.
class MediaCollection : public QWidget {
    Q_OBJECT

public:
    struct Services {
        // Opens a page on top (the photo or video view).
        std::function<void(std::unique_ptr<QWidget>)> pushPage;
        std::function<void()> back;
        NetworkImageLoader *images = nullptr; // the shared loader when null
    };

    MediaCollection(MediaCollectionPaging::LoadSource loadSource, MediaCollectionPaging::LoadMore loadMore,
                    Services services, QWidget *parent = nullptr);
    ~MediaCollection() override;

    const MediaCollectionItems &items() const noexcept { return paging_->items(); }
    QList<MediaTile *> tiles() const { return tiles_; }
    bool isLoading() const noexcept { return paging_->isLoading(); }
    QScrollArea *scrollArea() const noexcept { return scroll_; }

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    class Grid;
    void addTiles();
    void checkEnd();
    void open(const MediaCollectionItemState &item);
    void applyStyle();

    Services services_;
    QScrollArea *scroll_;
    Grid *grid_;
    QList<MediaTile *> tiles_;
    std::unique_ptr<MediaCollectionPaging> paging_;
};

} // namespace tavrin
