/*
 * Stores one text map per locale name and resolves keys by exact locale, then by language, then
 * through the fallback locale. The name list and the hash hold the same names; the list supplies
 * the search order.
 */
#include "app/localization/translation_table.h"

namespace tavrin {

void TranslationTable::insert(const QString &localeName, Texts texts)
{
    // Replacing a map keeps the name's place and does not list it twice.
    if (!maps_.contains(localeName))
        names_.append(localeName);
    maps_.insert(localeName, std::move(texts));
}

const TranslationTable::Texts *TranslationTable::locale(const QString &localeName) const
{
    const auto it = maps_.constFind(localeName);
    return it == maps_.cend() ? nullptr : &it.value();
}

std::optional<QString> TranslationTable::resolve(const QString &key, const std::optional<AppLocale> &current,
                                                 const AppLocale &fallback) const
{
    if (current) {
        if (auto text = inLocale(key, *current))
            return text;
    }
    return inLocale(key, fallback);
}

std::optional<QString> TranslationTable::inLocale(const QString &key, const AppLocale &locale) const
{
    // A full-name map that lacks the key does not end the search; the maps of the same language
    // are tried next.
    if (const Texts *full = this->locale(locale.name())) {
        const auto it = full->constFind(key);
        if (it != full->cend())
            return it.value();
    }
    // A map named by the same language ("zh_CN" for "zh_TW" or "zh").
    for (const QString &name : names_) {
        if (name.section(u'_', 0, 0) != locale.languageCode())
            continue;
        const Texts *texts = this->locale(name);
        // No null check is needed, as each listed name has a map.
        const auto it = texts->constFind(key);
        if (it != texts->cend())
            return it.value();
    }
    return std::nullopt;
}

} // namespace tavrin
