/*
 * Answers the marketplace pages from state held in a shared Core, and changes that state through
 * requests that take turns. The getters read the Core directly and wait for nothing. The run
 * functions are coroutines that hold the Core by shared pointer: they note the identity, wait for
 * a turn, call begin, send their requests through the Core and store what the answers hold.
 * Listeners hear of a change through notify, after which they read the getters again. A revision
 * number, raised by each new catalogue search, lets a refresh find out that its query has been
 * replaced.
 */
#include "app/modules/home/workbench/marketplace/remote_strategy_marketplace_store.h"

#include "app/modules/home/workbench/marketplace/marketplace_contents.h"
#include "app/modules/home/workbench/marketplace/marketplace_records.h"
#include "app/modules/home/workbench/marketplace/marketplace_request_failure.h"
#include "app/modules/home/workbench/marketplace/remote_store_core.h"
#include "app/utils/errors/exceptions.h"

#include <QRandomGenerator>

#include <cmath>

namespace tavrin {

using Core = RemoteStrategyMarketplaceStore::Core;

// State saved under this key is found again only while the text stays the same.
const QString RemoteStrategyMarketplaceStore::storageKey = QStringLiteral("quant_strategy_marketplace_remote_v1");

namespace {

// Gives an empty list in place of the held records while the core is not current, so that a page
// never shows them for the wrong account.
QList<JsonObject> currentOr(const Core &core, const QList<JsonObject> &records)
{
    return core.isCurrent() ? records : QList<JsonObject>();
}

// The stored exception has to be thrown again to learn its type. TavrinException is tried before
// std::exception so that its own toString text is used; anything else falls through to the fixed
// text.
QString failureText(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const TavrinException &error) {
        return error.toString();
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
    }
    return QStringLiteral("Unknown failure");
}

QCoro::Task<void> runRefresh(std::shared_ptr<Core> self, bool more)
{
    // Revision, query and identity are copied before the wait for a turn, because searchCatalogue
    // can replace the query meanwhile. With revision 4 copied here and a search raising it to 5,
    // the comparison below ends this run before it sends a request or touches the loading flag.
    const qint64 revision = self->revision;
    const MarketCatalogueQuery query = self->query;
    const QString identity = self->api->identity();
    const SerialTurns::Turn turn = co_await self->turns.acquire();
    self->begin(identity);
    if (self->revision != revision)
        co_return;
    self->loading = true;
    self->error.reset();
    self->notify();
    // The exception is kept rather than left to escape, so that success and failure both reach the
    // lines that clear the loading flag and notify.
    std::exception_ptr failure;
    try {
        co_await Core::reload(self, identity, more, query, revision);
    } catch (...) {
        failure = std::current_exception();
    }
    // A search started during the reload makes this failure outdated: its text would then appear
    // beside the new query, so it is not stored. The caller still receives the exception at the
    // end.
    if (failure && self->revision == revision) {
        try {
            std::rethrow_exception(failure);
        } catch (const MarketplaceRequestFailure &error) {
            self->error = error.message();
        } catch (...) {
            self->error = failureText(failure);
        }
    }
    // Cleared even when a search has overtaken this run. The refresh of that search still waits
    // for the turn held here and sets the flag again when it starts.
    self->loading = false;
    self->notify();
    if (failure)
        std::rethrow_exception(failure);
}

// Loads one listing and its comments with two requests. Both answers are converted to local
// records before the first write, so a failed request or conversion leaves the stored listing and
// comments as they were.
QCoro::Task<void> runVisit(std::shared_ptr<Core> self, QString listingId)
{
    const QString identity = self->api->identity();
    const SerialTurns::Turn turn = co_await self->turns.acquire();
    self->begin(identity);
    const QString path = QStringLiteral("/models/") + HttpMarketplaceApi::encodeId(listingId);
    const JsonValue listing = co_await Core::call(self, "GET", path);
    const JsonValue comments = co_await Core::call(self, "GET", path + QStringLiteral("/comments"));
    // From this check to the notification nothing is awaited, so no other operation can run
    // between the check and the writes.
    self->check(identity);
    JsonObject record = MarketplaceRecords::listing(listing);
    QList<JsonObject> fresh;
    for (const JsonValue &comment : MarketplaceRecords::objects(comments))
        fresh.append(MarketplaceRecords::comment(comment));
    // The answer may come without a sourceId that an earlier record had. The known value is
    // carried over, since ownedFor finds a user's listing by it; a sourceId in the answer takes
    // precedence.
    const JsonValue remembered = self->listingsById.value(listingId).value(u"sourceId");
    if (record.value(u"sourceId").isNull() && !remembered.isNull())
        record.insert(QStringLiteral("sourceId"), remembered);
    self->putListing(listingId, std::move(record));
    const JsonValue tag(listingId);
    // Only comments tagged with this listing are replaced. Those of other visited listings stay,
    // and visiting the same listing twice does not double its comments.
    self->comments.removeIf([&tag](const JsonObject &comment) { return comment.value(u"listingId") == tag; });
    self->comments.append(fresh);
    self->notify();
}

// Shared by favourites and follows, which differ in the path and in the set they change. The
// stored set becomes the list the service answers with; the id is not added or removed locally.
QCoro::Task<void> runMark(std::shared_ptr<Core> self, QString id, bool follow)
{
    const QString identity = self->api->identity();
    // Tested before queueing, so a signed-out user gets the login failure at once and not after
    // the operations ahead.
    if (identity.isEmpty())
        throw MarketplaceRequestFailure::loginRequired();
    const SerialTurns::Turn turn = co_await self->turns.acquire();
    self->begin(identity);
    QStringList &set = follow ? self->follows : self->favorites;
    const QString path = follow ? QStringLiteral("/authors/") + HttpMarketplaceApi::encodeId(id) + QStringLiteral("/follow")
                                : QStringLiteral("/models/") + HttpMarketplaceApi::encodeId(id) + QStringLiteral("/favorite");
    // The wanted state is worked out after the turn is obtained. Of two quick toggles on an
    // unmarked id, the first sends true; once its answer lists the id, the second sends false.
    // Computed before the wait, both would send true.
    const JsonObject body{{QStringLiteral("enabled"), !set.contains(id)}};
    const JsonValue answer = co_await Core::call(self, "POST", path, body);
    self->check(identity);
    // Checked whole first: an answer that is no list leaves the set as it was.
    QStringList next = MarketplaceRecords::texts(answer);
    (follow ? self->follows : self->favorites) = std::move(next);
    self->notify();
}

// Posts a comment and appends the record the service returns, so the list gains nothing when the
// request fails.
QCoro::Task<void> runComment(std::shared_ptr<Core> self, QString listingId, QString text, std::optional<QString> parentId)
{
    const QString identity = self->api->identity();
    if (identity.isEmpty())
        throw MarketplaceRequestFailure::loginRequired();
    const SerialTurns::Turn turn = co_await self->turns.acquire();
    self->begin(identity);
    // A comment without a parent sends an explicit JSON null, keeping the key present in both
    // cases.
    const JsonObject body{{QStringLiteral("text"), text},
                          {QStringLiteral("parent"), parentId ? JsonValue(*parentId) : JsonValue()}};
    const QString path = QStringLiteral("/models/") + HttpMarketplaceApi::encodeId(listingId) + QStringLiteral("/comments");
    const JsonValue answer = co_await Core::call(self, "POST", path, body);
    self->check(identity);
    self->comments.append(MarketplaceRecords::comment(answer));
    self->notify();
}

// Posts the new name and bio, then reloads instead of writing them into the core. A failure of the
// reload fails the task although the profile request has already succeeded.
QCoro::Task<void> runUpdateProfile(std::shared_ptr<Core> self, QString name, QString bio)
{
    const QString identity = self->api->identity();
    if (identity.isEmpty())
        throw MarketplaceRequestFailure::loginRequired();
    const SerialTurns::Turn turn = co_await self->turns.acquire();
    self->begin(identity);
    const JsonObject body{{QStringLiteral("name"), name}, {QStringLiteral("bio"), bio}};
    co_await Core::call(self, "POST", QStringLiteral("/profile"), body);
    self->check(identity);
    co_await Core::reload(self, identity);
}

} // namespace

