#pragma once

#include "backend/server/request_fields.h"

#include "app/utils/json/json_value.h"

#include <functional>

namespace tavrin {

struct AppCall;

// A paged list request {"page", "pageSize", "query"} and its answer
// {"total", "items"}. The first page is 1.
struct AppPage {
    qint64 page = 1;
    qint64 pageSize = 20;
    JsonValue query; // an object or a text, as the operation sends it

    // The page of the call's body; a page below 1 or a size outside 1 to
    // maxPageSize (100 unless the operation allows more) is refused as a
    // bad request.
    static AppPage read(const AppCall &call, qint64 maxPageSize = 100);
    // The query as an object (empty when it is not one).
    RequestFields queryFields() const;

    // This page of all: the total count and the items of the page.
    JsonObject of(const JsonArray &all) const;
    // The same of a list of the given length whose items are written only
    // when they are on the page: a long ledger is not written out whole
    // for every page of it.
    JsonObject of(qint64 total, const std::function<JsonValue(qint64)> &item) const;
};

} // namespace tavrin
