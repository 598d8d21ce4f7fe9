#pragma once

#include "app/localization/ordered_text_map.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace tavrin {

using KeyTexts = OrderedTextMap<QString>;

// The constant tables the translation-key table is built from, each a data
// file under assets/localization/ (one file per locale and table).
struct TranslationSources {
    // The locale names, in the table's order.
    static const QStringList &localeNames();

    // The generated maps by locale name ("en_US", "zh_CN", "ja_JP",
    // "ko_KR"); "en_US" is the base of every locale.
    QHash<QString, KeyTexts> generated;
    // Texts of the locales without a generated map, and a few replacements.
    QHash<QString, KeyTexts> localeSupplements;
    // The community screens' texts, the same keys in each locale.
    QHash<QString, KeyTexts> communityTexts;
    // Old key -> the current key whose text it shows.
    KeyTexts legacyKeyAliases;
    // Key -> the desktop source text whose translation it shows.
    KeyTexts desktopSourcedKeys;

    // The tables compiled into the application, read once.
    static const TranslationSources &compiledIn();
};

} // namespace tavrin