// Takes ownership of the api and restores the per-account records from the stored value. No
// refresh is started here; the owner has to ask for one.
RemoteStrategyMarketplaceStore::RemoteStrategyMarketplaceStore(std::unique_ptr<HttpMarketplaceApi> api,
                                                               PersistFunction persist, const JsonValue &stored)
    : core_(std::make_shared<Core>())
{
    core_->api = std::move(api);
    core_->persist = std::move(persist);
    core_->accounts = Core::storedAccounts(stored);
}

RemoteStrategyMarketplaceStore::~RemoteStrategyMarketplaceStore()
{
    dispose();
}

QList<JsonObject> RemoteStrategyMarketplaceStore::listings() const
{
    if (!core_->isCurrent())
        return {};
    QList<JsonObject> records;
    records.reserve(core_->listingOrder.size());
    for (const QString &id : core_->listingOrder)
        records.append(core_->listingsById.value(id));
    return records;
}

// Follows the catalogue's own order and skips an id that has no record, so the result can be
// shorter than the order list.
QList<JsonObject> RemoteStrategyMarketplaceStore::catalogueListings() const
{
    if (!core_->isCurrent())
        return {};
    QList<JsonObject> records;
    records.reserve(core_->catalogueOrder.size());
    for (const QString &id : core_->catalogueOrder) {
        const auto found = core_->listingsById.constFind(id);
        if (found != core_->listingsById.constEnd())
            records.append(*found);
    }
    return records;
}

