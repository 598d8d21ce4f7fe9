/*
 * Checks the media grid, which loads a first page and then asks for older entries when it is
 * scrolled to its end. MediaPeer serves the entries over real HTTP, the fixture wires its answers
 * into the grid's two loaders, and Gate holds back a next page so that a test can act while it is
 * pending. The fixture records the ids asked for and the pages the grid pushes. A peer and a gate
 * must be declared before the grid that uses them, so that they outlive it.
 */
#include "app/widgets/media/media_collection.h"

#include "app/widgets/media/media_tile.h"
#include "app/widgets/media/photo_view_widget.h"
#include "app/widgets/media/video_player_widget.h"
#include "app/widgets/network_image/network_image_loader.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoroNetworkReply>
#include <QCoroSignal>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QUrlQuery>

namespace tavrin {
namespace {

QByteArray png(QColor color)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A conversation's media on a loopback server: "/media?before=<id>" answers
// the next `pageSize` entries older than the id (newest first), one line
// "id type" each; "/cover.png" is an image.
class MediaPeer {
public:
    explicit MediaPeer(int count, int pageSize) : pageSize_(pageSize)
    {
        for (int id = count; id >= 1; --id)
            ids_ << id;
        // With 30 entries and pages of 12 the answers are 30 to 19, then 18 to 7, then 6 to 1,
        // then an empty body. Without an id the newest page is sent.
        server_.route(QStringLiteral("/media"), [this](const QHttpServerRequest &request) {
            ++requests;
            const QString before = QUrlQuery(request.url()).queryItemValue(QStringLiteral("before"));
            QByteArray body;
            int sent = 0;
            for (int id : std::as_const(ids_)) {
                if ((before.isEmpty() || id < before.toInt()) && sent < pageSize_) {
                    body += QByteArray::number(id) + (id % 3 == 0 ? " video\n" : " image\n");
                    ++sent;
                }
            }
            return QHttpServerResponse("text/plain", body);
        });
        server_.route(QStringLiteral("/cover.png"), [] { return QHttpServerResponse("image/png", png(Qt::darkCyan)); });
        // Port 0 lets the system pick a free one, so tests running side by side do not collide.
        port_ = server_.listen(QHostAddress::LocalHost, 0);
    }

    QString origin() const { return QStringLiteral("http://127.0.0.1:%1").arg(port_); }

    QCoro::Task<MediaCollectionItems> fetch(QString before)
    {
        QUrl url(origin() + QStringLiteral("/media"));
        if (!before.isEmpty())
            url.setQuery(QStringLiteral("before=") + before);
        // The caller owns the reply. Held here, it lives in the coroutine's frame across the wait
        // and is deleted when the coroutine ends.
        std::unique_ptr<QNetworkReply> reply(network_.get(QNetworkRequest(url)));
        co_await reply.get();
        MediaCollectionItems items;
        for (const QByteArray &line : reply->readAll().split('\n')) {
            const QList<QByteArray> fields = line.split(' ');
            // The body ends with a line break, so the split leaves an empty last piece, which has
            // one field and is skipped.
            if (fields.size() != 2)
                continue;
            const QString id = QString::fromLatin1(fields[0]);
            const QString type = QString::fromLatin1(fields[1]);
            items << MediaCollectionItemState{id, origin() + QStringLiteral("/media/") + id, origin() + QStringLiteral("/cover.png"), type};
        }
        co_return items;
    }

    int requests = 0;

private:
    int pageSize_;
    QList<int> ids_;
    QHttpServer server_;
    quint16 port_ = 0;
    QNetworkAccessManager network_;
};

// A gate the next-page loader waits at, so a test can reach the end again
// while a page is still on its way.
class Gate : public QObject {
    Q_OBJECT

public:
    // Opens once the loader waits at it.
    void open()
    {
        // The signal reaches only a loader that is already waiting, so it must not be sent
        // earlier: it would be lost and the loader would wait for good.
        ASSERT_TRUE(test::waitUntil([this] { return waiting; }));
        // Cleared before the signal, so that the next open() waits for the next page's loader and
        // does not take this one for it.
        waiting = false;
        emit opened();
    }

