#pragma once

#include "app/modules/home/workbench/marketplace/http_marketplace_api.h"
#include "app/modules/home/workbench/marketplace/market_catalogue_query.h"
#include "app/modules/home/workbench/marketplace/strategy_marketplace_store.h"

#include <QCoroTask>

#include <functional>
#include <memory>

namespace tavrin {

// The marketplace store over the marketplace service. Its operations run
// one at a time in call order (a failed one neither fails nor blocks the
// next); each one reads the identity when it is called and checks it when
// it starts and after each request, so that data of one account never
// lands in another's state. A small record per identity (pending
// acquisitions, project texts of saved drafts) is persisted through the
// persist function under "quant_strategy_marketplace_remote_v1" by the
// factory. Operations keep the store's state alive while they run, so the
// store may be destroyed at any time; after dispose they fail with
// ACCOUNT_CHANGED.
class RemoteStrategyMarketplaceStore final : public StrategyMarketplaceStore {
public:
    using PersistFunction = std::function<QCoro::Task<void>(JsonObject)>;
    static const QString storageKey;

    RemoteStrategyMarketplaceStore(std::unique_ptr<HttpMarketplaceApi> api, PersistFunction persist,
                                   const JsonValue &stored);
    ~RemoteStrategyMarketplaceStore() override;

    QList<JsonObject> listings() const override;
    QList<JsonObject> catalogueListings() const override;
    QList<JsonObject> drafts() const override;
    QList<JsonObject> acquisitions() const override;
    QList<JsonObject> comments() const override;
    QStringList favorites() const override;
    QStringList follows() const override;
    QString authorName() const override;
    QString authorBio() const override;
    QString currentAuthorId() const override;
    bool loading() const override;
    bool hasMore() const override;
    std::optional<QString> error() const override;
    qint64 downloads(const QString &listingId) const override;
    QString nameFor(const QString &authorId) const override;
    // The persisted state {"version": 1, "accounts": ...}.
    JsonObject toJson() const;
    const MarketCatalogueQuery &query() const;

    QCoro::Task<void> searchCatalogue(MarketCatalogueQuery query);
    QCoro::Task<void> refresh(bool more = false);
    QCoro::Task<void> visit(QString listingId);
    QCoro::Task<void> toggleFavorite(QString listingId);
    QCoro::Task<void> toggleFollow(QString authorId);
    QCoro::Task<void> comment(QString listingId, QString text, std::optional<QString> parentId = std::nullopt);
    QCoro::Task<void> updateProfile(QString name, QString bio);

    // Publishing: the draft id of the saved draft.
    QCoro::Task<QString> saveDraft(QString contents, JsonObject fields, std::optional<QString> listingId,
                                   QString sourceId);
    QCoro::Task<void> submit(QString draftId);
    QCoro::Task<void> withdraw(QString listingId, bool restore);
    QCoro::Task<QString> draftContents(JsonObject draft);

    // Acquisition: the verified release with "contents" and, when an
    // earlier attempt reserved a local copy, "pendingImport".
    QCoro::Task<JsonObject> prepareAcquisition(QString listingId, qint64 version);
    QCoro::Task<void> reserveImport(QString listingId, qint64 version, JsonObject import);
    QCoro::Task<void> recordAcquisition(QString listingId, qint64 version, QString localName, QString projectId);

    Subscription subscribe(std::function<void()> listener) const override;
    void dispose() override;

    // 48 lower-case hex digits of 24 bytes of the system's secure generator.
    static QString newIdempotencyKey();

    struct Core;

private:
    std::shared_ptr<Core> core_;
};

} // namespace tavrin
