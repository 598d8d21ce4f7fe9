#pragma once

#include "app/localization/desktop_text/desktop_catalog_tables.h"

namespace tavrin {

// Builds `financialTranslations`: the live monitor texts, then the entries
// one by one, then the six tables, each replacing the whole entry of a
// source text already present (which keeps its place) and appending new
// ones.
TextCatalog buildFinancialTranslations(const DesktopCatalogTables &tables);

// The financial texts of the compiled-in tables, built on first use and
// never changed afterwards.
const TextCatalog &financialTranslations();

} // namespace tavrin
