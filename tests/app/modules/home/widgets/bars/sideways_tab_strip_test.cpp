#include "app/modules/home/widgets/bars/sideways_tab_strip.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QWheelEvent>

namespace tavrin {
namespace {

// A strip of tabs of unequal widths, packed from the left as the top bar
// packs its destinations.
class SidewaysTabStripTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto *tabs = new QWidget;
        auto *row = new QHBoxLayout(tabs);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        for (const int width : widths) {
            auto *tab = new QWidget;
            tab->setFixedSize(width, 50);
            row->addWidget(tab);
        }
        row->addStretch(1);
        strip.setTabs(tabs);
        strip.setAttribute(Qt::WA_DontShowOnScreen);
        strip.show();
    }

    void resizeTo(int width)
    {
        strip.resize(width, 50);
        QApplication::processEvents();
    }

    void wheel(int delta)
    {
        QWheelEvent event(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(strip.viewport(), &event);
        QApplication::processEvents();
    }

    int shownEnd() const { return strip.horizontalScrollBar()->value() + strip.viewport()->width(); }

    const QList<int> widths{80, 120, 100, 90, 130};
    SidewaysTabStrip strip;
};

TEST_F(SidewaysTabStripTest, TheShownPartEndsOnAWholeTab)
{
    // Tab edges: 80, 200, 300, 390, 520; narrower than the first tab, the
    // strip shows what it can.
    const std::pair<int, int> cases[] = {{250, 200}, {300, 300}, {389, 300}, {600, 600}, {79, 79}};
    for (const auto &[width, end] : cases) {
        SCOPED_TRACE(width);
        resizeTo(width);
        EXPECT_EQ(shownEnd(), end);
    }
}

TEST_F(SidewaysTabStripTest, TheWheelMovesTheRowATabAtATime)
{
    resizeTo(250);
    wheel(-120);
    EXPECT_EQ(strip.horizontalScrollBar()->value(), 80);
    // From the second tab, the second and third fit whole.
    EXPECT_EQ(shownEnd(), 300);
    wheel(-120);
    EXPECT_EQ(strip.horizontalScrollBar()->value(), 200);
    EXPECT_EQ(shownEnd(), 390);
    wheel(120);
    wheel(120);
    EXPECT_EQ(strip.horizontalScrollBar()->value(), 0);
    EXPECT_EQ(shownEnd(), 200);
}

} // namespace
} // namespace tavrin
