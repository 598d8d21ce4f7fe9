#include "app/widgets/overlay/dimmed_backdrop.h"

#include "app/utils/clock/virtual_clock.h"
#include "app/widgets/overlay/window_layer.h"

#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace std::chrono_literals;

const QColor dim(0, 0, 0, 110);

// A live view: one colour, its paints counted.
class Tile : public QWidget {
public:
    using QWidget::QWidget;
    QColor colour = Qt::red;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *) override
    {
        ++paints;
        QPainter(this).fillRect(rect(), colour);
    }
};

// A notice's layer over the window, as the sign-in notices draw it, with a
// card of its own.
class Notice : public QWidget {
public:
    explicit Notice(QWidget *window) : QWidget(window), card(new QWidget(this))
    {
        new WindowLayer(*this, window);
        backdrop = new DimmedBackdrop(*this, dim);
        card->setAutoFillBackground(true);
        card->setGeometry(150, 10, 40, 40);
    }
    DimmedBackdrop *backdrop;
    QWidget *card;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        backdrop->paint(painter, event->region());
    }
};

QColor dimmed(const QColor &under)
{
    QImage pixel(1, 1, QImage::Format_ARGB32_Premultiplied);
    pixel.fill(under);
    QPainter(&pixel).fillRect(0, 0, 1, 1, dim);
    return pixel.pixelColor(0, 0);
}

class DimmedBackdropTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(200, 120);
        tile = new Tile(&window);
        tile->setGeometry(10, 10, 60, 30);
        window.show();
        notice = new Notice(&window);
        notice->show();
        QApplication::processEvents();
    }

    void frame(std::chrono::milliseconds step = 16ms)
    {
        clock.advanceBy(step);
        QApplication::processEvents();
    }

    QColor shownAt(QPoint point) { return window.grab().toImage().pixelColor(point); }

    VirtualClock clock;
    Clock::Override clockOverride{clock};
    QWidget window;
    Tile *tile = nullptr;
    Notice *notice = nullptr;
};

// A live view under the notice changes many times a second: its frames
// paint nothing, and the dimmed picture takes the change in once, when the
// follow period is over, from a frame of the window (not a grab of it).
TEST_F(DimmedBackdropTest, AChangeBeneathShowsDimmedOnceItsPeriodIsOverWithoutRepaintingEachFrame)
{
    ASSERT_TRUE(notice->backdrop->hasPicture());
    EXPECT_TRUE(notice->testAttribute(Qt::WA_OpaquePaintEvent));
    EXPECT_EQ(shownAt({20, 20}), dimmed(Qt::red));
    EXPECT_EQ(shownAt({100, 80}), dimmed(window.palette().window().color())) << "the window's own ground";
    const int pictures = notice->backdrop->pictures();
    EXPECT_EQ(pictures, 1) << "grabs of the window take no picture";

    tile->colour = Qt::blue;
    const int paints = tile->paints;
    for (int i = 0; i < 30; ++i) {
        tile->update();
        frame();
    }
    EXPECT_EQ(tile->paints, paints) << "covered by the picture, the view's frames paint nothing";
    EXPECT_EQ(shownAt({20, 20}), dimmed(Qt::red)) << "not yet taken in";

    frame(DimmedBackdrop::defaultFollow);
    QApplication::processEvents();
    EXPECT_EQ(notice->backdrop->pictures(), pictures + 1) << "thirty frames, one new picture";
    EXPECT_EQ(shownAt({20, 20}), dimmed(Qt::blue));
    EXPECT_EQ(shownAt({100, 80}), dimmed(window.palette().window().color()));

    // Nothing beneath changes: the picture stays as taken.
    frame(2 * DimmedBackdrop::defaultFollow);
    EXPECT_EQ(notice->backdrop->pictures(), pictures + 1);
}

// A view beneath that puts its change off while the picture stands for it
// asks the picture to follow; let go at the end of the period, the picture
// taken next already holds the change the view made on being told. A view
// on the layer itself, or once the notice hides, is not covered.
TEST_F(DimmedBackdropTest, AViewThatPutsItsChangeOffIsShownInTheNextPictureOnceThePeriodIsOver)
{
    ASSERT_TRUE(notice->backdrop->hasPicture());
    EXPECT_EQ(DimmedBackdrop::covering(*tile), notice->backdrop);
    EXPECT_EQ(DimmedBackdrop::covering(*notice->card), nullptr) << "on the layer";
    EXPECT_EQ(DimmedBackdrop::covering(window), nullptr) << "the window itself holds the layer";
    int told = 0;
    QObject::connect(
        notice->backdrop, &DimmedBackdrop::pictureDropped, tile,
        [&] {
            ++told;
            tile->colour = Qt::blue;
            tile->update();
        },
        Qt::QueuedConnection);
    const int pictures = notice->backdrop->pictures();
    for (int i = 0; i < 30; ++i) {
        notice->backdrop->followLater();
        frame();
    }
    EXPECT_EQ(told, 0);
    EXPECT_EQ(notice->backdrop->pictures(), pictures);

    frame(DimmedBackdrop::defaultFollow);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(notice->backdrop->pictures(), pictures + 1) << "one picture for thirty put-off changes";
    EXPECT_EQ(shownAt({20, 20}), dimmed(Qt::blue));

    notice->hide();
    EXPECT_EQ(DimmedBackdrop::covering(*tile), nullptr);
}

// A resize draws the picture anew; until then the dim colour lies over the
// live window; hidden, the notice keeps no picture.
TEST_F(DimmedBackdropTest, AResizedWindowIsDrawnAnewAndAHiddenNoticeKeepsNoPicture)
{
    tile->colour = Qt::green;
    window.resize(260, 150);
    EXPECT_FALSE(notice->backdrop->hasPicture());
    EXPECT_FALSE(notice->testAttribute(Qt::WA_OpaquePaintEvent));
    QApplication::processEvents();
    ASSERT_TRUE(notice->backdrop->hasPicture());
    EXPECT_EQ(notice->size(), window.size());
    EXPECT_EQ(shownAt({20, 20}), dimmed(Qt::green));
    EXPECT_EQ(shownAt({240, 140}), dimmed(window.palette().window().color())) << "the new area too";

    notice->hide();
    EXPECT_FALSE(notice->backdrop->hasPicture());
    EXPECT_FALSE(notice->testAttribute(Qt::WA_OpaquePaintEvent));
    EXPECT_EQ(shownAt({20, 20}), QColor(Qt::green));
}

} // namespace
} // namespace tavrin
