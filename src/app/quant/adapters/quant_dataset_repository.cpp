/*
 * Offers the dataset store to the application as coroutines and lets one job run at a time. The
 * public operations pack their values and go through perform, which marks the repository busy and
 * starts execute as a shared operation. execute hands the work to backgroundDatasetJob and passes
 * the outcome to takeOver or fail, which update the listing or the error, clear the busy state and
 * notify. The shared operation is kept so that initialize and close can wait for a job another
 * caller started.
 */
#include "app/quant/adapters/quant_dataset_repository.h"

#include "app/quant/adapters/quant_background_dataset_job.h"
#include "app/quant/contracts/strict_json.h"
#include "app/quant/persistence/quant_encoding.h"
#include "app/utils/async/released_on_worker.h"
#include "app/utils/errors/exceptions.h"

#include <atomic>
#include <exception>
#include <utility>

namespace tavrin
{

namespace
{

// A kind known only here: execute fetches the data and then sends the store an "import", while
// takeOver and fail still see this name.
const QString kBrokerDownload = QStringLiteral("broker-download");

QString busyText()
{
    return QStringLiteral("数据服务正在关闭或处理其他任务");
}

// These two kinds read a single document, so the listing held here stays as it is.
bool takesListing(const QString &kind)
{
    return kind != u"read-run" && kind != u"freeze-input";
}

QuantDatasetJobInput inputOf(JsonObject values)
{
    return QuantDatasetJobInput{std::move(values), std::nullopt};
}

} // namespace

QuantDatasetRepository::QuantDatasetRepository(QString rootPath, QString schemaJson, QObject *parent)
    : QObject(parent)
    , rootPath_(std::move(rootPath))
    , schemaJson_(std::move(schemaJson))
{
}

JsonArray QuantDatasetRepository::items() const
{
    // JSON values copy on write: a change to the caller's copy, at any
    // depth, copies first and leaves the listing as it is, so a copy is as
    // safe as a fresh decoding and costs nothing per item at every rebuild.
    return items_;
}

// Gives nothing when no id is selected, and also when the listing has no item with that id.
std::optional<JsonObject> QuantDatasetRepository::selected() const
{
    if (!selectedDatasetId_)
        return std::nullopt;
    for (const JsonValue &item : items()) {
        if (item.asObject().value(u"dataset_id").toString() == *selectedDatasetId_)
            return item.asObject();
    }
    return std::nullopt;
}

// After close has finished, state may still change but no signal goes out.
void QuantDatasetRepository::notify()
{
    if (channelOpen_)
        emit changed();
}

QCoro::Task<QuantDatasetJobResult> QuantDatasetRepository::perform(QString title, QString kind,
                                                                   QuantDatasetJobInput input, BrokerFetch fetch)
{
    // A second job is refused, not queued. As this is a coroutine, the exception reaches the
    // caller when the task is awaited.
    if (closing_ || busy_)
        throw StateError(busyText());
    // Set before the first suspension and before notify, so a slot of changed() that tries to
    // start another job already finds the repository busy.
    busy_ = true;
    downloading_ = kind == kBrokerDownload;
    cancelRequested_ = false;
    jobTitle_ = std::move(title);
    error_.reset();
    notify();

    SharedOperation<QuantDatasetJobResult> operation(
        execute(QPointer<QuantDatasetRepository>(this), std::move(kind), std::move(input), std::move(fetch)));
    // Not cleared when the job ends; busy_ tells whether it is still running.
    current_ = operation;
    QCoro::Task<QuantDatasetJobResult> joined = operation.join();
    co_return co_await std::move(joined);
}

// Reaches the repository through a QPointer, since it may be destroyed during any co_await; each
// use after a suspension tests it again. The root and schema are copied up front for the same
// reason.
QCoro::Task<QuantDatasetJobResult> QuantDatasetRepository::execute(QPointer<QuantDatasetRepository> self, QString kind,
                                                                   QuantDatasetJobInput input, BrokerFetch fetch)
{
    const QString root = self->rootPath_;
    const QString schema = self->schemaJson_;
    try {
        QString storeKind = kind;
        if (kind == kBrokerDownload) {
            // Asked by the download while it runs. It also answers true once the repository is
            // gone, so a fetch nobody waits for can stop.
            std::function<bool()> stopRequested = [self] { return !self || self->closing_ || self->cancelRequested_; };
            QCoro::Task<QuantDatasetJobInput> download = fetch(std::move(stopRequested));
            QuantDatasetJobInput fetched = co_await std::move(download);
            // Asked again after the fetch, which may have completed in spite of a stop request;
            // its data must not be imported then.
            if (!self || self->closing_)
                throw StateError(QStringLiteral("数据服务正在关闭"));
            if (self->cancelRequested_)
                throw StateError(QStringLiteral("下载已取消"));
            // From here cancelDownload does nothing: the import that follows runs to its end.
            self->downloading_ = false;
            self->jobTitle_ = QStringLiteral("正在校验并保存到本地");
            self->notify();
            input = std::move(fetched);
            storeKind = QStringLiteral("import");
        }
        QCoro::Task<QuantDatasetJobResult> job = backgroundDatasetJob(root, schema, storeKind, std::move(input));
        QuantDatasetJobResult result = co_await std::move(job);
        // Done before the result is returned, so a caller that resumes finds the new listing and
        // can start the next job. If the repository is gone, the caller still gets its result.
        if (self)
            self->takeOver(kind, result);
        co_return result;
    } catch (const std::exception &error) {
        // Records the failure for the observers; the rethrow below delivers it to whoever awaits
        // the job.
        if (self)
            self->fail(kind, exceptionText(error));
        throw;
    } catch (...) {
        // Never left busy, whatever the job threw.
        if (self)
            self->fail(kind, QStringLiteral("unknown failure"));
        throw;
    }
}

void QuantDatasetRepository::takeOver(const QString &kind, const QuantDatasetJobResult &result)
{
    if (takesListing(kind) && result.items) {
        // The last listing (a thousand items at most, each a tree of
        // values) is let go on a worker: its freeing is no work for the UI
        // thread. Copies still held elsewhere keep their items.
        releaseOnWorker(std::exchange(items_, *result.items));
        // Numbers are drawn for the whole process, so no two listings of
        // any repositories share one.
        static std::atomic<quint64> listings{0};
        // The pre-increment makes the first number 1.
        listingNumber_ = ++listings;
        // A null selection becomes nullopt, so selected() returns at once.
        selectedDatasetId_ =
            result.selectedId.isString() ? std::optional<QString>(result.selectedId.asString()) : std::nullopt;
        loaded_ = true;
    }
    // notify comes last, so that slots see the finished state and may start a job themselves.
    downloading_ = false;
    busy_ = false;
    jobTitle_.reset();
    notify();
}

void QuantDatasetRepository::fail(const QString &kind, const QString &text)
{
    // Only a failed load makes the next initialize read the store again; after other failures the
    // last listing stays in use.
    if (kind == u"load")
        loaded_ = false;
    error_ = text;
    downloading_ = false;
    busy_ = false;
    jobTitle_.reset();
    notify();
}

QCoro::Task<void> QuantDatasetRepository::initialize()
{
    if (loaded_)
        co_return;
    // current_ alone is not enough, since it may hold a finished job.
    if (!busy_ || !current_) {
        co_await reload();
        co_return;
    }
    // Joined, not repeated: the running job lists the store as well.
    const SharedOperation<QuantDatasetJobResult> running = *current_;
    QCoro::Task<QuantDatasetJobResult> joined = running.join();
    co_await std::move(joined);
}

// Drops the job's result; what it changed reaches the repository through takeOver.
QCoro::Task<void> QuantDatasetRepository::run(QString title, QString kind, JsonObject values)
{
    QCoro::Task<QuantDatasetJobResult> job = perform(std::move(title), std::move(kind), inputOf(std::move(values)));
    co_await std::move(job);
}

QCoro::Task<void> QuantDatasetRepository::reload()
{
    return run(QStringLiteral("读取并核验数据集"), QStringLiteral("load"), {});
}

QCoro::Task<void> QuantDatasetRepository::select(std::optional<QString> datasetId)
{
    // Stays null without a dataset id, which the store takes as clearing the selection.
    JsonValue id;
    if (datasetId)
        id = *datasetId;
    return run(QStringLiteral("保存数据集选择"), QStringLiteral("select"), JsonObject{{QStringLiteral("id"), id}});
}

QCoro::Task<void> QuantDatasetRepository::remove(QString datasetId)
{
    return run(QStringLiteral("删除本地数据集"), QStringLiteral("delete"),
               JsonObject{{QStringLiteral("id"), datasetId}});
}

QCoro::Task<void> QuantDatasetRepository::exportFile(QString datasetId, QString targetPath)
{
    return run(QStringLiteral("导出 CSV"), QStringLiteral("export"),
               JsonObject{{QStringLiteral("id"), datasetId}, {QStringLiteral("path"), targetPath}});
}

// The store lists its datasets for this kind too, so a preview also refreshes the listing.
QCoro::Task<JsonObject> QuantDatasetRepository::inspectFile(QString csvPath)
{
    QCoro::Task<QuantDatasetJobResult> job = perform(QStringLiteral("预览 CSV"), QStringLiteral("inspect"),
                                                     inputOf(JsonObject{{QStringLiteral("path"), csvPath}}));
    QuantDatasetJobResult result = co_await std::move(job);
    co_return result.preview.value_or(JsonObject());
}

QCoro::Task<void> QuantDatasetRepository::importFile(QString csvPath, QString specificationJson)
{
    return run(QStringLiteral("导入并保存 CSV"), QStringLiteral("import"),
               JsonObject{{QStringLiteral("path"), csvPath}, {QStringLiteral("spec"), specificationJson}});
}

// The input stays empty because fetch supplies it; what it returns must hold the values an
// "import" reads, with the CSV as bytes or as a path.
QCoro::Task<void> QuantDatasetRepository::importFromBroker(BrokerFetch fetch)
{
    QCoro::Task<QuantDatasetJobResult> job =
        perform(QStringLiteral("正在下载 Broker API 行情"), kBrokerDownload, {}, std::move(fetch));
    co_await std::move(job);
}

// Only raises the flag; the download ends when fetch asks stopRequested. Repeated calls send no
// further signal.
void QuantDatasetRepository::cancelDownload()
{
    if (!downloading_ || cancelRequested_)
        return;
    cancelRequested_ = true;
    notify();
}

QCoro::Task<QuantDatasetSnapshot> QuantDatasetRepository::freezeRun(QString datasetId, QString runId,
                                                                    std::optional<JsonObject> range)
{
    JsonObject values{{QStringLiteral("id"), datasetId}, {QStringLiteral("run_id"), runId}};
    // Without a range the key is left out and the whole dataset is frozen.
    if (range)
        values.insert(QStringLiteral("range"), quantJsonClone(*range));
    QCoro::Task<QuantDatasetJobResult> job =
        perform(QStringLiteral("冻结运行数据"), QStringLiteral("freeze"), inputOf(std::move(values)));
    QuantDatasetJobResult result = co_await std::move(job);
    // The "freeze" job sets frozen whenever it returns normally, so the optional is full here.
    co_return std::move(*result.frozen);
}

// datasetId and digest must be those of the snapshot freezeRun returned, since they are compared
// with the frozen document itself and not with the dataset it was cut from.
QCoro::Task<QuantDatasetSnapshot> QuantDatasetRepository::readRun(QString runId, QString datasetId, QString digest)
{
    QCoro::Task<QuantDatasetJobResult> job = perform(QStringLiteral("核验运行数据"), QStringLiteral("read-run"),
                                                     inputOf(JsonObject{{QStringLiteral("run_id"), runId},
                                                                        {QStringLiteral("id"), datasetId},
                                                                        {QStringLiteral("digest"), digest}}));
    QuantDatasetJobResult result = co_await std::move(job);
    co_return std::move(*result.frozen);
}

QCoro::Task<void> QuantDatasetRepository::close()
{
    // The repository may be destroyed while close waits, hence the test before the last write.
    const QPointer<QuantDatasetRepository> self(this);
    // Set before the wait, so perform refuses new jobs while the running one finishes. The channel
    // is closed only afterwards, so that job's final state is still announced.
    closing_ = true;
    cancelDownload();
    if (current_) {
        const SharedOperation<QuantDatasetJobResult> running = *current_;
        QCoro::Task<QuantDatasetJobResult> joined = running.join();
        try {
            co_await std::move(joined);
        } catch (...) {
            // The job's caller has its failure; closing only waits for it.
        }
    }
    if (self)
        channelOpen_ = false;
}

} // namespace tavrin
