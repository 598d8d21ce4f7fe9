#pragma once

#include "app/utils/json/json_value.h"

#include <QString>
#include <QStringList>

namespace tavrin {

// The wire records of the marketplace as the store keeps them. Each reader
// takes a value of the service's answer, checks its shape and gives a
// fresh copy; a wrong shape (not an object, an "id" that is not text)
// fails with the client's INVALID_RESPONSE, so that an answer is checked
// whole before any state changes.
struct MarketplaceRecords {
    // The Listing with "status" in lower case and every release's
    // "contents" emptied: listings never hold project texts.
    static JsonObject listing(const JsonValue &value);
    // The Draft with "listingId" = "modelId", "status" in lower case and
    // "contents" = the given kept project text.
    static JsonObject draft(const JsonValue &value, const QString &contents);
    // The Comment with "listingId" = "modelId".
    static JsonObject comment(const JsonValue &value);
    // The Acquisition with "listingId" = "modelId" and "localName" and
    // "projectId" as "" when absent.
    static JsonObject acquisition(const JsonValue &value);

    // The object, else INVALID_RESPONSE.
    static JsonObject object(const JsonValue &value);
    // The list of objects (absent or null: empty), else INVALID_RESPONSE.
    static JsonArray objects(const JsonValue &value);
    // The list of texts, else INVALID_RESPONSE.
    static QStringList texts(const JsonValue &value);
    // The member "id" as text, else INVALID_RESPONSE.
    static QString id(const JsonObject &record);
    // A value's text form: a text as it is, null as "", anything else its
    // compact JSON.
    static QString text(const JsonValue &value);
};

} // namespace tavrin
