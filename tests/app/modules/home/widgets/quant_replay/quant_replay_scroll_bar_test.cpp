#include "app/modules/home/widgets/quant_replay/quant_replay_scroll_bar.h"

#include "support/paint_counts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

namespace tavrin {
namespace {

// A followed log's range grows in every frame: the bar paints again only
// when its handle moves or changes size, or scrolling starts or ends.
TEST(QuantReplayScrollBarTest, PaintsAgainOnlyWhenItsHandleChanges)
{
    struct Case {
        const char *name;
        int maximum;
        int value;
        int nextMaximum;
        int nextValue;
        bool painted;
    };
    for (const Case &c : {
             Case{"a long range grows at its end: the handle stays", 100000, 100000, 100003, 100003, false},
             Case{"a short range grows: the handle shrinks", 100, 100, 150, 150, true},
             Case{"the value moves the handle", 100000, 100000, 100000, 50000, true},
             Case{"a range grows without the value: the handle moves", 100, 100, 200, 100, true},
             Case{"something to scroll at last", 0, 0, 100, 0, true},
         }) {
        SCOPED_TRACE(c.name);
        QWidget host;
        host.resize(20, 200);
        auto *bar = new QuantReplayScrollBar(Qt::Vertical, &host);
        bar->setGeometry(0, 0, 14, 200);
        bar->setRange(0, c.maximum);
        bar->setValue(c.value);
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
        QApplication::processEvents();
        test::PaintCounts paints;
        paints.watch(bar);
        bar->setRange(0, c.nextMaximum);
        bar->setValue(c.nextValue);
        QApplication::processEvents();
        EXPECT_EQ(paints.of(bar) > 0, c.painted);
    }
}

} // namespace
} // namespace tavrin
