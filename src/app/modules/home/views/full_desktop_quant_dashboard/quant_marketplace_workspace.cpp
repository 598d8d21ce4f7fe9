/*
 * Keeps one marketplace store matched to the current account session and builds the catalogue
 * pages that work on it. Page callbacks lead back here: acquiring goes to the acquisition
 * coroutine, publishing and updating both end in one publish dialog, and a saved publication
 * raises a counter that the pages receive. Every call to store() compares the session stamp first,
 * and a change replaces the store and the catalogue memory and hands the new store to the pages
 * still alive. Callbacks and coroutines carry a watch on this object and test it before using
 * members after a wait.
 */
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_marketplace_workspace.h"

#include "app/modules/home/views/full_desktop_quant_dashboard/controllers/full_desktop_quant_dashboard_state.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/controllers/quant_dashboard_sections.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_market_acquisition.h"
#include "app/modules/home/widgets/marketplace/market_publish_dialog.h"
#include "app/modules/home/widgets/marketplace/quant_model_marketplace.h"
#include "app/modules/home/workbench/marketplace/market_backtest_source.h"
#include "app/modules/home/workbench/marketplace/marketplace_store_factory.h"
#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/modules/home/workbench/strategy/draft/visual_strategy_document.h"
#include "app/modules/home/workbench/strategy/project/strategy_project_file.h"
#include "app/quant/presentation/workbench/quant_workbench_select.h"
#include "app/quant/ziv/ziv_application_binding.h"
#include "app/services/account/account_session.h"
#include "app/utils/function_util/show_error_tip_toast.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog.h"
#include "app/utils/clock/clock.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/log/log.h"

#include <QLabel>
#include "app/localization/desktop_text/full_desktop_i18n.h"