QList<JsonObject> RemoteStrategyMarketplaceStore::drafts() const { return currentOr(*core_, core_->drafts); }
QList<JsonObject> RemoteStrategyMarketplaceStore::acquisitions() const { return currentOr(*core_, core_->acquisitions); }
QList<JsonObject> RemoteStrategyMarketplaceStore::comments() const { return currentOr(*core_, core_->comments); }
QStringList RemoteStrategyMarketplaceStore::favorites() const { return core_->isCurrent() ? core_->favorites : QStringList(); }
QStringList RemoteStrategyMarketplaceStore::follows() const { return core_->isCurrent() ? core_->follows : QStringList(); }

// An empty profile name, or a core that is not current, gives the default label, so the result is
// never empty.
QString RemoteStrategyMarketplaceStore::authorName() const
{
    return core_->isCurrent() && !core_->profileName.isEmpty() ? core_->profileName : QStringLiteral("我的创作者");
}

QString RemoteStrategyMarketplaceStore::authorBio() const { return core_->isCurrent() ? core_->profileBio : QString(); }
QString RemoteStrategyMarketplaceStore::currentAuthorId() const { return core_->api->identity(); }
bool RemoteStrategyMarketplaceStore::loading() const { return core_->loading; }
bool RemoteStrategyMarketplaceStore::hasMore() const { return core_->hasMore; }
std::optional<QString> RemoteStrategyMarketplaceStore::error() const { return core_->error; }
const MarketCatalogueQuery &RemoteStrategyMarketplaceStore::query() const { return core_->query; }

// A missing listing or a non-numeric count gives 0. A number without an int64 form goes through
// double and loses its fraction, so 12.7 becomes 12.
qint64 RemoteStrategyMarketplaceStore::downloads(const QString &listingId) const
{
    const JsonValue installs = core_->listingsById.value(listingId).value(u"installs");
    if (!installs.isNumber())
        return 0;
    if (const std::optional<qint64> whole = installs.asNumber().toInt64())
        return *whole;
    const double value = installs.asNumber().toDouble();
    // The bound stays below the int64 maximum of about 9.22e18, because casting a larger double,
    // an infinity or a NaN would be undefined; those give 0.
    return std::isfinite(value) && std::abs(value) < 9.0e18 ? static_cast<qint64>(std::trunc(value)) : 0;
}

