/*
 * Builds the financial catalogue by copying the start table and applying the others in order, the
 * last one to name a source text winning.
 */
#include "app/localization/desktop_text/full_desktop_financial_translations.h"

namespace tavrin {

namespace {

// Languages are not merged: one that only the earlier entry had is lost, unlike with layOver.
void replaceEntries(TextCatalog &into, const TextCatalog &table)
{
    for (const QString &source : table.keys())
        into.set(source, *table.find(source));
}

} // namespace

TextCatalog buildFinancialTranslations(const DesktopCatalogTables &tables)
{
    TextCatalog financial = tables.financialStart;
    replaceEntries(financial, tables.financialEntries);
    for (const TextCatalog &table : tables.financialTables)
        replaceEntries(financial, table);
    return financial;
}

const TextCatalog &financialTranslations()
{
    static const TextCatalog financial = buildFinancialTranslations(DesktopCatalogTables::compiledIn());
    return financial;
}

} // namespace tavrin
