/*
 * Takes a release from grant to confirmed local copy in three calls: prepareAcquisition obtains
 * and verifies the package, reserveImport notes the import details, and recordAcquisition stores
 * the confirmation and tries to send it. They share one entry in the account's pending map, and
 * the last two throw StateError when the first has not made it. Each holds a turn of the core
 * while it runs and keeps the shared Core alive by value. The entry leaves the map in
 * Core::retryConfirmations, once its confirmation has been answered.
 */
#include "app/modules/home/workbench/marketplace/marketplace_contents.h"
#include "app/modules/home/workbench/marketplace/marketplace_records.h"
#include "app/modules/home/workbench/marketplace/marketplace_request_failure.h"
#include "app/modules/home/workbench/marketplace/remote_store_core.h"
#include "app/utils/errors/exceptions.h"

// The acquisition of a release: every step is persisted in the pending
// entry of its listing version before the next request, so that an
// interrupted acquisition resumes without a second grant or a second
// local copy.
namespace tavrin {

using Core = RemoteStrategyMarketplaceStore::Core;

namespace {

// Listing "abc" at version 3 gives "abc:3", so versions of one listing have separate entries.
QString entryKey(const QString &listingId, qint64 version)
{
    return listingId + QLatin1Char(':') + QString::number(version);
}

// The entry made by an earlier prepareAcquisition; StateError without one.
JsonObject existingEntry(const Core &core, const QString &identity, const QString &key)
{
    const JsonValue entry = core.pending(identity).value(key);
    if (!entry.isObject())
        throw StateError(QStringLiteral("No acquisition is pending for ") + key);
    return entry.asObject();
}

// Changes memory only, so callers follow it with persistNow. pending() returns a copy, hence the
// write back of the whole map.
void storeEntry(Core &core, const QString &identity, const QString &key, JsonObject entry)
{
    JsonObject entries = core.pending(identity);
    entries.insert(key, std::move(entry));
    core.setPending(identity, std::move(entries));
}

bool isVersion(const JsonValue &value, qint64 version)
{
    return value.isNumber() && value.asNumber().toInt64() == version;
}

QCoro::Task<JsonObject> runPrepare(std::shared_ptr<Core> self, QString listingId, qint64 version)
{
    // Read before waiting for the turn: begin compares it with the identity of that later moment,
    // so a switch of account in the queue ends in ACCOUNT_CHANGED instead of acquiring for the
    // wrong account.
    const QString identity = self->api->identity();
    if (identity.isEmpty())
        throw MarketplaceRequestFailure::loginRequired();
    const SerialTurns::Turn turn = co_await self->turns.acquire();
    self->begin(identity);
    const QString key = entryKey(listingId, version);
    JsonObject entry = self->pending(identity).value(key).toObject();
    // An entry that already has a key keeps it, so a retry sends the same key as the interrupted
    // attempt.
    if (!entry.value(u"key").isString()) {
        entry.insert(QStringLiteral("key"), RemoteStrategyMarketplaceStore::newIdempotencyKey());
        storeEntry(*self, identity, key, entry);
    }
    // The key has to be stored before the grant request leaves; otherwise an interruption after it
    // would lose the key and the next attempt would make another.
    co_await Core::persistNow(self);
    const JsonObject grant{{QStringLiteral("version"), version}, {QStringLiteral("idempotencyKey"), entry.value(u"key")}};
    const QString grantPath = QStringLiteral("/models/") + HttpMarketplaceApi::encodeId(listingId) + QStringLiteral("/acquire");
    const JsonValue granted = co_await Core::call(self, "POST", grantPath, grant);
    self->check(identity);
    const JsonObject receipt = MarketplaceRecords::object(granted);
    const QString receiptId = MarketplaceRecords::id(receipt);
    // Read again after the awaits, so that the write below builds on the current entry and not on
    // the copy taken before the request.
    entry = existingEntry(*self, identity, key);
    entry.insert(QStringLiteral("receiptId"), receiptId);
    storeEntry(*self, identity, key, entry);
    co_await Core::persistNow(self);
    const QString packagePath = QStringLiteral("/acquisitions/") + HttpMarketplaceApi::encodeId(receiptId) + QStringLiteral("/package");
    const JsonValue delivered = co_await Core::call(self, "GET", packagePath);
    self->check(identity);
    const JsonObject package = MarketplaceRecords::object(delivered);
    const JsonValue releaseValue = package.value(u"release");
    const JsonObject release = releaseValue.toObject();
    const JsonValue sha256 = release.value(u"sha256");
    const JsonValue contents = package.value(u"contents");
    // The package must match both the request and the receipt: for version 3 of a listing, a
    // release numbered 4, another modelId or a hash that differs from the receipt's is refused
    // before the contents are looked at.
    if (!releaseValue.isObject() || release.value(u"modelId") != JsonValue(listingId)
        || !isVersion(release.value(u"version"), version) || !sha256.isString() || sha256 != receipt.value(u"sha256")
        || receipt.value(u"delivery") != JsonValue("EDITABLE") || !contents.isString())
        throw MarketplaceRequestFailure::invalidPackage();
    const QString text = co_await MarketplaceContents::verified(contents.asString(), sha256.asString());
    JsonObject result = release;
    result.insert(QStringLiteral("contents"), text);
    // An import reserved by an earlier run goes back to the caller, which can then continue with
    // that copy.
    const JsonValue reserved = existingEntry(*self, identity, key).value(u"import");
    if (reserved.isObject())
        result.insert(QStringLiteral("pendingImport"), reserved);
    co_return result;
}

QCoro::Task<void> runReserve(std::shared_ptr<Core> self, QString listingId, qint64 version, JsonObject import)
{
    const QString identity = self->api->identity();
    const SerialTurns::Turn turn = co_await self->turns.acquire();
    self->begin(identity);
    const QString key = entryKey(listingId, version);
    JsonObject entry = existingEntry(*self, identity, key);
    // Only text members are kept: {"name": "a", "size": 5} is stored as {"name": "a"}. A later
    // reservation replaces the earlier one whole.
    JsonObject texts;
    for (const JsonMember &member : import) {
        if (member.value.isString())
            texts.append(member.key, member.value);
    }
    entry.insert(QStringLiteral("import"), std::move(texts));
    storeEntry(*self, identity, key, std::move(entry));
    co_await Core::persistNow(self);
}

QCoro::Task<void> runRecord(std::shared_ptr<Core> self, QString listingId, qint64 version, QString localName,
                            QString projectId)
{
    const QString identity = self->api->identity();
    const SerialTurns::Turn turn = co_await self->turns.acquire();
    self->begin(identity);
    const QString key = entryKey(listingId, version);
    JsonObject entry = existingEntry(*self, identity, key);
    entry.insert(QStringLiteral("confirmation"),
                 JsonObject{{QStringLiteral("localName"), localName}, {QStringLiteral("projectId"), projectId}});
    storeEntry(*self, identity, key, std::move(entry));
    co_await Core::persistNow(self);
    // Runs after the confirmation is persisted, so a delivery that fails can be repeated by a
    // later reload. It goes through all pending entries of the account, and a deferred delivery
    // sets the core's error instead of throwing.
    co_await Core::retryConfirmations(self, identity);
    self->notify();
}

} // namespace

// The result is the release record with "contents" added and, after an earlier reserveImport,
// "pendingImport".
QCoro::Task<JsonObject> RemoteStrategyMarketplaceStore::prepareAcquisition(QString listingId, qint64 version)
{
    return runPrepare(core_, std::move(listingId), version);
}

QCoro::Task<void> RemoteStrategyMarketplaceStore::reserveImport(QString listingId, qint64 version, JsonObject import)
{
    return runReserve(core_, std::move(listingId), version, std::move(import));
}

QCoro::Task<void> RemoteStrategyMarketplaceStore::recordAcquisition(QString listingId, qint64 version, QString localName,
                                                                    QString projectId)
{
    return runRecord(core_, std::move(listingId), version, std::move(localName), std::move(projectId));
}

} // namespace tavrin
