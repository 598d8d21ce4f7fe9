#pragma once

#include "app/quant/presentation/controllers/quant_market_dataset.h"
#include "app/utils/async/alive_token.h"
#include "app/utils/reactive/listener_list.h"
#include "app/utils/reactive/subscription.h"

#include <QCoroTask>
#include <QMetaObject>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace tavrin {

class QuantDatasetRepository;
class QuantScreenService;

// What the data-management panel shows and does, without widgets: the
// table rows read afresh from the repository and the service, the ticked
// rows, the panel's own error line, and the actions that can fail. It
// notifies on every change of the repository, of the service, and of its
// own state; the panel rebuilds then. UI thread only.
class QuantDatasetPanelState {
public:
    using Action = std::function<QCoro::Task<void>()>;

    // Without a service, the registered bootstrap's service is looked up at
    // every access.
    explicit QuantDatasetPanelState(std::shared_ptr<QuantScreenService> service = nullptr);
    ~QuantDatasetPanelState();
    QuantDatasetPanelState(const QuantDatasetPanelState &) = delete;
    QuantDatasetPanelState &operator=(const QuantDatasetPanelState &) = delete;

    std::shared_ptr<QuantScreenService> service() const;
    // The service's repository, or null without a service.
    QuantDatasetRepository *repository() const;
    std::vector<QuantMarketDataset> rows() const;
    // The listing item of a dataset id, or none.
    std::optional<JsonObject> itemOf(const QString &datasetId) const;

    const std::optional<QString> &errorText() const noexcept { return errorText_; }
    // The readable error line: the panel's own text, else the repository's
    // error; none when neither is set.
    std::optional<QString> errorLine() const;
    // Clears the panel's own error line.
    void clearError();
    // Import and clean-up: the repository idle and the service neither
    // failed nor shut down.
    bool actionsEnabled() const;

    const QStringList &selection() const noexcept { return selection_; }
    bool isTicked(const QString &datasetId) const { return selection_.contains(datasetId); }
    void setTicked(const QString &datasetId, bool ticked);
    // Ticked when there are rows and as many ids are ticked as there are rows.
    bool allTicked(const std::vector<QuantMarketDataset> &rows) const;
    // Ticking adds every row's id; unticking clears the selection.
    void setAllTicked(bool ticked, const std::vector<QuantMarketDataset> &rows);
    // Some ticked row is not held by a running backtest.
    bool deleteSelectedEnabled(const std::vector<QuantMarketDataset> &rows) const;
    // The available rows that no run record names.
    QStringList cleanupCandidates(const std::vector<QuantMarketDataset> &rows) const;

    // Subscribes to the service and starts the repository's initialize; a
    // failure becomes the error line.
    void start();
    // Clears the error line, awaits the action and shows its failure as
    // readable text. Never fails.
    QCoro::Task<void> act(Action action);
    // Removes the ids one after another through act; the first failure
    // ends the loop, and only a full success unticks them.
    QCoro::Task<void> removeIds(QStringList ids);
    // Selects the dataset for backtests, then calls onUse.
    QCoro::Task<void> useDataset(QString datasetId, std::function<void()> onUse);

    const ListenerList<> &changes() const { return changes_; }

private:
    QCoro::Task<void> initialize();
    void subscribeRepository();

    // The rows last made, with what they were made of.
    struct RowsMade {
        const QuantDatasetRepository *repository = nullptr;
        quint64 listing = 0;
        JsonArray runs;
        std::optional<QString> selectedId;
        std::vector<QuantMarketDataset> rows;
    };

    std::shared_ptr<QuantScreenService> given_;
    mutable std::optional<RowsMade> rowsMade_;
    std::optional<QString> errorText_;
    QStringList selection_;
    Subscription serviceSubscription_;
    QMetaObject::Connection repositoryConnection_;
    ListenerList<> changes_;
    AliveToken alive_;
};

} // namespace tavrin
