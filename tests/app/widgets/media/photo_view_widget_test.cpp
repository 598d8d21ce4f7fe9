/*
 * Checks the full-screen photo view against a small image served on the loopback address. The
 * tests wait until loading has ended, then drag and zoom the inner zoom view and count how often
 * the back callback runs.
 */
#include "app/widgets/media/photo_view_widget.h"

#include "app/widgets/media/photo_zoom_view.h"
#include "app/widgets/network_image/network_image_loader.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QHttpServer>
#include <QHttpServerResponse>
#include <QImage>
#include <QTest>

namespace tavrin {
namespace {

class PhotoViewWidgetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QImage image(300, 200, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        QBuffer buffer(&photo);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        server.route(QStringLiteral("/photo.png"), [this] { return QHttpServerResponse("image/png", photo); });
        port = server.listen(QHostAddress::LocalHost, 0);
        // A port of 0 means that listening failed, and the addresses built from it would be
        // useless.
        ASSERT_NE(port, 0);
    }

    std::unique_ptr<PhotoViewWidget> open(const QString &path)
    {
        auto view = std::make_unique<PhotoViewWidget>(QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(path)),
                                                      PhotoViewWidget::Services{[this] { ++backs; }, &images});
        view->resize(800, 600);
        view->show();
        return view;
    }

    // Drags across the image's viewport by dy pixels.
    static void drag(PhotoZoomView *view, int dy)
    {
        QWidget *surface = view->viewport();
        const QPoint from = surface->rect().center();
        QTest::mousePress(surface, Qt::LeftButton, {}, from);
        // Built by hand so that it says the left button is held during the move, which is what
        // makes it a drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(from + QPoint(0, dy)), surface->mapToGlobal(QPointF(from + QPoint(0, dy))),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(surface, &move);
        QTest::mouseRelease(surface, Qt::LeftButton, {}, from + QPoint(0, dy));
    }

    QByteArray photo;
    QHttpServer server;
    quint16 port = 0;
    NetworkImageLoader images{QString()};
    int backs = 0;
};

TEST_F(PhotoViewWidgetTest, ALongVerticalSwipeOfTheFittedImageDismissesIt)
{
    const auto view = open(QStringLiteral("/photo.png"));
    ASSERT_TRUE(test::waitUntil([&] { return view->image() == PhotoViewWidget::Image::shown; }));
    PhotoZoomView *zoom = view->zoomView();
    // A fifth of the height is the limit. At a height of 600 that is 120, so the drags below are
    // 110 down, which springs back to offset 0, and 130 up, which dismisses.
    const int dismissAt = zoom->height() / 5;

    drag(zoom, dismissAt - 10);
    EXPECT_EQ(backs, 0);
    EXPECT_EQ(zoom->swipeOffset(), 0.0);
    drag(zoom, -(dismissAt + 10));
    EXPECT_EQ(backs, 1);

    // Zoomed in, a drag pans instead.
    zoom->zoomBy(3.0);
    EXPECT_DOUBLE_EQ(zoom->zoom(), 3.0);
    // Long enough to dismiss a fitted image, so the unchanged count shows that zoom decides.
    drag(zoom, dismissAt + 40);
    EXPECT_EQ(backs, 1);
    // Zooming out stops at the fitted size.
    zoom->zoomBy(0.01);
    // 3.0 times 0.01 would be 0.03; the zoom is held at 1.0.
    EXPECT_DOUBLE_EQ(zoom->zoom(), 1.0);
}

TEST_F(PhotoViewWidgetTest, AnImageThatCannotBeLoadedShowsTheBrokenSign)
{
    const auto view = open(QStringLiteral("/missing.png"));
    // Waits for loading to end, not for the failure itself, so a wrong result shows in the next
    // check and not as a timeout.
    ASSERT_TRUE(test::waitUntil([&] { return view->image() != PhotoViewWidget::Image::loading; }));
    EXPECT_EQ(view->image(), PhotoViewWidget::Image::failed);
    EXPECT_FALSE(view->zoomView()->hasImage());
}

} // namespace
} // namespace tavrin
