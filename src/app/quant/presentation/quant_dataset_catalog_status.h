#pragma once

#include "app/quant/presentation/controllers/quant_dataset_catalog_status_state.h"
#include "app/utils/clock/timer.h"
#include "app/utils/reactive/subscription.h"

#include <QWidget>

#include <memory>

class QLabel;
class QPushButton;

namespace tavrin {

class QuantScreenBootstrap;

// One row where a backtest replay is set up: the state of the saved
// historical data and a button that refreshes the list, or reconnects the
// quant service when it is not running. It loads after its first frame.
class QuantDatasetCatalogStatus : public QWidget {
    Q_OBJECT

public:
    // Without a bootstrap, the registered one.
    explicit QuantDatasetCatalogStatus(std::shared_ptr<QuantScreenBootstrap> bootstrap = nullptr,
                                       QWidget *parent = nullptr);
    ~QuantDatasetCatalogStatus() override;

    QuantDatasetCatalogStatusState &state() { return *state_; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void refresh();

    std::unique_ptr<QuantDatasetCatalogStatusState> state_;
    Subscription stateSubscription_;
    Timer firstFrame_;
    QLabel *text_ = nullptr;
    QPushButton *button_ = nullptr;
};

} // namespace tavrin
