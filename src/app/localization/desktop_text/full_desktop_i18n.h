#pragma once

#include "app/localization/desktop_text/desktop_catalog_tables.h"

#include <QString>
#include <QStringList>

namespace tavrin {

class DesktopTextLookup;

// Builds `desktopTranslationCatalog`: the indicator, composition editor and
// workspace tables, `financialTranslations` and the replay event table,
// merged entry by entry in that order (a later table's language wins, the
// languages only an earlier table had stay; a source text keeps the place
// where it first appeared).
TextCatalog buildDesktopCatalog(const DesktopCatalogTables &tables, const TextCatalog &financial);

// The catalogue of the compiled-in tables, built on first use and read-only
// afterwards. Every entry has "en", "ja", "ko", "ar", "vi" and "th"; "zh"
// only where the Chinese display differs from the source text.
const TextCatalog &desktopTranslationCatalog();

// The lookup over that catalogue.
const DesktopTextLookup &desktopTextLookup();
// Builds the catalogue and the lookup's indexes on a thread of their own,
// so that the first screen that needs a template does not wait about 90 ms
// on the UI thread; a lookup made meanwhile waits for that build instead of
// making its own. The application waits for the thread as it goes.
void prepareDesktopTextInBackground();

// The desktop text in the given language ("en", "zh", "ja", "ko", "ar",
// "vi", "th"; another code gets English), or the text itself when nothing
// applies.
QString desktopTextForLanguage(const QString &text, const QString &lang);

// The desktop text in the language of the translation library's current
// locale ("en" when none is set).
QString fullDesktopText(const QString &text);

// A translated template with each "{n}" replaced by values[n], in one
// pass, so a value holding "{1}" stays as it is; a placeholder without a
// value stays too.
QString fillDesktopTemplate(const QString &translated, const QStringList &values);

} // namespace tavrin
