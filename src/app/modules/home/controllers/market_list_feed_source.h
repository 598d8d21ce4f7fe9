#pragma once

#include "app/data/model/market/market_list_item.h"
#include "app/modules/home/widgets/standard_shell/controllers/standard_shell_feeds.h"

#include <QObject>

#include <memory>

namespace tavrin {

class MarketListLogic;

// A market's quote list as the standard shell reads it: the rows of the
// list controller that the market's quote page shares, copied whenever the
// list announces a change (at most once per announcement window).
class MarketListFeedSource final : public MarketListFeed {
public:
    explicit MarketListFeedSource(std::shared_ptr<MarketListLogic> logic);
    ~MarketListFeedSource() override;

    const Observable<QList<MarketListRow>> &rows() const override { return rows_; }
    const Observable<bool> &loading() const override;

    // A shell row of a list row; a precision of 0 counts as none given.
    static MarketListRow rowOf(const MarketListItem &item);

private:
    void copyRows();

    std::shared_ptr<MarketListLogic> logic_;
    Observable<QList<MarketListRow>> rows_;
    QObject context_;
};

} // namespace tavrin
