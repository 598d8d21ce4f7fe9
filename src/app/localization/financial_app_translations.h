#pragma once

#include "app/localization/translation_sources.h"
#include "app/localization/translation_table.h"

namespace tavrin {

class DesktopTextLookup;
class TextCatalog;

// Builds `financialAppTranslations`, locale by locale in the table's
// order, each layer winning over the ones before it:
// 1. the generated "en_US" map, 2. the locale's generated map,
// 3. its supplement, 4. the generated keys whose text is known to the
// desktop catalogue, re-translated through it, 5. the community texts,
// 6. the old keys, 7. the desktop-sourced keys.
// `financial` is the catalogue's financial table (its source texts mark
// which generated Chinese texts count as desktop texts); `lookup` is the
// desktop text lookup.
TranslationTable buildFinancialAppTranslations(const TranslationSources &sources, const TextCatalog &financial,
                                               const DesktopTextLookup &lookup);

// The table of the compiled-in sources and desktop catalogue, built on
// first use and not rebuilt when the language changes.
const TranslationTable &financialAppTranslations();

} // namespace tavrin
