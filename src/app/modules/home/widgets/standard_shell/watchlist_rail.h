#pragma once

#include "app/modules/home/widgets/standard_shell/controllers/side_rail_rows.h"
#include "app/modules/home/widgets/standard_shell/standard_shell_side_card.h"
#include "app/utils/reactive/subscription.h"

#include <memory>

namespace tavrin {

struct StandardShellPages;

// The favourites per market: one line per market the broker allows, with
// its count, highlighted when it has any; every line and "ViewAll" open
// the favourites page. Follows the favourites as they change; without the
// favourites controller it shows it is loading.
class WatchlistRail : public StandardShellSideCard {
    Q_OBJECT

public:
    WatchlistRail(std::shared_ptr<FocusListFeed> feed, const StandardShellPages &pages, QWidget *parent = nullptr);

    const QList<WatchlistLine> &lines() const noexcept { return lines_; }
    // The line widgets in order (a tap on one opens the favourites page).
    QList<QWidget *> lineViews() const;

private:
    void rebuild();

    std::shared_ptr<FocusListFeed> feed_;
    const StandardShellPages &pages_;
    QList<WatchlistLine> lines_;
    Subscription watch_;
};

} // namespace tavrin
