#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

namespace tavrin {

class StrategyMarketplaceStore;

// The fields of a release to display: the built-in sample listings (author
// "sample-author", source "sample.*") get their texts translated into the
// current language; every other listing's fields come back unchanged.
JsonObject marketplaceDisplayFields(const JsonObject &listing, const JsonObject &fields);

// A built-in sample listing: author "sample-author" and a "sample." source.
bool isMarketplaceSampleListing(const JsonObject &listing);

// The author text to display: the store's name for the author, translated
// for the sample author and for the user's own default name.
QString marketplaceAuthorLabel(const StrategyMarketplaceStore &store, const QString &authorId);

} // namespace tavrin