    bool waiting = false;

signals:
    void opened();
};

class MediaCollectionTest : public ::testing::Test {
protected:
    // Builds a shown grid on the peer. Without a gate the next pages arrive as soon as the peer
    // has answered.
    std::unique_ptr<MediaCollection> open(MediaPeer &peer, Gate *gate = nullptr)
    {
        auto grid = std::make_unique<MediaCollection>(
            [&peer]() -> QCoro::Task<MediaCollectionItems> { return peer.fetch(QString()); },
            [this, &peer, gate](QString lastId) -> QCoro::Task<MediaCollectionItems> {
                // Noted before anything is awaited, so a test can check it straight after
                // scrolling. This lambda is no coroutine itself: it hands its captures on as
                // arguments, and fetchBehind keeps its own copies while it is suspended.
                moreAsked << lastId;
                return fetchBehind(peer, gate, lastId);
            },
            MediaCollection::Services{[this](std::unique_ptr<QWidget> page) { pushed.push_back(std::move(page)); },
                                      [] {}, &images});
        grid->resize(600, 700);
        grid->show();
        return grid;
    }

    static QCoro::Task<MediaCollectionItems> fetchBehind(MediaPeer &peer, QPointer<Gate> gate, QString lastId)
    {
        // The page is fetched first and held afterwards, so the peer has already counted the
        // request while the grid is still loading. The QPointer turns null if the gate is gone by
        // then, and the page is delivered without waiting.
        MediaCollectionItems items = co_await peer.fetch(lastId);
        if (gate) {
            gate->waiting = true;
            co_await qCoro(gate.data(), &Gate::opened);
        }
        co_return items;
    }

    // Scrolls down to the end (from just above it, as a user who is at the
    // end already does again).
    static void scrollToEnd(MediaCollection &grid)
    {
        // A scroll bar reports only a change of value, so setting the maximum twice would go
        // unnoticed; the step to one less makes the second call a real change. When the maximum is
        // 0 both calls are clamped to 0 and nothing is reported.
        QScrollBar *bar = grid.scrollArea()->verticalScrollBar();
        bar->setValue(bar->maximum() - 1);
        bar->setValue(bar->maximum());
    }

