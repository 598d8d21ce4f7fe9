/*
 * Keeps the shared state of the remote store and the steps its operations are built from. An
 * operation takes a turn, calls begin, which drops what was loaded for another identity, sends
 * requests through call and checks the identity again before it uses an answer. reload reads the
 * answers into locals, then changes the members and ends in notify. Replaced records collect in
 * retired, which notify passes to a worker after the listeners have run. Only accounts is
 * persisted; the lists come from the server.
 */
#include "app/modules/home/workbench/marketplace/remote_store_core.h"

#include "app/dataSdk/utils/http_failure.h"
#include "app/modules/home/workbench/marketplace/marketplace_records.h"
#include "app/modules/home/workbench/marketplace/marketplace_request_failure.h"
#include "app/utils/async/released_on_worker.h"
#include "app/utils/errors/exceptions.h"

namespace tavrin {

using Core = RemoteStrategyMarketplaceStore::Core;

namespace {

const QString pendingKey = QStringLiteral("pending");
const QString draftSourcesKey = QStringLiteral("draftSources");

// The identity check comes first, so a switch of account during the request is reported as such
// and not as a mismatch. The userId comparison then keeps one account's profile out of another's
// state.
JsonValue profileOf(std::shared_ptr<Core> &self, const QString &identity, const JsonValue &answer)
{
    self->check(identity);
    const JsonObject profile = MarketplaceRecords::object(answer);
    if (MarketplaceRecords::text(profile.value(u"userId")) != identity)
        throw MarketplaceRequestFailure::identityMismatch();
    return profile;
}

} // namespace

Core::~Core()
{
    // The release comes last because the two calls before it fill retired.
    retireRecords();
    retire(std::move(accounts));
    releaseOnWorker(std::move(retired));
}

QString Core::deferredConfirmationNotice() { return QStringLiteral("副本已保存，获取记录将在网络恢复后同步"); }

JsonObject Core::storedAccounts(const JsonValue &stored)
{
    // Anything but version 1 counts as nothing stored: {"version": 2, "accounts": {...}} gives an
    // empty object, not an error.
    if (!stored.isObject())
        return {};
    const JsonObject &state = stored.asObject();
    const JsonValue version = state.value(u"version");
    if (!version.isInteger() || version.asNumber().toInt64() != 1)
        return {};
    return state.value(u"accounts").toObject();
}

JsonObject Core::persistedState() const
{
    return JsonObject{{QStringLiteral("version"), 1}, {QStringLiteral("accounts"), accounts}};
}

void Core::check(const QString &identity) const
{
    if (disposed || identity != api->identity())
        throw MarketplaceRequestFailure::accountChanged();
}

void Core::begin(const QString &identity)
{
    check(identity);
    const QString now = api->identity();
    // A further operation of the same account keeps the loaded lists and page; only a change of
    // identity clears them. accounts is left alone below, since its records are kept by identity.
    if (loadedIdentity == now)
        return;
    loadedIdentity = now;
    profileName.clear();
    profileBio.clear();
    listingOrder.clear();
    catalogueOrder.clear();
    retireRecords();
    favorites.clear();
    follows.clear();
    page = 0;
    hasMore = false;
    error.reset();
}

void Core::notify()
{
    if (!disposed)
        listeners.notify();
    // Runs even when disposed, when no listener is told. The exchange leaves an empty list for the
    // records retired next.
    if (!retired.isEmpty())
        releaseOnWorker(std::exchange(retired, {}));
}

void Core::retireRecords()
{
    for (JsonObject &record : listingsById)
        retire(std::move(record));
    // The loop moves the records out but leaves their keys, so the hash still has to be cleared.
    listingsById.clear();
    for (QList<JsonObject> *records : {&drafts, &comments, &acquisitions}) {
        for (JsonObject &record : *records)
            retire(std::move(record));
        records->clear();
    }
}

void Core::putListing(const QString &id, JsonObject record)
{
    // A new id goes to the end of listingOrder; a known one keeps its place and only its record
    // changes.
    const auto known = listingsById.find(id);
    if (known == listingsById.end()) {
        listingOrder.append(id);
        listingsById.insert(id, std::move(record));
        return;
    }
    retire(std::exchange(*known, std::move(record)));
}

JsonObject Core::account(const QString &identity) const
{
    // A filled-in copy: an unknown identity gives {"pending": {}, "draftSources": {}}. Nothing is
    // stored until setAccount is called.
    JsonObject record = accounts.value(identity).toObject();
    for (const QString &key : {pendingKey, draftSourcesKey}) {
        if (!record.value(key).isObject())
            record.insert(key, JsonObject());
    }
    return record;
}

void Core::setAccount(const QString &identity, JsonObject record)
{
    accounts.insert(identity, std::move(record));
}

JsonObject Core::pending(const QString &identity) const
{
    return account(identity).value(pendingKey).toObject();
}

void Core::setPending(const QString &identity, JsonObject entries)
{
    // Starts from the whole account record so that draftSources survives the change of pending.
    JsonObject record = account(identity);
    record.insert(pendingKey, std::move(entries));
    setAccount(identity, std::move(record));
}

QCoro::Task<JsonValue> Core::call(std::shared_ptr<Core> self, QByteArray method, QString path,
                                  std::optional<JsonObject> body)
{
    // Only failures are translated here. An answer that arrives after disposal is returned as
    // usual, so callers follow up with check before using it.
    bool failed = false;
    JsonValue data;
    try {
        data = co_await self->api->request(std::move(method), std::move(path), std::move(body));
    } catch (...) {
        if (!self->disposed)
            throw;
        failed = true;
    }
    if (failed)
        throw MarketplaceRequestFailure::accountChanged();
    co_return data;
}

QCoro::Task<void> Core::persistNow(std::shared_ptr<Core> self)
{
    co_await self->persist(self->persistedState());
}

QCoro::Task<void> Core::reload(std::shared_ptr<Core> self, QString identity, bool more,
                               std::optional<MarketCatalogueQuery> givenQuery, std::optional<qint64> givenRevision)
{
    // Fixed before the first await. A later difference from self->revision means that a newer
    // search has begun, and this load then stops without changing the lists or notifying.
    const qint64 revision = givenRevision.value_or(self->revision);
    const MarketCatalogueQuery query = givenQuery.value_or(self->query);
    // With page 2 loaded, more asks for page 3; otherwise loading restarts at 0. self->page moves
    // only after the answer has been read, so a failed load asks for the same page again.
    const qint64 pageToLoad = more ? self->page + 1 : 0;
    std::optional<JsonObject> profile;
    // The favourites have to be known before the catalogue request, which carries their ids. In
    // the other cases the profile is fetched after the page, and the test of profile there avoids
    // a second request.
    if (query.favoritesOnly && !identity.isEmpty()) {
        const JsonValue answer = co_await Core::call(self, "GET", QStringLiteral("/me"));
        profile = profileOf(self, identity, answer).asObject();
        if (self->revision != revision)
            co_return;
    }
    JsonObject body = query.toJson();
    if (query.favoritesOnly) {
        // With nobody signed in the list is sent empty, not left out.
        JsonArray ids;
        if (profile) {
            for (const JsonValue &id : profile->value(u"favorites").toArray())
                ids.append(id);
        }
        body.insert(QStringLiteral("ids"), std::move(ids));
    }
    body.insert(QStringLiteral("page"), pageToLoad);
    body.insert(QStringLiteral("size"), pageSize);
    const JsonValue answer = co_await Core::call(self, "POST", QStringLiteral("/catalogue"), body);
    // Kept until the next notice: a page refused below, or overtaken by a
    // newer search, would otherwise free its document on this thread.
    self->retire(answer);
    self->check(identity);
    if (self->revision != revision)
        co_return;
    if (!identity.isEmpty() && !profile) {
        const JsonValue me = co_await Core::call(self, "GET", QStringLiteral("/me"));
        profile = profileOf(self, identity, me).asObject();
    }
    if (self->revision != revision)
        co_return;

    // Every record is read before anything changes: a wrong shape anywhere
    // leaves the state as it was.
    const JsonObject page = MarketplaceRecords::object(answer);
    QList<JsonObject> items;
    for (const JsonValue &item : MarketplaceRecords::objects(page.value(u"items")))
        items.append(MarketplaceRecords::listing(item));
    QList<JsonObject> models, drafts, acquisitions;
    QStringList favorites, follows;
    JsonObject record;
    if (profile) {
        record = self->account(identity);
        const JsonObject sources = record.value(draftSourcesKey).toObject();
        for (const JsonValue &model : MarketplaceRecords::objects(profile->value(u"models")))
            models.append(MarketplaceRecords::listing(model));
        for (const JsonValue &draft : MarketplaceRecords::objects(profile->value(u"drafts"))) {
            const QString id = MarketplaceRecords::text(draft.asObject().value(u"id"));
            // Joins the server's draft with the text that saving kept on this side under the
            // draft's id.
            drafts.append(MarketplaceRecords::draft(draft, sources.value(id).toString()));
        }
        for (const JsonValue &acquisition : MarketplaceRecords::objects(profile->value(u"acquisitions")))
            acquisitions.append(MarketplaceRecords::acquisition(acquisition));
        const JsonValue favoriteList = profile->value(u"favorites");
        // A null list counts as empty; any other value has to pass MarketplaceRecords::texts.
        favorites = favoriteList.isNull() ? QStringList() : MarketplaceRecords::texts(favoriteList);
        const JsonValue followList = profile->value(u"follows");
        follows = followList.isNull() ? QStringList() : MarketplaceRecords::texts(followList);
    }

    // Only the order restarts; the records stay in listingsById. When more is loaded, ids already
    // present are skipped: order a, b with a page of b, c becomes a, b, c.
    if (!more)
        self->catalogueOrder.clear();
    for (JsonObject &item : items) {
        const QString id = item.value(u"id").asString();
        self->putListing(id, std::move(item));
        if (!self->catalogueOrder.contains(id))
            self->catalogueOrder.append(id);
    }
    self->page = pageToLoad;
    self->hasMore = page.value(u"hasMore") == JsonValue(true);
    if (profile) {
        const JsonObject about = profile->value(u"profile").toObject();
        self->profileName = MarketplaceRecords::text(about.value(u"name"));
        self->profileBio = MarketplaceRecords::text(about.value(u"bio"));
        // The account's own models become listings but do not enter catalogueOrder, so they do not
        // show up as search results.
        for (JsonObject &model : models) {
            const QString id = model.value(u"id").asString();
            self->putListing(id, std::move(model));
        }
        // No await lies between reading this record and writing it back, so no other change is
        // overwritten. It precedes the retry, which edits the pending entries in accounts.
        self->setAccount(identity, record);
        self->drafts = std::move(drafts);
        self->acquisitions = std::move(acquisitions);
        self->favorites = std::move(favorites);
        self->follows = std::move(follows);
        co_await retryConfirmations(self, identity);
    }
    self->notify();
}

QCoro::Task<void> Core::retryConfirmations(std::shared_ptr<Core> self, QString identity)
{
    // The loop walks a copy because delivered entries are removed from the live map while it runs.
    const JsonObject snapshot = self->pending(identity);
    for (const JsonMember &member : snapshot) {
        const JsonObject entry = member.value.toObject();
        const JsonValue confirmation = entry.value(u"confirmation");
        const JsonValue receiptId = entry.value(u"receiptId");
        // Without a confirmation there is no local copy to report yet, and without a receipt no
        // address to report it to; such entries stay as they are.
        if (!confirmation.isObject() || !receiptId.isString())
            continue;
        bool deferred = false;
        try {
            const JsonObject &sent = confirmation.asObject();
            const JsonObject body{{QStringLiteral("localName"), sent.value(u"localName")},
                                  {QStringLiteral("projectId"), sent.value(u"projectId")}};
            const QString path = QStringLiteral("/acquisitions/") + HttpMarketplaceApi::encodeId(receiptId.asString())
                               + QStringLiteral("/confirm");
            const JsonValue answer = co_await Core::call(self, "POST", path, body);
            self->check(identity);
            const JsonObject record = MarketplaceRecords::acquisition(answer);
            const JsonValue id = record.value(u"id");
            // Removing the same id first keeps a repeated confirmation from listing the
            // acquisition twice.
            self->acquisitions.removeIf([&id](const JsonObject &known) { return known.value(u"id") == id; });
            self->acquisitions.append(record);
            // Taken afresh after the request, so only this entry disappears. Persisting right away
            // keeps a restart from sending it again.
            JsonObject entries = self->pending(identity);
            entries.remove(member.key);
            self->setPending(identity, std::move(entries));
            co_await persistNow(self);
        } catch (const MarketplaceRequestFailure &failure) {
            // A changed account ends the whole loop, since the remaining entries belong to the old
            // one. Other marketplace, HTTP and timeout failures leave the entry pending and go on
            // to the next, so one refused delivery does not hold up the rest.
            if (failure.code() == u"ACCOUNT_CHANGED")
                throw;
            deferred = true;
        } catch (const StateError &) {
            throw;
        } catch (const ArgumentError &) {
            throw;
        } catch (const HttpFailure &) {
            deferred = true;
        } catch (const TimeoutException &) {
            deferred = true;
        }
        if (deferred)
            self->error = deferredConfirmationNotice();
    }
}

} // namespace tavrin
