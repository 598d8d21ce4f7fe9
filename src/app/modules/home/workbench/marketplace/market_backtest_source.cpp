/*
 * Offers the stored engine runs of one project and turns a chosen one into a publishable record.
 * Listing refuses while the engine is busy, then filters the service's rows; loading fetches one
 * stored run and, on a worker, compares its strategy with the project text before building. Both
 * are coroutines that read members after their first wait, so the object must outlive the tasks it
 * returns.
 */
#include "app/modules/home/workbench/marketplace/market_backtest_source.h"

#include "app/modules/home/workbench/marketplace/market_backtest_record.h"
#include "app/quant/ziv/ziv_application_service.h"
#include "app/utils/errors/exceptions.h"

#include <QCoroFuture>
#include <QtConcurrent>

namespace tavrin {

MarketBacktestSource::MarketBacktestSource(std::shared_ptr<ZivApplicationService> service, QString contents, QString projectId)
    : service_(std::move(service)), contents_(std::move(contents)), projectId_(std::move(projectId))
{
}

QCoro::Task<QList<JsonObject>> MarketBacktestSource::list()
{
    // The local copy keeps the service alive across the wait below.
    const std::shared_ptr<ZivApplicationService> service = service_;
    const std::optional<JsonObject> &live = service->liveRun();
    const JsonValue phase = live ? live->value(u"phase") : JsonValue();
    if (service->connecting() || phase == JsonValue("running") || phase == JsonValue("playing"))
        throw StateError(QStringLiteral("回测正在运行，请完成后再选择结果"));
    const ZivRunListing listing = co_await service->runRows();
    QList<JsonObject> runs;
    // Rows keep the order the service gave them. A run is offered only if it belongs to this
    // project, completed with a report, and is flagged neither unindexed nor optimized.
    for (const JsonObject &row : listing.rows) {
        if (row.value(u"project_id") != JsonValue(projectId_) || row.value(u"phase") != JsonValue("completed")
            || row.value(u"has_report") != JsonValue(true) || row.value(u"unindexed") == JsonValue(true)
            || row.value(u"optimized") == JsonValue(true))
            continue;
        // An id that is not a string becomes its compact JSON text, so 17 is listed as "17" and
        // can be passed to load.
        const JsonValue id = row.value(u"id");
        runs << JsonObject{{QStringLiteral("id"), id.isString() ? id : JsonValue(QString::fromUtf8(Json::compact(id)))},
                           {QStringLiteral("created"), row.value(u"created")},
                           {QStringLiteral("revision"), row.value(u"revision")}};
    }
    co_return runs;
}

QCoro::Task<JsonObject> MarketBacktestSource::load(QString runId)
{
    const std::shared_ptr<ZivApplicationService> service = service_;
    const ZivResultReport stored = co_await service->runReport(runId);
    MarketBacktestRun run{stored.report(), stored.request(), stored.input(), stored.runId(), stored.created()};
    struct Built {
        bool current = false;
        JsonObject record;
    };
    // The run is moved and the contents are copied into the task, so the worker touches no member
    // of this object.
    QFuture<Built> building = QtConcurrent::run([run = std::move(run), contents = contents_] {
        Built built;
        const QString semantic = MarketBacktestRecord::semanticIdOf(contents);
        // A project that does not decode or compile has no semantic id and never counts as
        // current, whatever the run's request holds.
        built.current = !semantic.isEmpty() && run.request.value(u"semantic_id") == JsonValue(semantic);
        if (built.current)
            built.record = MarketBacktestRecord::build(run, contents);
        return built;
    });
    const Built built = co_await building;
    // The mismatch travels back as a flag and is thrown here, in the coroutine, to reach whoever
    // awaits load.
    if (!built.current)
        throw StateError(QStringLiteral("模型已修改，请使用当前模型重新回测"));
    co_return built.record;
}

} // namespace tavrin
