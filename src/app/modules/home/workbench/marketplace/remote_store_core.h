#pragma once

#include "app/modules/home/workbench/marketplace/remote_strategy_marketplace_store.h"
#include "app/utils/async/serial_turns.h"
#include "app/utils/reactive/listener_list.h"

#include <QHash>

namespace tavrin {

// The state of a remote marketplace store, shared by the store and its
// running operations (private to the store's files).
struct RemoteStrategyMarketplaceStore::Core {
    std::unique_ptr<HttpMarketplaceApi> api;
    PersistFunction persist;
    // Persisted: identity -> {"pending": {...}, "draftSources": {...}}.
    JsonObject accounts;
    QStringList listingOrder;
    QHash<QString, JsonObject> listingsById;
    QStringList catalogueOrder;
    MarketCatalogueQuery query;
    qint64 revision = 0;
    qint64 page = 0;
    bool hasMore = false;
    bool loading = false;
    std::optional<QString> error;
    QList<JsonObject> drafts;
    QList<JsonObject> comments;
    QList<JsonObject> acquisitions;
    QStringList favorites;
    QStringList follows;
    QString loadedIdentity;
    QString profileName;
    QString profileBio;
    bool disposed = false;
    SerialTurns turns;
    ListenerList<> listeners;
    // Records and answers let go of since the last notice: they may hold
    // the last references of answers' documents, and go to a worker once
    // the listeners have taken what they show from the new state.
    QList<JsonValue> retired;

    Core() = default;
    Core(const Core &) = delete;
    Core &operator=(const Core &) = delete;
    // What the state still holds goes on a worker.
    ~Core();

    static constexpr qint64 pageSize = 50;
    static QString deferredConfirmationNotice();

    // The accounts of a stored value: only from {"version": 1, "accounts": {...}}.
    static JsonObject storedAccounts(const JsonValue &stored);
    JsonObject persistedState() const;

    bool isCurrent() const { return loadedIdentity == api->identity(); }
    // ACCOUNT_CHANGED once disposed or when the identity moved on.
    void check(const QString &identity) const;
    // The start of every queued operation: the identity check, then the
    // reset of the data of another account.
    void begin(const QString &identity);
    // The listeners, then the release of what was retired.
    void notify();
    void retire(JsonValue value) { retired.append(std::move(value)); }
    // Empties the listings, drafts, comments and acquisitions into retired.
    void retireRecords();
    // Adds or replaces the record (the replaced one is retired).
    void putListing(const QString &id, JsonObject record);

    // The account record of the identity (a new one when missing) and its
    // members, each written back whole.
    JsonObject account(const QString &identity) const;
    void setAccount(const QString &identity, JsonObject record);
    JsonObject pending(const QString &identity) const;
    void setPending(const QString &identity, JsonObject pending);

    static QCoro::Task<void> persistNow(std::shared_ptr<Core> self);
    // A request of the API; once the store is disposed (its client closed
    // under the request) any failure is ACCOUNT_CHANGED.
    static QCoro::Task<JsonValue> call(std::shared_ptr<Core> self, QByteArray method, QString path,
                                       std::optional<JsonObject> body = std::nullopt);
    // One catalogue page and, when someone is signed in, the profile.
    static QCoro::Task<void> reload(std::shared_ptr<Core> self, QString identity, bool more = false,
                                    std::optional<MarketCatalogueQuery> query = std::nullopt,
                                    std::optional<qint64> revision = std::nullopt);
    // Sends the confirmations of saved local copies; what cannot be
    // delivered stays pending and sets the notice.
    static QCoro::Task<void> retryConfirmations(std::shared_ptr<Core> self, QString identity);
};

} // namespace tavrin
