#pragma once

#include "backend/endpoints/marketplace/marketplace_state.h"

#include "app/utils/json/json_value.h"

#include <QString>

namespace tavrin {

struct BackendState;

// The operations of the marketplace service over its state. Each answers
// the envelope's data or throws a MarketRefusal. `user` is the signed-in
// user's id, empty for an anonymous request where one is allowed.
class MarketplaceService {
public:
    MarketplaceService(BackendState &backend, MarketplaceState &state) : backend_(backend), state_(state) {}

    JsonValue me(const QString &user);
    JsonValue catalogue(const QString &user, const JsonObject &body);
    JsonValue model(const QString &user, const QString &id);
    JsonValue comments(const QString &user, const QString &id);
    JsonValue postComment(const QString &user, const QString &id, const JsonObject &body);
    JsonValue favorite(const QString &user, const QString &id, const JsonObject &body);
    JsonValue follow(const QString &user, const QString &id, const JsonObject &body);
    JsonValue profile(const QString &user, const JsonObject &body);
    JsonValue saveDraft(const QString &user, const JsonObject &body);
    JsonValue draftSource(const QString &user, const QString &id);
    JsonValue submit(const QString &user, const QString &id, const JsonObject &body);
    JsonValue withdraw(const QString &user, const QString &id, bool restore);
    JsonValue acquire(const QString &user, const QString &id, const JsonObject &body);
    JsonValue package(const QString &user, const QString &id);
    JsonValue confirm(const QString &user, const QString &id, const JsonObject &body);

    // The author's display name: the profile name, the account's nickname,
    // or the demo author's name.
    QString authorName(const QString &authorId) const;
    JsonObject listingJson(const MarketListing &listing) const;

private:
    MarketListing &visibleListing(const QString &user, const QString &id);
    MarketListing &ownListing(const QString &user, const QString &id);
    MarketDraft &ownDraft(const QString &user, const QString &id);
    MarketAcquisition &ownAcquisition(const QString &user, const QString &id);
    void publish(MarketDraft &draft);
    JsonObject draftJson(const MarketDraft &draft) const;
    JsonObject commentJson(const MarketComment &comment) const;

    BackendState &backend_;
    MarketplaceState &state_;
};

} // namespace tavrin
