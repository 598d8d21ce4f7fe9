/*
 * Turns the bootstrap's and the repository's state into one status line and one button. A change
 * in either runs changed(), which binds to the current service's repository and then tells the
 * listeners, and view() works everything out afresh. load() sets no text itself: what it causes
 * reaches the view through those same notifications.
 */
#include "app/quant/presentation/controllers/quant_dataset_catalog_status_state.h"

#include "app/quant/adapters/quant_dataset_repository.h"
#include "app/quant/presentation/controllers/quant_screen_service.h"

namespace tavrin {

QuantDatasetCatalogStatusState::QuantDatasetCatalogStatusState(std::shared_ptr<QuantScreenBootstrap> bootstrap)
    : bootstrap_(std::move(bootstrap))
{
    if (bootstrap_)
        bootstrapSubscription_ = bootstrap_->changes().subscribe([this] { changed(); });
    // A service may be there already, so this does not wait for a first change. With a null
    // bootstrap nothing is bound, and the view says "not connected".
    bindRepository();
}

QuantDatasetCatalogStatusState::~QuantDatasetCatalogStatusState()
{
    // The connection's context is the repository, which can outlive this object; left connected,
    // it would call into a destroyed state.
    QObject::disconnect(repositoryConnection_);
}

QuantDatasetRepository *QuantDatasetCatalogStatusState::repository() const
{
    return repository_.data();
}

void QuantDatasetCatalogStatusState::bindRepository()
{
    const std::shared_ptr<QuantScreenService> service = bootstrap_ ? bootstrap_->service() : nullptr;
    QuantDatasetRepository *current = service ? &service->datasets() : nullptr;
    // Each notification comes through here, so an unchanged repository keeps its connection.
    if (current == repository_.data())
        return;
    QObject::disconnect(repositoryConnection_);
    repository_ = current;
    if (current)
        repositoryConnection_ =
            QObject::connect(current, &QuantDatasetRepository::changed, current, [this] { changed(); });
}

void QuantDatasetCatalogStatusState::changed()
{
    // Binds first, so that a listener calling view() already reads the new repository.
    bindRepository();
    changes_.notify();
}

QuantDatasetCatalogStatusState::View QuantDatasetCatalogStatusState::view() const
{
    const bool pending = bootstrap_ && bootstrap_->installationPending();
    const QuantDatasetRepository *datasets = repository_.data();
    const bool reading = pending || (datasets && datasets->busy());
    std::optional<QString> failure = bootstrap_ ? bootstrap_->failureText() : std::nullopt;
    if (!failure && datasets)
        failure = datasets->error();
    // Any failure rules out ready, even with items loaded. Three items and no failure give a count
    // of 3 and the refresh label; the same three with a bootstrap failure give the failure text
    // and the reconnect label.
    const bool ready = datasets && datasets->loaded() && !failure;
    const qsizetype count = datasets ? datasets->items().size() : 0;

    View shown;
    shown.failure = failure.has_value();
    shown.ready = ready;
    // Reading outranks a failure in the text and the label, while shown.failure stays set if both
    // hold.
    if (reading)
        shown.text = QStringLiteral("正在读取已保存的历史行情…");
    else if (failure)
        shown.text = QStringLiteral("历史行情未能读取：") + *failure;
    else if (ready && count > 0)
        shown.text = QStringLiteral("可用历史行情：%1 份").arg(count);
    else if (ready)
        shown.text = QStringLiteral("尚未保存历史行情，请到数据管理导入。");
    else
        shown.text = QStringLiteral("历史行情尚未连接，请重新连接。");
    shown.buttonLabel = reading ? QStringLiteral("正在读取…") : ready ? QStringLiteral("刷新行情") : QStringLiteral("重新连接");
    shown.buttonEnabled = !reading;
    return shown;
}

QCoro::Task<void> QuantDatasetCatalogStatusState::load(bool refresh)
{
    const AliveToken::Watch alive = alive_.watch();
    // The local copy keeps the bootstrap alive through the waits, even if this object is destroyed
    // meanwhile.
    const std::shared_ptr<QuantScreenBootstrap> bootstrap = bootstrap_;
    if (!bootstrap)
        co_return;
    try {
        co_await bootstrap->install();
        const std::shared_ptr<QuantScreenService> service = bootstrap->service();
        if (!service || alive.expired())
            co_return;
        // The local service pointer keeps this reference valid during the waits below, which use
        // no members.
        QuantDatasetRepository &datasets = service->datasets();
        // A repository bound but never loaded loads here, or reconnecting
        // could never leave "not connected".
        if (!datasets.loaded() && !datasets.busy())
            co_await datasets.initialize();
        else if (refresh && datasets.loaded() && !datasets.busy())
            co_await datasets.reload();
    } catch (...) {
        // The bootstrap's failure text or the repository's error shows it.
    }
}

} // namespace tavrin