    NetworkImageLoader images{QString()};
    QStringList moreAsked;
    std::vector<std::unique_ptr<QWidget>> pushed;
};

// Follows 30 entries in pages of 12 down to the oldest: 12, 24, then 30 tiles. The id asked for is
// that of the last tile, so 19, then 7, then 1.
TEST_F(MediaCollectionTest, EachEndAsksForOnePageOlderThanTheLastTile)
{
    MediaPeer peer(30, 12);
    Gate gate;
    const auto grid = open(peer, &gate);
    ASSERT_TRUE(test::waitUntil([&] { return grid->tiles().size() == 12; }));
    EXPECT_EQ(grid->items().first().id, QStringLiteral("30"));

    scrollToEnd(*grid);
    ASSERT_EQ(moreAsked, QStringList{QStringLiteral("19")});
    // Reaching the end again while that page is on its way asks for nothing.
    QScrollBar *bar = grid->scrollArea()->verticalScrollBar();
    bar->setValue(bar->maximum() - 5);
    scrollToEnd(*grid);
    EXPECT_EQ(moreAsked.size(), 1);
    gate.open();
    ASSERT_TRUE(test::waitUntil([&] { return grid->tiles().size() == 24; }));

    scrollToEnd(*grid);
    gate.open();
    ASSERT_TRUE(test::waitUntil([&] { return grid->tiles().size() == 30; }));
    EXPECT_EQ(grid->items().last().id, QStringLiteral("1"));

    // Past the oldest entry the answer is empty and nothing changes.
    scrollToEnd(*grid);
    gate.open();
    ASSERT_TRUE(test::waitUntil([&] { return !grid->isLoading(); }));
    // The end reached twice during the first load left no second 19 here, so it was dropped and
    // not queued for later.
    EXPECT_EQ(moreAsked, (QStringList{QStringLiteral("19"), QStringLiteral("7"), QStringLiteral("1")}));
    scrollToEnd(*grid);
    gate.open();
    ASSERT_TRUE(test::waitUntil([&] { return !grid->isLoading(); }));
    // An empty answer does not close the list: the next end asks again.
    EXPECT_EQ(moreAsked.size(), 4);
    EXPECT_EQ(grid->tiles().size(), 30);
    // One request per end: the first page and four ends.
    EXPECT_EQ(peer.requests, 5);
}

TEST_F(MediaCollectionTest, AnEmptyFirstPageLeavesNothingToScroll)
{
    MediaPeer peer(0, 12);
    const auto grid = open(peer);
    // This shows only that the request has arrived, not that the grid has handled the answer.
    ASSERT_TRUE(test::waitUntil([&] { return peer.requests == 1; }));
    // A later answer of the same peer is the barrier for the first one.
    test::runTask(peer.fetch(QString()));
    QCoreApplication::processEvents();
    EXPECT_TRUE(grid->tiles().isEmpty());
    EXPECT_EQ(grid->scrollArea()->verticalScrollBar()->maximum(), 0);
    scrollToEnd(*grid);
    EXPECT_TRUE(moreAsked.isEmpty());
}

TEST_F(MediaCollectionTest, TilesShowTheirCoverAndOpenTheirKind)
{
    // This peer has no entries and serves only the cover; the items come straight from the loader
    // below. It has no route for /missing.png, so that cover fails.
    MediaPeer peer(0, 0);
    const QString origin = peer.origin();
    const MediaCollectionItems items{
        {QStringLiteral("4"), origin + QStringLiteral("/photo.png"), origin + QStringLiteral("/cover.png"), QStringLiteral("image")},
        {QStringLiteral("3"), origin + QStringLiteral("/clip.mp4"), origin + QStringLiteral("/cover.png"), QStringLiteral("video")},
        {QStringLiteral("2"), origin + QStringLiteral("/a.mp3"), origin + QStringLiteral("/missing.png"), QStringLiteral("audio")},
        {QStringLiteral("1"), QStringLiteral("file:///etc/passwd"), QStringLiteral("file:///etc/passwd"), QStringLiteral("image")},
    };
    MediaCollection grid([items]() -> QCoro::Task<MediaCollectionItems> { co_return items; },
                         [](QString) -> QCoro::Task<MediaCollectionItems> { co_return {}; },
                         {[this](std::unique_ptr<QWidget> page) { pushed.push_back(std::move(page)); }, [] {}, &images});
    grid.resize(600, 700);
    grid.show();
    ASSERT_TRUE(test::waitUntil([&] {
        // The size is checked first because none_of is also true for an empty list, which would
        // end the wait before the tiles exist.
        const QList<MediaTile *> tiles = grid.tiles();
        return tiles.size() == 4 && std::none_of(tiles.begin(), tiles.end(), [](MediaTile *tile) {
                   return tile->cover() == MediaTile::Cover::loading;
               });
    }));
    const QList<MediaTile *> tiles = grid.tiles();
    EXPECT_EQ(tiles[0]->cover(), MediaTile::Cover::shown);
    EXPECT_EQ(tiles[1]->cover(), MediaTile::Cover::shown);
    EXPECT_TRUE(tiles[1]->isVideo());
    EXPECT_EQ(tiles[2]->cover(), MediaTile::Cover::failed);
    // A cover with a file address must end as failed, not be shown from the disk.
    EXPECT_EQ(tiles[3]->cover(), MediaTile::Cover::failed);
    // Three square columns.
    EXPECT_EQ(tiles[0]->width(), grid.scrollArea()->viewport()->width() / 3);
    EXPECT_EQ(tiles[0]->height(), tiles[0]->width());
    EXPECT_EQ(tiles[1]->x(), tiles[0]->width());

    for (MediaTile *tile : tiles)
        QTest::mouseClick(tile, Qt::LeftButton);
    // Four clicks, three pages: one tile opens nothing. Two of the four covers failed, so a failed
    // cover alone does not keep a tile from opening.
    ASSERT_EQ(pushed.size(), 3u);
    EXPECT_NE(dynamic_cast<PhotoViewWidget *>(pushed[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<VideoPlayerWidget *>(pushed[1].get()), nullptr);
    EXPECT_NE(dynamic_cast<PhotoViewWidget *>(pushed[2].get()), nullptr);
}

TEST_F(MediaCollectionTest, AFailingLoaderLeavesTheListAsItWas)
{
    int calls = 0;
    // The paging is driven here without a grid, through the calls start() and reachedEnd().
    MediaCollectionPaging paging(
        []() -> QCoro::Task<MediaCollectionItems> {
            co_return MediaCollectionItems{{QStringLiteral("9"), {}, {}, QStringLiteral("image")}};
        },
        [&calls](QString) -> QCoro::Task<MediaCollectionItems> {
            ++calls;
            throw std::runtime_error("offline");
            // Never reached, but it makes the lambda a coroutine. Without it the exception would
            // leave the call itself instead of being kept in the task and thrown where the task is
            // awaited.
            co_return {};
        },
        {});
    paging.start();
    ASSERT_TRUE(test::waitUntil([&] { return paging.items().size() == 1; }));
    paging.reachedEnd();
    ASSERT_TRUE(test::waitUntil([&] { return !paging.isLoading(); }));
    paging.reachedEnd();
    ASSERT_TRUE(test::waitUntil([&] { return !paging.isLoading(); }));
    // The second call shows that a failure ends the loading state, so the next end tries again.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(paging.items().size(), 1);
}

} // namespace
} // namespace tavrin

#include "media_collection_test.moc"
