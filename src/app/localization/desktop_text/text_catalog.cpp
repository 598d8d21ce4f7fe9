/*
 * Merges entries by language and turns parsed JSON into a catalogue, keeping the order of the
 * table's members.
 */
#include "app/localization/desktop_text/text_catalog.h"

#include "app/utils/errors/exceptions.h"

namespace tavrin {

void TextCatalog::layOver(const QString &source, const TextEntry &entry)
{
    // Works on a copy and stores it whole: {en: A, ja: B} overlaid with {en: C} gives {en: C, ja:
    // B}.
    TextEntry merged = value(source);
    for (auto it = entry.cbegin(); it != entry.cend(); ++it)
        merged.insert(it.key(), it.value());
    set(source, std::move(merged));
}

TextCatalog TextCatalog::fromJson(const JsonObject &table, const QString &path)
{
    TextCatalog catalog;
    for (const JsonMember &member : table) {
        // One bad entry rejects the whole table, so callers never receive a partly filled
        // catalogue.
        if (!member.value.isObject())
            throw StateError(QStringLiteral("Data file %1: \"%2\" is not an entry").arg(path, member.key));
        TextEntry entry;
        for (const JsonMember &language : member.value.asObject()) {
            if (!language.value.isString())
                throw StateError(QStringLiteral("Data file %1: \"%2\" has a text that is not a text")
                                     .arg(path, member.key));
            entry.insert(language.key, language.value.asString());
        }
        catalog.set(member.key, std::move(entry));
    }
    return catalog;
}

} // namespace tavrin
