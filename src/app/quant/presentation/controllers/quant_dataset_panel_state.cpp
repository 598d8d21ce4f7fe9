/*
 * Turns a dataset service into what a panel can draw, and passes the panel's commands back to it.
 * Reads look the service up through service() and repository() at the time of the call. start()
 * ties the service's and the repository's notices to the one changes_ list. Removing and selecting
 * run through act(), which turns an exception into the error text. The coroutines take an alive
 * watch before they wait and test it before touching members again, since the panel may be
 * destroyed while the repository works.
 */
#include "app/quant/presentation/controllers/quant_dataset_panel_state.h"

#include "app/quant/adapters/quant_dataset_repository.h"
#include "app/quant/presentation/controllers/quant_dataset_texts.h"
#include "app/quant/presentation/controllers/quant_screen_service.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/errors/exceptions.h"

#include <algorithm>

namespace tavrin {

namespace {

// The service an action runs against; it stays alive for the whole action.
std::shared_ptr<QuantScreenService> requireService(std::shared_ptr<QuantScreenService> owner)
{
    // Thrown, not returned as null, so that act() can show this message as the panel's error line.
    if (!owner)
        throw StateError(QStringLiteral("数据服务未注册"));
    return owner;
}

} // namespace

QuantDatasetPanelState::QuantDatasetPanelState(std::shared_ptr<QuantScreenService> service) : given_(std::move(service))
{
}

QuantDatasetPanelState::~QuantDatasetPanelState()
{
    // The connection's context object is the repository, so Qt would not drop it when the panel
    // goes; its lambda holds a bare this and must be cut here.
    QObject::disconnect(repositoryConnection_);
}

std::shared_ptr<QuantScreenService> QuantDatasetPanelState::service() const
{
    return given_ ? given_ : QuantScreenBootstrap::currentService();
}

QuantDatasetRepository *QuantDatasetPanelState::repository() const
{
    const std::shared_ptr<QuantScreenService> owner = service();
    // The pointer keeps nothing alive: the local owner is released on return, so the repository
    // lasts only as long as another reference holds the service.
    return owner ? &owner->datasets() : nullptr;
}

std::vector<QuantMarketDataset> QuantDatasetPanelState::rows() const
{
    const std::shared_ptr<QuantScreenService> owner = service();
    if (!owner)
        return {};
    const QuantDatasetRepository &datasets = owner->datasets();
    JsonArray runs = owner->runs();
    const std::optional<QString> &selected = datasets.selectedDatasetId();
    // Rows made of the same listing, runs and selection are the same rows;
    // most rebuilds (a tick, a job's busy notice) change none of them.
    const bool same = rowsMade_ && rowsMade_->repository == &datasets
                      && rowsMade_->listing == datasets.listingNumber()
                      && (rowsMade_->runs.isSharedWith(runs) || rowsMade_->runs == runs)
                      && rowsMade_->selectedId == selected;
    // The listing number stands in for a comparison of the items, and the runs are compared by
    // content only when they do not share storage. The repository's address belongs to the key, so
    // another service's repository remakes the rows even when both listing numbers are equal.
    if (!same) {
        std::vector<QuantMarketDataset> rows = QuantMarketDataset::rowsOf(datasets.items(), runs, selected);
        // The rows are stored with the values they came from. runs may be moved here because
        // rowsOf() has already read it.
        rowsMade_ = RowsMade{&datasets, datasets.listingNumber(), std::move(runs), selected, std::move(rows)};
    }
    // Handed out as a copy, so a caller's rows stay as they are when a later call remakes the
    // cache.
    return rowsMade_->rows;
}

std::optional<JsonObject> QuantDatasetPanelState::itemOf(const QString &datasetId) const
{
    const QuantDatasetRepository *datasets = repository();
    if (!datasets)
        return std::nullopt;
    // The first item with the id wins; a later duplicate is not reached.
    for (const JsonValue &item : datasets->items()) {
        if (item.toObject().value(u"dataset_id").toString() == datasetId)
            return item.toObject();
    }
    return std::nullopt;
}

std::optional<QString> QuantDatasetPanelState::errorLine() const
{
    // The panel's own text hides a repository error until it is reset. It was made readable when
    // stored, and a translated message survives this second pass because the Chinese texts contain
    // no DATA_ code.
    if (errorText_)
        return QuantDatasetTexts::readableError(*errorText_);
    const QuantDatasetRepository *datasets = repository();
    if (datasets && datasets->error())
        return QuantDatasetTexts::readableError(*datasets->error());
    return std::nullopt;
}

void QuantDatasetPanelState::clearError()
{
    // With no text of its own the panel has nothing to change, so the listeners are not woken. A
    // repository error stays visible after this call.
    if (!errorText_)
        return;
    errorText_.reset();
    changes_.notify();
}

bool QuantDatasetPanelState::actionsEnabled() const
{
    const std::shared_ptr<QuantScreenService> owner = service();
    return owner && !owner->datasets().busy() && !owner->failureText() && !owner->isShutDown();
}

void QuantDatasetPanelState::setTicked(const QString &datasetId, bool ticked)
{
    // Asking for the present state ends here, which keeps an id from entering the list twice and
    // spares the listeners a rebuild.
    if (ticked == selection_.contains(datasetId))
        return;
    if (ticked)
        selection_.append(datasetId);
    else
        selection_.removeAll(datasetId);
    changes_.notify();
}

bool QuantDatasetPanelState::allTicked(const std::vector<QuantMarketDataset> &rows) const
{
    // An empty table does not count as all ticked, although zero ids would match zero rows.
    return !rows.empty() && selection_.size() == qsizetype(rows.size());
}

void QuantDatasetPanelState::setAllTicked(bool ticked, const std::vector<QuantMarketDataset> &rows)
{
    if (ticked) {
        // Earlier ticks keep their place: with B ticked among A, B and C, the list becomes B, A,
        // C.
        for (const QuantMarketDataset &row : rows) {
            if (!selection_.contains(row.datasetId))
                selection_.append(row.datasetId);
        }
    } else {
        // Empties the whole list, including ids that are not among the given rows.
        selection_.clear();
    }
    changes_.notify();
}

bool QuantDatasetPanelState::deleteSelectedEnabled(const std::vector<QuantMarketDataset> &rows) const
{
    for (const QuantMarketDataset &row : rows) {
        // One row is enough: with a held and an available row both ticked the answer is true, so
        // it does not promise that each ticked id can be removed.
        if (row.status != QuantMarketDataset::Status::inUse && selection_.contains(row.datasetId))
            return true;
    }
    return false;
}

QStringList QuantDatasetPanelState::cleanupCandidates(const std::vector<QuantMarketDataset> &rows) const
{
    const std::shared_ptr<QuantScreenService> owner = service();
    const JsonArray runs = owner ? owner->runs() : JsonArray();
    QStringList candidates;
    for (const QuantMarketDataset &row : rows) {
        // The status alone does not settle it. A row counts as in use only while a run holds its
        // slot, so a run that released the slot but still names the dataset leaves the row
        // available; the search below keeps such a row out. The selected dataset is passed over
        // here as well.
        if (row.status != QuantMarketDataset::Status::available)
            continue;
        const bool named = std::any_of(runs.begin(), runs.end(), [&](const JsonValue &run) {
            return run.toObject().value(u"dataset_id").toString() == row.datasetId;
        });
        if (!named)
            candidates.append(row.datasetId);
    }
    return candidates;
}

void QuantDatasetPanelState::start()
{
    const std::shared_ptr<QuantScreenService> owner = service();
    // Without a service nothing is subscribed and no load begins.
    if (!owner)
        return;
    // The repository is connected anew before the listeners are told, so they never react to a
    // service change while the former connection is still in place.
    serviceSubscription_ = owner->changes().subscribe([this] {
        subscribeRepository();
        changes_.notify();
    });
    // Connected before the load starts, so that changes signalled during it reach the panel.
    subscribeRepository();
    startDetached(initialize(), QStringLiteral("the dataset panel's first load"));
}

void QuantDatasetPanelState::subscribeRepository()
{
    // Dropping the former connection first leaves at most one, so a repository change is passed on
    // once however often this runs.
    QObject::disconnect(repositoryConnection_);
    if (QuantDatasetRepository *datasets = repository())
        repositoryConnection_ = QObject::connect(datasets, &QuantDatasetRepository::changed, datasets,
                                                 [this] { changes_.notify(); });
}

QCoro::Task<void> QuantDatasetPanelState::initialize()
{
    const AliveToken::Watch alive = alive_.watch();
    QuantDatasetRepository *datasets = repository();
    if (!datasets)
        co_return;
    try {
        co_await datasets->initialize();
    } catch (...) {
        // Once the panel is gone, errorText_ and changes_ are gone too, so the failure is dropped.
        if (alive.expired())
            co_return;
        errorText_ = QuantDatasetTexts::readableError(std::current_exception());
        changes_.notify();
    }
}

QCoro::Task<void> QuantDatasetPanelState::act(Action action)
{
    const AliveToken::Watch alive = alive_.watch();
    // The old error is taken down before the action starts, so a retry does not run beneath the
    // last failure's line.
    errorText_.reset();
    changes_.notify();
    try {
        // The action is called inside the try because it can throw before it returns a task, as it
        // does when requireService() finds no service.
        QCoro::Task<void> running = action();
        co_await std::move(running);
    } catch (...) {
        if (alive.expired())
            co_return;
        errorText_ = QuantDatasetTexts::readableError(std::current_exception());
        changes_.notify();
    }
}

QCoro::Task<void> QuantDatasetPanelState::removeIds(QStringList ids)
{
    const AliveToken::Watch alive = alive_.watch();
    // act() swallows failures, so its completion does not tell success; this flag does. With A, B
    // and C where B fails, A is removed, C is not tried, the flag stays false and all three remain
    // ticked.
    auto removedAll = std::make_shared<bool>(false);
    QCoro::Task<void> removing = act([this, ids, removedAll]() -> QCoro::Task<void> {
        // The inner lambda captures nothing: a coroutine's parameters are copied into its frame,
        // while captures live in the lambda object, which may be gone after a suspension. The
        // owner parameter also holds the service through the whole loop.
        return [](std::shared_ptr<QuantScreenService> owner, QStringList list,
                  std::shared_ptr<bool> done) -> QCoro::Task<void> {
            for (const QString &id : list)
                co_await owner->datasets().remove(id);
            *done = true;
        }(requireService(service()), ids, removedAll);
    });
    co_await std::move(removing);
    if (alive.expired() || !*removedAll)
        co_return;
    for (const QString &id : ids)
        selection_.removeAll(id);
    changes_.notify();
}

QCoro::Task<void> QuantDatasetPanelState::useDataset(QString datasetId, std::function<void()> onUse)
{
    const AliveToken::Watch alive = alive_.watch();
    auto selected = std::make_shared<bool>(false);
    // Built like the action in removeIds(), with the flag set only after select() has completed.
    QCoro::Task<void> selecting = act([this, datasetId, selected]() -> QCoro::Task<void> {
        return [](std::shared_ptr<QuantScreenService> owner, QString id,
                  std::shared_ptr<bool> done) -> QCoro::Task<void> {
            co_await owner->datasets().select(id);
            *done = true;
        }(requireService(service()), datasetId, selected);
    });
    co_await std::move(selecting);
    // After a failure act() has already shown the error, and onUse is not called; an empty onUse
    // is allowed.
    if (!alive.expired() && *selected && onUse)
        onUse();
}

} // namespace tavrin