// Tries the user's own name, then the author's first listing, then the author's first comment, and
// at last returns the id itself. Only the first match in each list counts: if its name is empty,
// the search moves on to the next source.
QString RemoteStrategyMarketplaceStore::nameFor(const QString &authorId) const
{
    if (authorId == core_->api->identity())
        return authorName();
    const JsonValue author(authorId);
    for (const QString &id : core_->listingOrder) {
        const JsonObject &listing = core_->listingsById[id];
        if (listing.value(u"authorId") == author) {
            const QString name = MarketplaceRecords::text(listing.value(u"authorName"));
            if (!name.isEmpty())
                return name;
            break;
        }
    }
    for (const JsonObject &comment : core_->comments) {
        if (comment.value(u"authorId") == author) {
            const QString name = MarketplaceRecords::text(comment.value(u"authorName"));
            if (!name.isEmpty())
                return name;
            break;
        }
    }
    return authorId;
}

JsonObject RemoteStrategyMarketplaceStore::toJson() const
{
    return core_->persistedState();
}

// The revision has to rise before refresh is called, since runRefresh copies it at its start: the
// new run then matches, while older ones no longer do. Clearing the order and page makes the new
// query begin with an empty catalogue.
QCoro::Task<void> RemoteStrategyMarketplaceStore::searchCatalogue(MarketCatalogueQuery query)
{
    core_->query = std::move(query);
    ++core_->revision;
    core_->catalogueOrder.clear();
    core_->page = 0;
    core_->hasMore = false;
    return refresh(false);
}

QCoro::Task<void> RemoteStrategyMarketplaceStore::refresh(bool more) { return runRefresh(core_, more); }
QCoro::Task<void> RemoteStrategyMarketplaceStore::visit(QString listingId) { return runVisit(core_, std::move(listingId)); }
QCoro::Task<void> RemoteStrategyMarketplaceStore::toggleFavorite(QString listingId) { return runMark(core_, std::move(listingId), false); }
QCoro::Task<void> RemoteStrategyMarketplaceStore::toggleFollow(QString authorId) { return runMark(core_, std::move(authorId), true); }

QCoro::Task<void> RemoteStrategyMarketplaceStore::comment(QString listingId, QString text, std::optional<QString> parentId)
{
    return runComment(core_, std::move(listingId), std::move(text), std::move(parentId));
}

QCoro::Task<void> RemoteStrategyMarketplaceStore::updateProfile(QString name, QString bio)
{
    return runUpdateProfile(core_, std::move(name), std::move(bio));
}

Subscription RemoteStrategyMarketplaceStore::subscribe(std::function<void()> listener) const
{
    return core_->listeners.subscribe([listener = std::move(listener)] { listener(); });
}

// May be called repeatedly, as the destructor calls it again after an explicit dispose. The flag
// is set before the api and the listeners are closed, so whatever the closing sets off already
// finds the store disposed.
void RemoteStrategyMarketplaceStore::dispose()
{
    if (core_->disposed)
        return;
    core_->disposed = true;
    core_->api->close();
    core_->listeners.close();
}

QString RemoteStrategyMarketplaceStore::newIdempotencyKey()
{
    QByteArray bytes(24, '\0');
    // The upper bound of bounded is exclusive, so each byte covers 0 to 255. Hex keeps leading
    // zeros: a byte of 10 becomes "0a", which fixes the key's length.
    for (char &byte : bytes)
        byte = static_cast<char>(QRandomGenerator::system()->bounded(256));
    return QString::fromLatin1(bytes.toHex());
}

} // namespace tavrin
