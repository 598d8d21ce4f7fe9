#pragma once

#include "app/quant/adapters/quant_dataset_job.h"
#include "app/quant/market/quant_dataset_snapshot.h"
#include "app/utils/async/shared_operation.h"
#include "app/utils/json/json_value.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

namespace tavrin
{

// One account's access to its dataset store: runs the store's jobs one at
// a time, each on a new background worker, keeps the last listing and
// selection, and emits changed() after every change of its state (screens
// re-read the accessors then). A request made while a job runs, or after
// close(), fails at once with StateError and changes nothing. UI thread
// only.
class QuantDatasetRepository : public QObject
{
    Q_OBJECT

public:
    // Downloads the data of a broker import. It polls stopRequested between
    // its requests (true once the repository closes or the download is
    // cancelled) and completes with the import input: values {spec} and the
    // CSV bytes.
    using BrokerFetch = std::function<QCoro::Task<QuantDatasetJobInput>(std::function<bool()> stopRequested)>;

    QuantDatasetRepository(QString rootPath, QString schemaJson, QObject *parent = nullptr);

    const QString &rootPath() const noexcept { return rootPath_; }
    const QString &schemaJson() const noexcept { return schemaJson_; }

    // A copy of the last listing's items; callers change only their copy.
    JsonArray items() const;
    // Drawn afresh (unique in the process) whenever the repository takes
    // over a listing: copies of items() made under one number hold the
    // same items; 0 before the first listing.
    quint64 listingNumber() const noexcept { return listingNumber_; }
    // A copy of the selected item, or nothing.
    std::optional<JsonObject> selected() const;
    const std::optional<QString> &selectedDatasetId() const noexcept { return selectedDatasetId_; }
    bool loaded() const noexcept { return loaded_; }
    bool busy() const noexcept { return busy_; }
    bool closing() const noexcept { return closing_; }
    bool downloading() const noexcept { return downloading_; }
    bool cancelRequested() const noexcept { return cancelRequested_; }
    // The title of the running job, shown while busy.
    const std::optional<QString> &jobTitle() const noexcept { return jobTitle_; }
    // The text form of the last failed job's error, until the next job.
    const std::optional<QString> &error() const noexcept { return error_; }

    // Loads once: at once when loaded, else joins a running job (and fails
    // with it) or starts a load.
    QCoro::Task<void> initialize();
    QCoro::Task<void> reload();
    QCoro::Task<void> select(std::optional<QString> datasetId);
    QCoro::Task<void> remove(QString datasetId);
    QCoro::Task<void> exportFile(QString datasetId, QString targetPath);
    QCoro::Task<JsonObject> inspectFile(QString csvPath);
    QCoro::Task<void> importFile(QString csvPath, QString specificationJson);
    QCoro::Task<void> importFromBroker(BrokerFetch fetch);
    void cancelDownload();
    // range: {start, end, warmup_bars}; the snapshot read back from the
    // run's file.
    QCoro::Task<QuantDatasetSnapshot> freezeRun(QString datasetId, QString runId,
                                                std::optional<JsonObject> range = std::nullopt);
    QCoro::Task<QuantDatasetSnapshot> readRun(QString runId, QString datasetId, QString digest);
    // Refuses further jobs, cancels a running download, waits for the
    // running job and then emits nothing more.
    QCoro::Task<void> close();

signals:
    void changed();

private:
    QCoro::Task<QuantDatasetJobResult> perform(QString title, QString kind, QuantDatasetJobInput input,
                                               BrokerFetch fetch = {});
    // A job whose caller needs only its end.
    QCoro::Task<void> run(QString title, QString kind, JsonObject values);
    static QCoro::Task<QuantDatasetJobResult> execute(QPointer<QuantDatasetRepository> self, QString kind,
                                                      QuantDatasetJobInput input, BrokerFetch fetch);
    void takeOver(const QString &kind, const QuantDatasetJobResult &result);
    void fail(const QString &kind, const QString &text);
    void notify();

    QString rootPath_;
    QString schemaJson_;
    JsonArray items_;
    quint64 listingNumber_ = 0;
    std::optional<QString> selectedDatasetId_;
    bool loaded_ = false;
    bool busy_ = false;
    bool closing_ = false;
    bool downloading_ = false;
    bool cancelRequested_ = false;
    bool channelOpen_ = true;
    std::optional<QString> jobTitle_;
    std::optional<QString> error_;
    std::optional<SharedOperation<QuantDatasetJobResult>> current_;
};

} // namespace tavrin
