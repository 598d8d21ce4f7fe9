/*
 * Checks and reshapes JSON from the service into records for the store. The four record readers
 * share one course: object() copies the value, id() rejects a record without a text id, and small
 * helpers then adjust members of the copy. The input is not modified, and a throw leaves nothing
 * half done.
 */
#include "app/modules/home/workbench/marketplace/marketplace_records.h"

#include "app/modules/home/workbench/marketplace/marketplace_request_failure.h"

namespace tavrin {

namespace {

// "ONLINE" becomes "online"; a record without a status gets none.
void lowerStatus(JsonObject &record)
{
    if (const JsonValue *status = record.find(u"status"))
        record.insert(QStringLiteral("status"), MarketplaceRecords::text(*status).toLower());
}

// "modelId" stays in the record beside the new member.
void tagListing(JsonObject &record)
{
    record.insert(QStringLiteral("listingId"), record.value(u"modelId"));
}

} // namespace

JsonObject MarketplaceRecords::object(const JsonValue &value)
{
    if (!value.isObject())
        throw MarketplaceRequestFailure::invalidResponse();
    return value.asObject();
}

// One item of the wrong type rejects the whole list; no shortened list is returned.
JsonArray MarketplaceRecords::objects(const JsonValue &value)
{
    if (value.isNull())
        return {};
    if (!value.isArray())
        throw MarketplaceRequestFailure::invalidResponse();
    for (const JsonValue &item : value.asArray()) {
        if (!item.isObject())
            throw MarketplaceRequestFailure::invalidResponse();
    }
    return value.asArray();
}

// Unlike objects(), null is a wrong shape here, not an empty list.
QStringList MarketplaceRecords::texts(const JsonValue &value)
{
    if (!value.isArray())
        throw MarketplaceRequestFailure::invalidResponse();
    QStringList list;
    list.reserve(value.asArray().size());
    for (const JsonValue &item : value.asArray()) {
        if (!item.isString())
            throw MarketplaceRequestFailure::invalidResponse();
        list.append(item.asString());
    }
    return list;
}

QString MarketplaceRecords::id(const JsonObject &record)
{
    const JsonValue *id = record.find(u"id");
    if (!id || !id->isString())
        throw MarketplaceRequestFailure::invalidResponse();
    return id->asString();
}

// Never throws: true gives "true", and an object gives its JSON text.
QString MarketplaceRecords::text(const JsonValue &value)
{
    if (value.isNull())
        return {};
    if (value.isString())
        return value.asString();
    return QString::fromUtf8(Json::compact(value));
}

JsonObject MarketplaceRecords::listing(const JsonValue &value)
{
    JsonObject record = object(value);
    // Called for its throw alone; the returned id is not needed.
    id(record);
    lowerStatus(record);
    if (const JsonValue *releases = record.find(u"releases"); releases && releases->isArray()) {
        JsonArray blanked;
        blanked.reserve(releases->asArray().size());
        for (const JsonValue &release : releases->asArray()) {
            if (!release.isObject()) {
                // An item that is no object is kept as it is, so the count and order of the
                // releases do not change.
                blanked.append(release);
                continue;
            }
            JsonObject copy = release.asObject();
            copy.insert(QStringLiteral("contents"), QString());
            blanked.append(std::move(copy));
        }
        // releases points into record, so the member is replaced only after the last read through
        // it.
        record.insert(QStringLiteral("releases"), std::move(blanked));
    }
    return record;
}

JsonObject MarketplaceRecords::draft(const JsonValue &value, const QString &contents)
{
    JsonObject record = object(value);
    id(record);
    tagListing(record);
    lowerStatus(record);
    // Overwrites any "contents" the service sent: the caller's text wins.
    record.insert(QStringLiteral("contents"), contents);
    return record;
}

JsonObject MarketplaceRecords::comment(const JsonValue &value)
{
    JsonObject record = object(value);
    id(record);
    tagListing(record);
    return record;
}

JsonObject MarketplaceRecords::acquisition(const JsonValue &value)
{
    JsonObject record = object(value);
    id(record);
    tagListing(record);
    for (const QString &key : {QStringLiteral("localName"), QStringLiteral("projectId")}) {
        // Tests presence, not value: a member that is present as null stays null.
        if (!record.contains(key))
            record.insert(key, QString());
    }
    return record;
}

} // namespace tavrin
