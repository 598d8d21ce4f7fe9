#pragma once

#include "app/utils/decimal/decimal.h"
#include "app/utils/reactive/subscription.h"
#include "app/widgets/chart/deferred_rebuild.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

class QHBoxLayout;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace tavrin {

class FinancialAnimatedNumber;
class QuantMonitorPositions;

// The run monitor's "持仓与订单": the current positions and today's orders
// of the positions monitor in two tabs, a close button on each position
// that opens the close dialog, and a retry for failed loads. It keeps no
// state: it rebuilds on every notification of the positions monitor.
class QuantMonitorPositionsPanel final : public QWidget {
public:
    explicit QuantMonitorPositionsPanel(QuantMonitorPositions &positions, QWidget *parent = nullptr);

protected:
    void changeEvent(QEvent *event) override;

private:
    void refresh();
    QWidget *row(const QStringList &cells, bool header, const QString &key, const std::optional<Decimal> &pnl,
                 QWidget *action, QWidget *parent);
    QWidget *retryButton(QWidget *parent);
    void retry();

    QuantMonitorPositions &positions_;
    QToolButton *positionsTab_ = nullptr;
    QToolButton *ordersTab_ = nullptr;
    QScrollArea *table_ = nullptr;
    // The profit cells' texts last shown, by row key and column, so that a
    // row that stays rolls its figures to the new ones.
    QHash<QString, QString> shownFigures_;
    DeferredRebuild restyle_{this, [this] { refresh(); }};
    Subscription watch_;
};

} // namespace tavrin
