#include "app/modules/market/list/views/clip_rects.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace tavrin::test {
namespace {

// A card's picture copied by the helper in each paint; each run records
// the painter's own clip (empty: none).
class CardCopy final : public QWidget {
public:
    CardCopy()
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        picture = QImage(QSize(236, 196), QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, qRgb(x, y, (x * y) % 256));
        }
    }

    QRect card{40, 30, 236, 196};
    QImage picture;
    std::vector<QRegion> runs;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::darkGray);
        paintWithinEachClipRect(painter, card, [&] {
            runs.push_back(painter.hasClipping() ? painter.clipRegion() : QRegion());
            painter.drawImage(card.topLeft(), picture);
        });
    }
};

QImage shown(QWidget &widget)
{
    return widget.screen()->grabWindow(widget.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// Under a paint's clip of several rectangles the card is copied once for
// each rectangle that meets it, under that rectangle alone (the copy the
// raster engine makes line by line); under one rectangle it is copied
// once, as it is. Either way the screen shows what a whole repaint shows.
TEST(ClipRects, ACardUnderAClipOfSeveralRectanglesIsCopiedWithinEachAlone)
{
    struct Case {
        const char *what;
        QRegion clip;
        std::vector<QRegion> runs;
    };
    const QRect top(0, 0, 400, 100);
    const QRect bottom(0, 180, 400, 120);
    const QRect aside(300, 100, 100, 40);
    const std::vector<Case> cases = {
        {"one rectangle", QRegion(top), {QRegion()}},
        {"two rectangles over the card", QRegion(top) + bottom,
         {QRegion(top & QRect(40, 30, 236, 196)), QRegion(bottom & QRect(40, 30, 236, 196))}},
        {"one of two beside the card", QRegion(top) + aside, {QRegion(top & QRect(40, 30, 236, 196))}},
    };
    CardCopy widget;
    widget.resize(400, 300);
    widget.show();
    QApplication::processEvents();
    widget.repaint();
    const QImage whole = shown(widget);
    for (const Case &each : cases) {
        SCOPED_TRACE(each.what);
        widget.runs.clear();
        widget.repaint(each.clip);
        EXPECT_EQ(widget.runs, each.runs);
        EXPECT_EQ(shown(widget), whole);
    }
}

} // namespace
} // namespace tavrin::test
