#pragma once

#include "app/utils/json/json_value.h"

#include <QByteArrayView>
#include <QString>

#include <optional>
#include <span>

namespace tavrin {

// The value of a text in the canonical form (quantCanonicalUtf8) made only
// of maps, texts of printable ASCII without escapes, integers, booleans and
// null, nested at most 8 deep: read straight into values of their own,
// without the general parser's document. Nothing for any other text
// (lists, escapes, fractions, keys not in strictly increasing order,
// anything malformed), which is the general parser's to read. For a text it
// reads, the value is the general parser's (Json::parse). A key equal to
// one of keys shares that key's storage.
std::optional<JsonValue> quantCashReadPlainText(QByteArrayView text, std::span<const QString *const> keys = {});

} // namespace tavrin
