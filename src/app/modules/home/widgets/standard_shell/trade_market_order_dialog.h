#pragma once

#include "app/modules/home/widgets/standard_shell/controllers/standard_shell_feeds.h"
#include "app/utils/reactive/subscription.h"

#include <QCoroTask>
#include <QDialog>

#include <memory>
#include <vector>

class QListWidget;

namespace tavrin {

// The dialog that reorders the trade market tabs: the current keys in a
// list whose lines are dragged by their handle; each drop stores the new
// order through the holding controller at once. "OK" closes it.
class TradeMarketOrderDialog : public QDialog {
    Q_OBJECT

public:
    TradeMarketOrderDialog(std::shared_ptr<HoldingListFeed> logic, QWidget *parent);

    QListWidget *list() const noexcept { return list_; }
    // A drag of the line at `from` into the gap `to` (the gap after the
    // last line is the line count).
    void moveKey(int from, int to);

    // Opens the dialog over the context's window; completes when it closes.
    static QCoro::Task<void> present(std::shared_ptr<HoldingListFeed> logic, QWidget *context);

private:
    void refill();

    std::shared_ptr<HoldingListFeed> logic_;
    QListWidget *list_;
    std::vector<Subscription> watches_;
};

} // namespace tavrin
