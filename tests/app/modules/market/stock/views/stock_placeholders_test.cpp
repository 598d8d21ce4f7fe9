/*
 * Checks the shimmering boxes that stand in for missing data on three stock cards. A virtual clock
 * replaces the real one, so the sweep can be moved by an exact amount and its phase compared. The
 * first test runs each card with and without data in a fresh window; the second follows one index
 * strip as its rows come and go.
 */
#include "app/modules/market/stock/views/index_list.h"
#include "app/modules/market/stock/views/industry_card.h"
#include "app/modules/market/stock/views/information_card.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/widgets/shimmer/shimmer_box.h"

#include <QApplication>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

namespace tavrin {
namespace {

using namespace std::chrono_literals;

// While their data is missing, the index strip, the calendar card and the
// industry card stand shimmering boxes in; the boxes sweep together while
// shown and go with the data.
TEST(StockPlaceholdersTest, EachCardShimmersWhileItsDataIsMissingAndNotOnceItCame)
{
    VirtualClock clock;
    // The override refers to the clock, so it is declared after it and is destroyed first.
    Clock::Override useClock{clock};
    MarketListItem index;
    index.ticker = QStringLiteral("SPX");
    index.name = QStringLiteral("S&P 500");
    struct Case {
        const char *name;
        int width;
        std::function<QWidget *()> loading;
        int boxes;
        std::function<QWidget *()> loaded;
    };
    const Case cases[] = {
        {"index strip", 900, [] { return new IndexList({}); }, 1,
         [index] {
             auto *list = new IndexList({});
             list->setRows({index});
             return list;
         }},
        {"calendar card", 900, [] { return new InformationCard({}); }, 1,
         [] {
             InformationCard::Input input;
             input.isLoading = false;
             return new InformationCard(input);
         }},
        {"industry card, wide", 1280, [] { return new IndustryCard({}); }, 7,
         [] { return new IndustryCard({{QStringLiteral("Banks"), {}, Decimal::fromInt64(1), {}}}); }},
        {"industry card, narrow", 430, [] { return new IndustryCard({}); }, 6,
         [] { return new IndustryCard({{QStringLiteral("Banks"), {}, Decimal::fromInt64(1), {}}}); }},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        // A new window per pass means that boxes found here belong to this card alone.
        for (const bool hasData : {false, true}) {
            QWidget window;
            auto *column = new QVBoxLayout(&window);
            column->addWidget(hasData ? each.loaded() : each.loading());
            column->addStretch();
            window.resize(each.width, 900);
            window.show();
            QApplication::processEvents();
            const QList<ShimmerBox *> boxes = window.findChildren<ShimmerBox *>();
            if (hasData) {
                EXPECT_TRUE(boxes.isEmpty());
                continue;
            }
            ASSERT_EQ(boxes.size(), each.boxes);
            // The clock is not reset between cases, yet half a sweep is expected each time. The
            // sweep therefore has to start anew with each window and not run on from the earlier
            // ones.
            clock.advanceBy(1500ms);
            for (const ShimmerBox *box : boxes) {
                EXPECT_TRUE(box->isVisible());
                EXPECT_GT(box->height(), 0);
                // The tolerance is 32 ms expressed as a fraction of the sweep's period.
                EXPECT_NEAR(box->shimmer().phase(), 0.5, 32.0 / Shimmer::periodMs);
            }
        }
    }
}

// Checks the box without running the event loop after setRows(), so removing it and bringing it
// back must both happen inside that call.
TEST(StockPlaceholdersTest, TheIndexStripsBoxIsAStripHighAndGoesWithTheFirstRows)
{
    VirtualClock clock;
    Clock::Override useClock{clock};
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    auto *list = new IndexList({});
    column->addWidget(list);
    column->addStretch();
    window.resize(430, 900);
    window.show();
    QApplication::processEvents();
    ASSERT_NE(list->placeholder(), nullptr);
    // The box covers the whole strip, so the strip keeps a height while it has no rows.
    EXPECT_EQ(list->placeholder()->geometry(), list->rect());
    MarketListItem index;
    index.ticker = QStringLiteral("SPX");
    list->setRows({index});
    EXPECT_EQ(list->placeholder(), nullptr);
    EXPECT_EQ(list->panels().size(), 1);
    list->setRows({});
    ASSERT_NE(list->placeholder(), nullptr) << "rows gone bring the box back";
    EXPECT_TRUE(list->placeholder()->shimmer().isSweeping());
}

} // namespace
} // namespace tavrin
