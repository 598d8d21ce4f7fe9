#pragma once

#include "app/quant/presentation/controllers/quant_dataset_panel_state.h"
#include "app/utils/async/alive_token.h"
#include "app/utils/clock/timer.h"
#include "app/utils/reactive/subscription.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QAbstractButton;
class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;

namespace tavrin {

class QuantBrokerMarketData;
class QuantDatasetTable;
class QuantDatasetTableHeader;
class QuantScreenService;

// "数据管理": the account's local datasets as a table, with import, clean-up,
// delete, details, export and the choice for backtests. It keeps no
// dataset state of its own: every refresh reads the repository and the
// service, and the notices of a burst coalesce into one refresh per frame.
class QuantDatasetPanel : public QWidget {
    Q_OBJECT

public:
    struct Options {
        // None: the registered bootstrap's service at every access.
        std::shared_ptr<QuantScreenService> service = nullptr;
        // Called after the user chose a dataset for backtests.
        std::function<void()> onUse = {};
        // The broker reader of the imports; none: one over the registered
        // application API client.
        std::shared_ptr<QuantBrokerMarketData> broker = nullptr;
    };

    explicit QuantDatasetPanel(Options options, QWidget *parent = nullptr);
    ~QuantDatasetPanel() override;

    QuantDatasetPanelState &state() { return *state_; }
    QuantDatasetTable *table() const { return table_; }
    QuantDatasetTableHeader *header() const { return header_; }
    // Runs every refresh that waits for the next frame now (benches, tests).
    void refreshNow();
    // Whether a refresh waits for the next frame.
    bool refreshPending() const noexcept { return refreshPending_; }

    // The user's actions, as their controls run them.
    QCoro::Task<void> showImportDialog();
    QCoro::Task<void> deleteDataset(QString datasetId);
    QCoro::Task<void> deleteSelectedDatasets();
    QCoro::Task<void> cleanUnusedDatasets();
    QCoro::Task<void> browseDataset(QString datasetId);

protected:
    void changeEvent(QEvent *event) override;

private:
    void build();
    void scheduleRefresh();
    void refresh();
    QCoro::Task<void> removeIds(QStringList ids);
    QCoro::Task<void> exportDataset(QString datasetId, QString suggestedName);
    void runDetached(QCoro::Task<void> action, const char *what);

    Options options_;
    std::unique_ptr<QuantDatasetPanelState> state_;
    Subscription stateSubscription_;
    Timer nextFrame_;
    bool refreshPending_ = false;
    QPushButton *import_ = nullptr;
    QPushButton *cleanup_ = nullptr;
    QPushButton *cancelDownload_ = nullptr;
    QLabel *status_ = nullptr;
    QProgressBar *progress_ = nullptr;
    QLabel *error_ = nullptr;
    QLabel *notice_ = nullptr;
    Timer noticeTimer_;
    QuantDatasetTableHeader *header_ = nullptr;
    QuantDatasetTable *table_ = nullptr;
    QStackedWidget *body_ = nullptr;
    QAbstractButton *footerTick_ = nullptr;
    QLabel *footerSelection_ = nullptr;
    QPushButton *deleteSelected_ = nullptr;
    QLabel *footerTotals_ = nullptr;
    AliveToken alive_;
};

} // namespace tavrin
