#pragma once

#include "app/utils/json/json_value.h"
#include "app/utils/reactive/subscription.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace tavrin {

// The marketplace of one signed-in account as the marketplace pages read
// it: listings, the catalogue, the user's drafts, acquisitions, favourites
// and follows, comments of visited listings, and a change notification.
// Records are string-keyed JSON maps; every getter hands out copies.
class StrategyMarketplaceStore {
public:
    virtual ~StrategyMarketplaceStore();

    virtual QList<JsonObject> listings() const = 0;
    virtual QList<JsonObject> catalogueListings() const = 0;
    virtual QList<JsonObject> drafts() const = 0;
    virtual QList<JsonObject> acquisitions() const = 0;
    virtual QList<JsonObject> comments() const = 0;
    virtual QStringList favorites() const = 0;
    virtual QStringList follows() const = 0;
    virtual QString authorName() const = 0;
    virtual QString authorBio() const = 0;
    virtual QString currentAuthorId() const = 0;
    virtual bool loading() const = 0;
    virtual bool hasMore() const = 0;
    virtual std::optional<QString> error() const = 0;
    virtual qint64 downloads(const QString &listingId) const = 0;
    virtual QString nameFor(const QString &authorId) const = 0;

    // The first listing with that "id".
    std::optional<JsonObject> listing(const QString &id) const;
    // The first draft with that "sourceId".
    std::optional<JsonObject> draftFor(const QString &sourceId) const;
    // The first listing with that "sourceId" whose author is the user.
    std::optional<JsonObject> ownedFor(const QString &sourceId) const;
    // A copy of the listing's last release; StateError without releases.
    static JsonObject latest(const JsonObject &listing);

    // Called after every change of what the getters show; never after
    // dispose.
    [[nodiscard]] virtual Subscription subscribe(std::function<void()> listener) const = 0;
    virtual void dispose() = 0;
};

} // namespace tavrin
