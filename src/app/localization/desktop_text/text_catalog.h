#pragma once

#include "app/localization/ordered_text_map.h"
#include "app/utils/json/json_value.h"

#include <QHash>
#include <QString>

namespace tavrin {

// The texts of one source text by language code ("en", "zh", "ja", "ko",
// "ar", "vi", "th").
using TextEntry = QHash<QString, QString>;

// Source texts with their entries, in the order each source text first
// arrived. Matching is exact: case, blanks, punctuation and line breaks
// all count.
// `set` replaces the whole entry of a present source text (keeping its
// place) or appends a new one.
class TextCatalog : public OrderedTextMap<TextEntry> {
public:
    // Lays the entry over what the source text already has: a language of
    // the new entry replaces the earlier text, the others stay.
    void layOver(const QString &source, const TextEntry &entry);

    // A table of a data file: {source: {language: text}}; StateError names
    // the file and the source text of a malformed entry.
    static TextCatalog fromJson(const JsonObject &table, const QString &path);
};

} // namespace tavrin
