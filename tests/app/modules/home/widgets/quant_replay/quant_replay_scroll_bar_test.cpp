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

// A list lays its bars out again with every row it adds, which repaints
// them: a repaint that changes nothing shows the picture drawn last, and
// after any change the bar shows what a bar made afresh in that state
// shows.
TEST(QuantReplayScrollBarTest, ARepaintOfNothingNewShowsTheLastPictureAndAChangeDrawsAfresh)
{
    struct State {
        int maximum = 1000;
        int value = 1000;
        int height = 200;
        QColor handle = Qt::darkGray;
    };
    const auto styled = [](QScrollBar &bar, const State &state) {
        const QString sheet = QStringLiteral("QScrollBar { background: transparent; width: 10px; }"
                                             " QScrollBar::handle { background: %1; min-height: 32px; border-radius: 3px; }")
                                  .arg(state.handle.name());
        // Set again, a sheet polishes the bar anew as a change would.
        if (bar.styleSheet() != sheet)
            bar.setStyleSheet(sheet);
        bar.setRange(0, state.maximum);
        bar.setValue(state.value);
        // Away from the pointer, which rests at the window's corner.
        bar.setGeometry(8, 40, 10, state.height);
    };
    struct Case {
        const char *name;
        State next;
        bool drawnAgain;
    };
    for (const Case &c : {
             Case{"nothing changed", {}, false},
             Case{"the range grows past the smallest handle: it stays", {100000, 100000}, false},
             Case{"the value moves the handle", {1000, 0}, true},
             Case{"the bar grows taller", {1000, 1000, 260}, true},
             Case{"the handle takes another colour", {1000, 1000, 200, Qt::red}, true},
         }) {
        SCOPED_TRACE(c.name);
        QWidget host;
        host.resize(20, 320);
        auto *bar = new QuantReplayScrollBar(Qt::Vertical, &host);
        State first;
        if (c.next.maximum == 100000)
            first.maximum = first.value = 90000;
        styled(*bar, first);
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
        QApplication::processEvents();
        bar->repaint();
        const int drawn = bar->drawnByStyle();
        ASSERT_GT(drawn, 0);
        styled(*bar, c.next);
        QApplication::processEvents();
        bar->repaint();
        EXPECT_EQ(bar->drawnByStyle() > drawn, c.drawnAgain);

        // What a plain bar in that state shows.
        QWidget plainHost;
        plainHost.resize(20, 320);
        auto *plain = new QScrollBar(Qt::Vertical, &plainHost);
        styled(*plain, c.next);
        plainHost.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&plainHost));
        QApplication::processEvents();
        const QImage shown = host.grab(bar->geometry()).toImage();
        const QImage wanted = plainHost.grab(plain->geometry()).toImage();
        EXPECT_EQ(shown, wanted);
    }
}

} // namespace
} // namespace tavrin
