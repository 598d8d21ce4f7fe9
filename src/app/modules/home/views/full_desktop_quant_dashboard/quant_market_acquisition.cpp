/*
 * Turns a published marketplace release into a local strategy in steps that can be resumed: fetch
 * the release, reserve an import, save the copy through the dashboard state, then record the
 * acquisition. When the fetched data names a pending import whose copy still exists, only the last
 * step is done. The coroutine holds the state by reference, so after a wait it checks the owner's
 * watch before touching it. A guard object holds the busy mark that keeps two runs apart.
 */
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_market_acquisition.h"

#include "app/modules/home/views/full_desktop_quant_dashboard/controllers/full_desktop_quant_dashboard_state.h"
#include "app/modules/home/workbench/marketplace/marketplace_records.h"
#include "app/modules/home/workbench/marketplace/remote_strategy_marketplace_store.h"
#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/modules/home/workbench/strategy/draft/visual_strategy_document.h"
#include "app/modules/home/workbench/strategy/project/strategy_project_file.h"
#include "app/utils/async/alive_token.h"
#include "app/utils/errors/exceptions.h"

namespace tavrin {

namespace {

bool nameTaken(const QString &name, const QStringList &names)
{
    for (const QString &used : names) {
        if (used.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Clears the dashboard's busy mark however the acquisition ends.
struct BusyMark {
    // Make one only after state.busy() was seen false: the destructor clears the mark no matter
    // who set it.
    BusyMark(AliveToken::Watch alive, FullDesktopQuantDashboardState &state) : alive(std::move(alive)), state(&state)
    {
        state.setBusy(true);
    }
    ~BusyMark()
    {
        // The watch is asked first, as the state pointer may dangle once the owner is gone.
        if (!alive.expired() && state->isMounted())
            state->setBusy(false);
    }
    AliveToken::Watch alive;
    FullDesktopQuantDashboardState *state;
};

} // namespace

QString marketCopyName(const QString &wanted, const QStringList &names)
{
    const QString base = wanted.trimmed().isEmpty() ? QStringLiteral("市场策略") : wanted.trimmed();
    QString name = base;
    // Counting goes on past taken numbers: with "Alpha" and "alpha (2)" in use, " Alpha " is
    // trimmed, found taken twice and returned as "Alpha (3)". Only the suffix takes the argument,
    // so a percent sign in the base stays as written.
    for (int n = 2; nameTaken(name, names); ++n)
        name = base + QStringLiteral(" (%1)").arg(n);
    return name;
}

QCoro::Task<void> acquireMarketRelease(AliveToken::Watch alive, FullDesktopQuantDashboardState &state,
                                       std::shared_ptr<RemoteStrategyMarketplaceStore> store, QString listingId,
                                       qint64 version)
{
    // A refused call returns before the guard exists, so it cannot clear the mark of the run in
    // progress.
    if (alive.expired() || state.busy() || !store)
        co_return;
    BusyMark busy(alive, state);
    const std::optional<JsonObject> listing = store->listing(listingId);
    if (!listing || listing->value(u"status") != JsonValue("published"))
        throw StateError(QStringLiteral("作品不存在或已下架"));
    QCoro::Task<JsonObject> preparing = store->prepareAcquisition(listingId, version);
    const JsonObject prepared = co_await std::move(preparing);
    if (alive.expired() || !state.isMounted())
        co_return;
    const JsonObject pending = prepared.value(u"pendingImport").toObject();
    const QString storageId = pending.value(u"storageId").toString();
    const QString reservedName = pending.value(u"localName").toString();
    const QString reservedProject = pending.value(u"projectId").toString();
    if (!storageId.isEmpty()) {
        // A copy an earlier attempt saved: confirm it, never make a second.
        for (const QuantStrategyEntry &entry : state.strategies().entries()) {
            if (state.strategies().recordedId(entry.name) != storageId)
                continue;
            // A copy without a composition (a Python project) is known by
            // its storage id.
            const StrategyComposition *composition = state.documentFor(entry.name).composition();
            const QString project = composition ? composition->projectId() : storageId;
            // Name and project must both equal the reservation: a copy renamed since then throws
            // here instead of being recorded under details that no longer fit.
            if (entry.name != reservedName || project != reservedProject)
                throw FormatException(QStringLiteral("本地副本已改变，请检查后重新获取"));
            QCoro::Task<void> recording = store->recordAcquisition(listingId, version, reservedName, reservedProject);
            co_await std::move(recording);
            co_return;
        }
    }
    const QByteArray contents = prepared.value(u"contents").toString().toUtf8();
    std::unique_ptr<VisualStrategyDocument> draft = StrategyProjectFile::importForEditing(contents);
    const QString title = MarketplaceRecords::text(prepared.value(u"fields").toObject().value(u"title"));
    // A name reserved earlier wins over the title, yet still gets a suffix if another strategy
    // took it meanwhile.
    const QString name = marketCopyName(reservedName.isEmpty() ? title : reservedName, state.strategies().names());
    JsonObject json = draft->toJson();
    draft->dispose();
    const QString id = state.strategyId(name);
    // Only a composition carries its origin; a draft without one (a Python
    // project) keeps none, and its storage id stands for its project.
    QString projectId = id;
    if (json.value(u"composition").isObject()) {
        JsonObject composition = json.value(u"composition").toObject();
        projectId = composition.value(u"projectId").toString();
        // Listing "abc" in version 3 gives "market.abc.v3". The marketplace workspace builds the
        // same string to find this copy, so both formats must change together.
        composition.insert(QStringLiteral("originProjectId"), QStringLiteral("market.%1.v%2").arg(listingId).arg(version));
        json.insert(QStringLiteral("composition"), composition);
    }
    // Reserved before the copy is saved: if the run stops before the final record, a later attempt
    // can match the saved copy by its storage id instead of importing it twice.
    QCoro::Task<void> reserving = store->reserveImport(
        listingId, version,
        JsonObject{{QStringLiteral("storageId"), id}, {QStringLiteral("localName"), name}, {QStringLiteral("projectId"), projectId}});
    co_await std::move(reserving);
    if (alive.expired() || !state.isMounted())
        co_return;
    QCoro::Task<void> adopting = state.adoptStrategy(name, json, QStringLiteral("v%1 · 来自市场").arg(version));
    co_await std::move(adopting);
    // The watch alone is enough here, since the remaining step uses the shared store and not the
    // state.
    if (alive.expired())
        co_return;
    QCoro::Task<void> recording = store->recordAcquisition(listingId, version, name, projectId);
    co_await std::move(recording);
}

} // namespace tavrin
