#pragma once

#include "app/modules/home/widgets/standard_shell/market_status_card.h"

#include <QCoroTask>
#include <QDialog>

#include <functional>

namespace tavrin {

// The side rails of a narrow window in a modal dialog 360 wide and 78 % of
// the screen high: the status card of the values captured at opening, the
// watchlist and the recent conversations (never the calendars). Opened
// without a nested event loop.
class MarketRailOverview : public QDialog {
    Q_OBJECT

public:
    // `rails` builds the watchlist and conversation rails under a parent.
    MarketRailOverview(const MarketStatusValues &status, const std::function<QList<QWidget *>(QWidget *)> &rails,
                       QWidget *parent);

    MarketStatusCard *statusCard() const noexcept { return status_; }

    // Shows the dialog over the parent's window; completes when it closes.
    static QCoro::Task<void> present(const MarketStatusValues &status,
                                  std::function<QList<QWidget *>(QWidget *)> rails, QWidget *context);

protected:
    void changeEvent(QEvent *event) override;

private:
    void restyle();

    MarketStatusCard *status_;
};

} // namespace tavrin
