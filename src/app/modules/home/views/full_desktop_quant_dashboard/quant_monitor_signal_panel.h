#pragma once

#include "app/utils/async/alive_token.h"
#include "app/utils/reactive/subscription.h"
#include "app/widgets/chart/deferred_rebuild.h"

#include <QCoroTask>
#include <QWidget>

class QVBoxLayout;

namespace tavrin {

class ElidedTextLabel;
class QuantLiveExecution;
class QuantMonitorPositions;

// "信号与执行": the executor's last signal and order with its confirmed and
// refused counts, and the newest five model orders with "查看全部 ›" for
// all of them. Follows the executor and the positions monitor.
class QuantMonitorSignalPanel final : public QWidget {
public:
    static constexpr int shownOrders = 5;

    QuantMonitorSignalPanel(const QuantLiveExecution &execution, QuantMonitorPositions &positions,
                            QWidget *parent = nullptr);

    // The order table of the given orders: the column titles and one row each.
    static QWidget *orderTable(const QList<QStringList> &rows, QWidget *parent);

protected:
    void changeEvent(QEvent *event) override;

private:
    void build();
    void refresh();
    QCoro::Task<void> showAll();

    const QuantLiveExecution &execution_;
    QuantMonitorPositions &positions_;
    QWidget *body_ = nullptr;
    QList<ElidedTextLabel *> values_;
    QVBoxLayout *rows_ = nullptr;
    QWidget *table_ = nullptr;
    Subscription executionWatch_;
    Subscription positionsWatch_;
    DeferredRebuild restyle_;
    AliveToken alive_;
};

} // namespace tavrin
