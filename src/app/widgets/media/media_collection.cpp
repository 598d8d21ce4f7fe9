/*
 * Shows a title bar above a scrolling grid that grows page by page. Showing the widget starts the
 * first load, and each page that arrives calls addTiles(), which makes tiles for the new items and
 * lays the grid out again. Scroll bar signals lead to checkEnd(), which asks the paging object for
 * the next page once the end is reached. A click on a tile goes to open(), which pushes a viewer
 * through the caller's services.
 */
#include "app/widgets/media/media_collection.h"

#include "app/widgets/media/media_tile.h"
#include "app/widgets/media/media_title_bar.h"
#include "app/widgets/media/photo_view_widget.h"
#include "app/widgets/media/video_player_widget.h"
#include "app/widgets/network_image/network_image_loader.h"
#include "app/widgets/theme/color_scheme_extension.h"

#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace tavrin {

namespace {

constexpr int kColumns = 3;

} // namespace

// Lays the tiles out in rows of three squares across its width.
class MediaCollection::Grid : public QWidget {
public:
    explicit Grid(QWidget *parent) : QWidget(parent) {}

    void setTiles(const QList<MediaTile *> &tiles)
    {
        tiles_ = tiles;
        relayout();
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        // Rounds up so that a part-filled row counts: 7 tiles give (7 + 2) / 3 = 3 rows, and no
        // tiles give 0.
        const int rows = (static_cast<int>(tiles_.size()) + kColumns - 1) / kColumns;
        return rows * (width / kColumns);
    }
    QSize sizeHint() const override { return {kColumns * 120, heightForWidth(kColumns * 120)}; }

protected:
    void resizeEvent(QResizeEvent *) override { relayout(); }

private:
    void relayout()
    {
        const int side = width() / kColumns;
        for (int index = 0; index < tiles_.size(); ++index) {
            // With a side of 120, index 4 is column 1 of row 1, at (120, 120). The division drops
            // remainders, so a width of 362 leaves 2 pixels free at the right.
            tiles_[index]->setGeometry((index % kColumns) * side, (index / kColumns) * side, side, side);
            // A child made after its parent was shown stays hidden until it is shown itself.
            tiles_[index]->show();
        }
        // The scroll area fits the grid to its viewport but not below its minimum, so this height
        // is what makes the content scroll.
        setMinimumHeight(heightForWidth(width()));
    }

    QList<MediaTile *> tiles_;
};

MediaCollection::MediaCollection(MediaCollectionPaging::LoadSource loadSource, MediaCollectionPaging::LoadMore loadMore,
                                 Services services, QWidget *parent)
    : QWidget(parent), services_(std::move(services)), scroll_(new QScrollArea(this)), grid_(new Grid(scroll_)),
      paging_(std::make_unique<MediaCollectionPaging>(std::move(loadSource), std::move(loadMore), [this] { addTiles(); }))
{
    // Must precede the first tile, since addTiles() dereferences the pointer.
    if (!services_.images)
        services_.images = &NetworkImageLoader::shared();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new MediaTitleBar(QStringLiteral("图片与视频"), services_.back, this));
    scroll_->setWidget(grid_);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column->addWidget(scroll_, 1);
    QScrollBar *bar = scroll_->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, [this] { checkEnd(); });
    // A new range can put the bar at its end without moving it: at value 300, a maximum falling
    // from 500 to 300 sends no valueChanged.
    connect(bar, &QScrollBar::rangeChanged, this, [this] { checkEnd(); });
    // Comes after setWidget(), which switches the grid's background fill on; applyStyle() switches
    // it off again.
    applyStyle();
}

// paging_ is declared last and so destroyed first, which stops a pending load from calling
// addTiles() while the other members go.
MediaCollection::~MediaCollection() = default;

void MediaCollection::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Runs at each show; start() ignores every call but the first.
    paging_->start();
}

void MediaCollection::addTiles()
{
    const MediaCollectionItems &items = paging_->items();
    // Items are only ever appended, so tile and item share an index: with 30 tiles and 45 items,
    // 30 to 44 are new.
    for (qsizetype index = tiles_.size(); index < items.size(); ++index) {
        auto *tile = new MediaTile(items[index], *services_.images, grid_);
        // The click handler keeps its own copy, because a reference into the list could dangle
        // once the list grows.
        const MediaCollectionItemState item = items[index];
        connect(tile, &QAbstractButton::clicked, this, [this, item] { open(item); });
        tiles_ << tile;
    }
    grid_->setTiles(tiles_);
}

void MediaCollection::checkEnd()
{
    // Only a grid that can scroll has an end to reach; a short first page
    // stays as it is until more arrives some other way.
    const QScrollBar *bar = scroll_->verticalScrollBar();
    if (bar->maximum() > 0 && bar->value() >= bar->maximum())
        paging_->reachedEnd();
}

void MediaCollection::open(const MediaCollectionItemState &item)
{
    // Without a page opener a click does nothing.
    if (!services_.pushPage)
        return;
    if (item.type == QLatin1String("image")) {
        services_.pushPage(std::make_unique<PhotoViewWidget>(QUrl(item.url),
                                                             PhotoViewWidget::Services{services_.back, services_.images}));
    } else if (item.type == QLatin1String("video")) {
        services_.pushPage(std::make_unique<VideoPlayerWidget>(item.url, VideoPlayerWidget::Services{services_.back, {}}));
    }
}

// Only the page paints the surface colour; the viewport and grid stay unfilled so that it shows
// through.
void MediaCollection::applyStyle()
{
    QPalette background = palette();
    background.setColor(QPalette::Window, ColorSchemeExtension::surfaceColor(this));
    setPalette(background);
    setAutoFillBackground(true);
    scroll_->viewport()->setAutoFillBackground(false);
    grid_->setAutoFillBackground(false);
}

void MediaCollection::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange)
        applyStyle();
    QWidget::changeEvent(event);
}

} // namespace tavrin
