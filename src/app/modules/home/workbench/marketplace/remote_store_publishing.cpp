/*
 * Carries out the author's side of the store. Each operation needs a signed-in identity, waits for
 * its turn, calls Core::begin and checks the identity again before it relies on an answer. Saving,
 * submitting, withdrawing and restoring finish with Core::reload, so the lists are taken from the
 * server and not patched here. Reading a draft's text changes no list.
 */
#include "app/modules/home/workbench/marketplace/marketplace_contents.h"
#include "app/modules/home/workbench/marketplace/marketplace_records.h"
#include "app/modules/home/workbench/marketplace/marketplace_request_failure.h"
#include "app/modules/home/workbench/marketplace/remote_store_core.h"
#include "app/utils/errors/exceptions.h"

// Publishing: drafts saved with their project texts kept locally, submit,
// withdraw and restore, and the verified text of a draft.
namespace tavrin {

using Core = RemoteStrategyMarketplaceStore::Core;

namespace {

// Called before the turn is awaited, so a signed-out caller fails at once instead of queueing.
QString signedIn(const Core &core)
{
    QString identity = core.api->identity();
    if (identity.isEmpty())
        throw MarketplaceRequestFailure::loginRequired();
    return identity;
}

QCoro::Task<QString> runSaveDraft(std::shared_ptr<Core> self, QString contents, JsonObject fields,
                                  std::optional<QString> listingId, QString sourceId)
{
    const QString identity = signedIn(*self);
    const SerialTurns::Turn turn = co_await self->turns.acquire();
    self->begin(identity);
    const JsonValue backtest = fields.value(u"backtest");
    std::optional<JsonObject> backtestRecord;
    if (backtest.isObject())
        backtestRecord = backtest.asObject();
    // Runs before the request, so contents it refuses never reach the server. It can suspend,
    // hence the identity check after it.
    co_await MarketplaceContents::checkPublication(contents, backtestRecord);
    self->check(identity);
    std::optional<JsonObject> existing;
    // Drafts are matched by their source: saving the same sourceId again updates its draft instead
    // of adding a second one.
    for (const JsonObject &draft : self->drafts) {
        if (draft.value(u"sourceId") == JsonValue(sourceId)) {
            existing = draft;
            break;
        }
    }
    JsonObject body{{QStringLiteral("sourceId"), sourceId},
                    {QStringLiteral("fields"), fields},
                    {QStringLiteral("contents"), contents}};
    // An update names the draft and the revision last loaded here; a new draft sends neither.
    if (existing) {
        body.append(QStringLiteral("id"), existing->value(u"id"));
        body.append(QStringLiteral("expectedRevision"), existing->value(u"revision"));
    }
    // The draft's own listing wins over the argument: a draft tied to "m1" saved with listingId
    // "m2" sends "m1". With neither, modelId is left out.
    const JsonValue draftListing = existing ? existing->value(u"listingId") : JsonValue();
    if (draftListing.isString())
        body.append(QStringLiteral("modelId"), draftListing);
    else if (listingId)
        body.append(QStringLiteral("modelId"), *listingId);
    const JsonValue answer = co_await Core::call(self, "POST", QStringLiteral("/drafts"), body);
    self->check(identity);
    const QString draftId = MarketplaceRecords::id(MarketplaceRecords::object(answer));
    // Read after the request so that the texts of other drafts and the pending entries are kept as
    // they now are.
    JsonObject record = self->account(identity);
    JsonObject sources = record.value(u"draftSources").toObject();
    // The key comes from the answer, because a new draft has no id before it. The text has to be
    // in accounts before the reload, which pairs drafts with their texts.
    sources.insert(draftId, contents);
    record.insert(QStringLiteral("draftSources"), std::move(sources));
    self->setAccount(identity, std::move(record));
    // Persisting ahead of the reload keeps the text even when the reload fails.
    co_await Core::persistNow(self);
    co_await Core::reload(self, identity);
    co_return draftId;
}

QCoro::Task<void> runSubmit(std::shared_ptr<Core> self, QString draftId)
{
    const QString identity = signedIn(*self);
    const SerialTurns::Turn turn = co_await self->turns.acquire();
    self->begin(identity);
    std::optional<JsonObject> draft;
    // Searches the drafts loaded for this account. After a change of account begin has emptied
    // them, so an id is unknown until a reload has run.
    for (const JsonObject &known : self->drafts) {
        if (known.value(u"id") == JsonValue(draftId)) {
            draft = known;
            break;
        }
    }
    if (!draft)
        throw StateError(QStringLiteral("No such draft: ") + draftId);
    // Submits the revision this side last loaded, not whichever is newest on the server.
    const JsonObject body{{QStringLiteral("revision"), draft->value(u"revision")}};
    const QString path = QStringLiteral("/drafts/") + HttpMarketplaceApi::encodeId(draftId) + QStringLiteral("/submit");
    co_await Core::call(self, "POST", path, body);
    self->check(identity);
    co_await Core::reload(self, identity);
}

QCoro::Task<void> runWithdraw(std::shared_ptr<Core> self, QString listingId, bool restore)
{
    const QString identity = signedIn(*self);
    const SerialTurns::Turn turn = co_await self->turns.acquire();
    self->begin(identity);
    // Listing "m1" gives "/models/m1/restore" or "/models/m1/withdraw".
    const QString path = QStringLiteral("/models/") + HttpMarketplaceApi::encodeId(listingId)
                       + (restore ? QStringLiteral("/restore") : QStringLiteral("/withdraw"));
    co_await Core::call(self, "POST", path);
    self->check(identity);
    co_await Core::reload(self, identity);
}

QCoro::Task<QString> runDraftContents(std::shared_ptr<Core> self, JsonObject draft)
{
    const QString identity = signedIn(*self);
    const SerialTurns::Turn turn = co_await self->turns.acquire();
    self->begin(identity);
    const QString path = QStringLiteral("/drafts/") + HttpMarketplaceApi::encodeId(MarketplaceRecords::text(draft.value(u"id")))
                       + QStringLiteral("/source");
    // The text is requested from the server, not taken from the local draftSources.
    const JsonValue answer = co_await Core::call(self, "GET", path);
    self->check(identity);
    const JsonObject source = MarketplaceRecords::object(answer);
    const JsonValue contents = source.value(u"contents");
    const JsonValue sha256 = source.value(u"sha256");
    // Both are needed: the contents are verified against the hash below.
    if (!contents.isString() || !sha256.isString())
        throw MarketplaceRequestFailure::packageIntegrity();
    const QString text = co_await MarketplaceContents::verified(contents.asString(), sha256.asString());
    // Verification suspends as well, so the identity is checked once more before the text is
    // handed out.
    self->check(identity);
    co_return text;
}

} // namespace

QCoro::Task<QString> RemoteStrategyMarketplaceStore::saveDraft(QString contents, JsonObject fields,
                                                               std::optional<QString> listingId, QString sourceId)
{
    return runSaveDraft(core_, std::move(contents), std::move(fields), std::move(listingId), std::move(sourceId));
}

QCoro::Task<void> RemoteStrategyMarketplaceStore::submit(QString draftId) { return runSubmit(core_, std::move(draftId)); }

QCoro::Task<void> RemoteStrategyMarketplaceStore::withdraw(QString listingId, bool restore)
{
    return runWithdraw(core_, std::move(listingId), restore);
}

// Only the "id" member of the draft is used.
QCoro::Task<QString> RemoteStrategyMarketplaceStore::draftContents(JsonObject draft)
{
    return runDraftContents(core_, std::move(draft));
}

} // namespace tavrin