namespace tavrin {

namespace {

// Asks which local strategy to publish; none when cancelled.
QCoro::Task<std::optional<QString>> chooseMarketPublication(QPointer<QWidget> context, QStringList names)
{
    // An empty list must stop here, as the first name is taken as the preset choice below.
    if (names.isEmpty())
        throw StateError(QStringLiteral("请先在我的策略中创建策略"));
    // Shared by the select's handler and the confirm function, both of which outlive this scope.
    // It starts with the first name, so confirming without touching the select returns the
    // strategy shown.
    auto chosen = std::make_shared<QString>(names.first());
    auto *select = new QuantWorkbenchSelect({.label = QStringLiteral("选择要发布的策略"),
                                             .value = names.first(),
                                             .options = [&] {
                                                 QList<std::pair<QString, QString>> options;
                                                 for (const QString &name : names)
                                                     options.append({name, name});
                                                 return options;
                                             }(),
                                             .onChanged = [chosen](const QString &name) { *chosen = name; },
                                             .key = QStringLiteral("market-publication-choice")});
    std::function<QString()> confirm = [chosen] { return *chosen; };
    FullDesktopDialogOptions options;
    options.maxWidth = 480;
    options.confirmButtonKey = QStringLiteral("market-publication-continue");
    QCoro::Task<std::optional<QString>> asking
        = showFullDesktopDialog<QString>(context, QStringLiteral("发布模型"), select, QStringLiteral("继续"), std::move(confirm), options);
    co_return co_await std::move(asking);
}

} // namespace

QuantMarketplaceWorkspace::QuantMarketplaceWorkspace(FullDesktopQuantDashboardState &state, Actions actions)
    : state_(state), actions_(std::move(actions))
{
}

QuantMarketplaceWorkspace::~QuantMarketplaceWorkspace()
{
    if (store_)
        store_->dispose();
}

// Returns the held store while the session stamp is unchanged, otherwise replaces it and updates
// the pages. The result is null when no session could be captured or the store could not be made,
// so callers have to test it.
std::shared_ptr<RemoteStrategyMarketplaceStore> QuantMarketplaceWorkspace::store()
{
    std::optional<QString> stamp;
    try {
        stamp = AccountSession::capture();
    } catch (const TavrinException &error) {
        Log::w(QStringLiteral("The marketplace store could not be made"), &error);
    }
    // An empty stamp, left by a failed capture, equals no stored stamp, so a store from an earlier
    // session is not handed out then.
    if (store_ && stamp == stamp_)
        return store_;
    // The watch on the old store ends before the store is disposed, so the disposal is not
    // reported back to this object.
    storeWatch_ = {};
    if (store_)
        store_->dispose();
    store_.reset();
    // Fresh memory for each new store keeps the cards of one session from showing up in the next.
    catalogueMemory_ = std::make_shared<MarketCatalogueMemory>();
    stamp_ = stamp.value_or(QString());
    try {
        // Without a configuration there is no account session and no
        // marketplace to reach; the section then shows an empty catalogue.
        if (stamp)
            store_ = createMarketplaceStore();
    } catch (const TavrinException &error) {
        Log::w(QStringLiteral("The marketplace store could not be made"), &error);
    }
    // The store is announcing a change while this runs, so replacing it at once would dispose it
    // in the middle of its own call. The zero timer moves that to a later turn, and the active
    // check lets a burst of changes queue one renewal.
    storeWatch_ = store_ ? store_->subscribe([this] {
        if (AccountSession::capture() != stamp_ && !renewal_.isActive())
            renewal_ = Clock::current().singleShot(std::chrono::milliseconds(0), [this] { store(); });
    })
                         : Subscription();
    // Pages destroyed since the last call have left null pointers, which must go before the loop
    // calls each entry. The pages are told of a null store too.
    pages_.removeAll(nullptr);
    for (const QPointer<QuantModelMarketplace> &page : pages_)
        page->setStore(store_);
    return store_;
}

QWidget *QuantMarketplaceWorkspace::buildMarketplaceContent()
{
    FullDesktopQuantDashboardState *state = &state_;
    const AliveToken::Watch alive = alive_.watch();
    std::function<void()> newStrategy = actions_.newStrategy;
    QuantModelMarketplace::Options options;
    // Ask for the store before reading the memory below: store() may replace catalogueMemory_, and
    // a page given the older one would hold cards of the former session.
    options.store = store();
    options.publishRequests = publishRequests_;
    options.memory = catalogueMemory_;
    options.onCreate = [state, alive, newStrategy] {
        if (alive.expired())
            return;
        state->openSection(QuantDashboardSections::strategies);
        state->selectStage(QStringLiteral("可视化"));
        // The new strategy's dialog opens over the section it lands in.
        auto later = std::make_shared<Timer>();
        *later = Clock::current().atNextFrame([later, alive, newStrategy] {
            // Tested again because the workspace may have gone between the click and the frame.
            if (!alive.expired() && newStrategy)
                newStrategy();
        });
    };
    // A plain lambda that hands on the coroutine's task. The coroutine takes the watch, store and
    // listing id by value, so it does not depend on the lambda's captures after it starts. The
    // store is asked for at the click, which gives the one for the session of that moment.
    options.onAcquire = [this, state, alive](QString listingId, qint64 version) -> QCoro::Task<void> {
        if (alive.expired())
            return []() -> QCoro::Task<void> { co_return; }();
        return acquireMarketRelease(alive, *state, store(), std::move(listingId), version);
    };
    // The callbacks need the page, which exists only after the options are moved into it. They
    // share this pointer, filled right after construction; it turns null when the page is
    // destroyed, and publishing or updating then does nothing.
    auto shown = std::make_shared<QPointer<QuantModelMarketplace>>();
    options.onPublish = [this, alive, shown]() -> QCoro::Task<void> {
        if (alive.expired() || !*shown)
            return []() -> QCoro::Task<void> { co_return; }();
        return publishProject(alive, QPointer<QWidget>(shown->data()));
    };
    options.onUpdate = [this, alive, shown](QString sourceId) -> QCoro::Task<void> {
        if (alive.expired() || !*shown)
            return []() -> QCoro::Task<void> { co_return; }();
        return updatePublication(alive, QPointer<QWidget>(shown->data()), std::move(sourceId));
    };
    options.projectText = [this, alive](const JsonObject &listing) -> std::optional<QString> {
        if (alive.expired())
            return std::nullopt;
        return projectText(listing);
    };
    options.renewStore = [this, alive] {
        if (!alive.expired())
            store();
    };
    auto *page = new QuantModelMarketplace(std::move(options));
    *shown = page;
    pages_.removeAll(nullptr);
    pages_ << page;
    return page;
}

// A cancelled choice ends silently, while a failure, such as having no strategies, is logged and
// shown as a toast. Either way the name stays empty and the check after the try block ends the
// run.
QCoro::Task<void> QuantMarketplaceWorkspace::publishProject(AliveToken::Watch alive, QPointer<QWidget> context)
{
    std::optional<QString> name;
    try {
        QCoro::Task<std::optional<QString>> choosing = chooseMarketPublication(context, state_.strategies().names());
        name = co_await std::move(choosing);
    } catch (const std::exception &error) {
        Log::w(QStringLiteral("A publication was not saved"), &error);
        if (!alive.expired())
            showErrorTipToast(fullDesktopText(QStringLiteral("发布草稿未保存")));
    }
    if (!name || alive.expired() || !context)
        co_return;
    // Outside the try block because publishNamed catches and reports its own failures; one inside
    // would not be reported twice, but none gets here.
    co_await publishNamed(alive, context, *name);
}

QCoro::Task<void> QuantMarketplaceWorkspace::publishNamed(AliveToken::Watch alive, QPointer<QWidget> context, QString name)
{
    try {
        VisualStrategyDocument &document = state_.documentFor(name);
        // Encoded before the dialog opens, so the dialog works on the text of this moment and not
        // on later edits. An encoding failure lands in the catch below.
        const QString contents = QString::fromUtf8(StrategyProjectFile::encode(document));
        const StrategyComposition *composition = document.composition();
        // The same rule as for an acquired copy: the composition's project id, or the strategy id
        // where there is no composition.
        const QString sourceId = composition ? composition->projectId() : state_.strategyId(name);
        std::shared_ptr<MarketBacktestSource> backtests;
        // Without a running service the source stays null and the dialog opens with no backtests
        // to offer.
        if (const std::shared_ptr<ZivApplicationService> service = ZivApplicationBinding::service())
            backtests = std::make_shared<MarketBacktestSource>(service, contents, sourceId);
        const std::shared_ptr<RemoteStrategyMarketplaceStore> marketStore = store();
        if (!marketStore)
            throw StateError(QStringLiteral("发布草稿未保存"));
        QCoro::Task<std::optional<bool>> publishing
            = showMarketPublishDialog(context, contents, name, sourceId, marketStore, std::move(backtests));
        const std::optional<bool> saved = co_await std::move(publishing);
        // A dismissed dialog gives no value and counts as not saved, so the section is not
        // reopened for it.
        if (saved.value_or(false) && !alive.expired())
            publicationDone();
    } catch (const std::exception &error) {
        Log::w(QStringLiteral("A publication was not saved"), &error);
        if (!alive.expired())
            showErrorTipToast(fullDesktopText(QStringLiteral("发布草稿未保存")));
    }
}

QCoro::Task<void> QuantMarketplaceWorkspace::updatePublication(AliveToken::Watch alive, QPointer<QWidget> context, QString sourceId)
{
    // Reads the state without a check of its own: it runs before the first wait, directly after
    // onUpdate tested the watch.
    const std::optional<QString> name = strategyWith(sourceId, false);
    if (!name) {
        if (alive.expired() || !context)
            co_return;
        auto *label = new QLabel(fullDesktopText(QStringLiteral("原始本地策略已移除，请从我的策略选择要发布的新版本")));
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        FullDesktopDialogOptions options;
        options.cancelLabel = std::nullopt;
        options.confirmButtonKey = QStringLiteral("market-update-missing-close");
        std::function<bool()> close = [] { return true; };
        QCoro::Task<std::optional<bool>> shown
            = showFullDesktopDialog<bool>(context, QStringLiteral("无法准备更新"), label, QStringLiteral("关闭"), std::move(close), options);
        co_await std::move(shown);
        co_return;
    }
    co_await publishNamed(alive, context, *name);
}

std::optional<QString> QuantMarketplaceWorkspace::strategyWith(const QString &projectId, bool origin) const
{
    // Without this, an empty id would match the first composition whose own id is empty, such as
    // one with no origin.
    if (projectId.isEmpty())
        return std::nullopt;
    for (const QString &name : state_.strategies().names()) {
        const StrategyComposition *composition = state_.documentFor(name).composition();
        // A strategy without a composition matches neither kind of id.
        if (composition && (origin ? composition->originProjectId() == projectId : composition->projectId() == projectId))
            return name;
    }
    return std::nullopt;
}

std::optional<QString> QuantMarketplaceWorkspace::projectText(const JsonObject &listing) const
{
    std::optional<QString> name = strategyWith(listing.value(u"sourceId").isString() ? listing.value(u"sourceId").asString() : QString(), false);
    const JsonArray releases = listing.value(u"releases").toArray();
    if (!name && !releases.isEmpty()) {
        const JsonValue version = releases.at(releases.size() - 1).toObject().value(u"version");
        // The last entry of the list counts as the latest release. With id "abc" and last version
        // 3 this looks for "market.abc.v3", the origin written on acquisition; a copy of version 2
        // does not match. A version that is no integer leaves the number out and so finds no
        // acquired copy.
        name = strategyWith(QStringLiteral("market.%1.v%2").arg(listing.value(u"id").isString() ? listing.value(u"id").asString() : QString(),
                                                                 version.isInteger() ? QString::number(*version.asNumber().toInt64()) : QString()),
                            true);
    }
    if (!name)
        return std::nullopt;
    try {
        return QString::fromUtf8(StrategyProjectFile::encode(state_.documentFor(*name)));
    } catch (const std::exception &) {
        // A strategy with a pending source edit has no file form yet.
        return std::nullopt;
    }
}

void QuantMarketplaceWorkspace::publicationDone()
{
    // Raised before the section opens, so a page built by that step already starts with the new
    // count; the loop then brings the pages built earlier up to it.
    ++publishRequests_;
    state_.openSection(QuantDashboardSections::marketplace);
    for (const QPointer<QuantModelMarketplace> &page : pages_) {
        if (page)
            page->setPublishRequests(publishRequests_);
    }
}

} // namespace tavrin
