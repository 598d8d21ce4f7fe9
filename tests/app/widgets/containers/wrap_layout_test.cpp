#include "app/widgets/containers/wrap_layout.h"

#include <gtest/gtest.h>

#include <QWidget>

namespace tavrin {
namespace {

QWidget *box(QWidget &parent, int width, int height)
{
    auto *widget = new QWidget(&parent);
    widget->setFixedSize(width, height);
    return widget;
}

// Rows break where the next item would pass the width; within a row an item
// aligned to the bottom stands on the row's bottom, the others at its top.
TEST(WrapLayoutTest, RowsBreakAtTheWidthAndBottomAlignedItemsStandOnTheirRowsBottom)
{
    QWidget host;
    auto *layout = new WrapLayout(10, 8, &host);
    layout->setContentsMargins(0, 0, 0, 0);
    QWidget *tall = box(host, 100, 50);
    QWidget *shortTop = box(host, 60, 20);
    QWidget *shortBottom = box(host, 60, 20);
    QWidget *next = box(host, 100, 30);
    QWidget *nextBottom = box(host, 40, 10);
    for (QWidget *widget : {tall, shortTop, shortBottom, next, nextBottom})
        layout->addWidget(widget);
    layout->itemAt(2)->setAlignment(Qt::AlignBottom);
    layout->itemAt(4)->setAlignment(Qt::AlignBottom);

    layout->setGeometry(QRect(0, 0, 250, layout->heightForWidth(250)));
    EXPECT_EQ(tall->geometry(), QRect(0, 0, 100, 50));
    EXPECT_EQ(shortTop->geometry(), QRect(110, 0, 60, 20));
    EXPECT_EQ(shortBottom->geometry(), QRect(180, 30, 60, 20));
    EXPECT_EQ(next->geometry(), QRect(0, 58, 100, 30));
    EXPECT_EQ(nextBottom->geometry(), QRect(110, 78, 40, 10));
    EXPECT_EQ(layout->heightForWidth(250), 88);

    // Wide enough for everything: one row, as tall as its tallest item.
    layout->setGeometry(QRect(0, 0, 1000, layout->heightForWidth(1000)));
    EXPECT_EQ(layout->heightForWidth(1000), 50);
    EXPECT_EQ(nextBottom->geometry(), QRect(360, 40, 40, 10));
    EXPECT_EQ(next->geometry().top(), 0);
}

} // namespace
} // namespace tavrin
