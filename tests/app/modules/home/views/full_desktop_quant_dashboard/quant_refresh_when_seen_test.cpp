#include "app/modules/home/views/full_desktop_quant_dashboard/quant_refresh_when_seen.h"

#include <gtest/gtest.h>

#include <QWidget>

namespace tavrin {
namespace {

TEST(QuantRefreshWhenSeen, RefreshesAtOnceInSightAndOnceOnShowingAfterChangesOutOfSight)
{
    QWidget window;
    auto *view = new QWidget(&window);
    int refreshes = 0;
    auto *follow = new QuantRefreshWhenSeen(*view, [&refreshes] { ++refreshes; });

    // Never shown yet: the changes wait for the first showing.
    follow->request();
    follow->request();
    EXPECT_EQ(refreshes, 0);
    window.show();
    EXPECT_EQ(refreshes, 1);

    follow->request();
    EXPECT_EQ(refreshes, 2);

    // Left (its section hidden): nothing until it shows again, then once.
    view->hide();
    follow->request();
    follow->request();
    EXPECT_EQ(refreshes, 2);
    view->show();
    EXPECT_EQ(refreshes, 3);

    // Shown again with nothing changed meanwhile: no refresh.
    view->hide();
    view->show();
    EXPECT_EQ(refreshes, 3);
}

} // namespace
} // namespace tavrin
