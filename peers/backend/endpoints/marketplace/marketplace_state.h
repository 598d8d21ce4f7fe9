#pragma once

#include "app/utils/json/json_value.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tavrin {

// A refusal of the marketplace service: answered with the HTTP status and
// the envelope {"code": 1, "data": null, "msg": code + ":" + detail}.
struct MarketRefusal {
    int status = 400;
    QString code;
    QString detail;
};

struct MarketRelease {
    QString modelId;
    qint64 version = 0;
    QString sha256;
    QString kind; // "PYTHON" or "VISUAL"
    JsonObject fields;
    QString createdAt;
    QString attribution;
    QString contents;

    // Without the project text unless withContents.
    JsonObject toJson(bool withContents = false) const;
};

struct MarketListing {
    QString id;
    QString authorId;
    QString sourceId;
    bool published = true;
    QList<MarketRelease> releases;
    qint64 installs = 0;
};

struct MarketDraft {
    QString id;
    QString ownerId;
    QString modelId; // empty for a first publication
    QString sourceId;
    QString status; // "DRAFT", "REVIEW", "PUBLISHED"
    qint64 revision = 0;
    JsonObject fields;
    QString contents;
    QString feedback;
};

struct MarketComment {
    QString id;
    QString modelId;
    QString authorId;
    QString text;
    std::optional<QString> parent;
    QString createdAt;
};

struct MarketAcquisition {
    QString id;
    QString userId;
    QString modelId;
    qint64 version = 0;
    QString idempotencyKey;
    QString localName;
    QString projectId;
    QString createdAt;
    bool confirmed = false;

    JsonObject toJson() const;
};

struct MarketMember {
    std::optional<QString> name;
    QString bio;
    QStringList favorites;
    QStringList follows;
};

// What the marketplace service knows while the back end runs: listings
// with their releases, drafts, comments, acquisitions and each member's
// profile, favourites and follows.
struct MarketplaceState {
    QList<MarketListing> listings;
    QList<MarketDraft> drafts;
    QList<MarketComment> comments;
    QList<MarketAcquisition> acquisitions;
    QHash<QString, MarketMember> members;
    // Display names of authors without an account here (the demo authors).
    QHash<QString, QString> authorNames;
    // Drafts wait in review on submit instead of publishing at once.
    bool holdInReview = false;
    qint64 nextId = 1;

    QString newId(const QString &prefix) { return prefix + QString::number(nextId++); }
    MarketListing *listing(const QString &id);
    MarketDraft *draft(const QString &id);
    MarketAcquisition *acquisition(const QString &id);
};

} // namespace tavrin
