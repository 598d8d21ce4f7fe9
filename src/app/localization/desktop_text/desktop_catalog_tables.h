#pragma once

#include "app/localization/desktop_text/text_catalog.h"

#include <QList>

namespace tavrin {

// The constant tables the desktop catalogue is built from, as the data
// files under assets/desktop_text/ give them (one file per table).
struct DesktopCatalogTables {
    // The tables of `financialTranslations`, in build order: the live
    // monitor texts ("en", "ja", "ko" only), the entries set one by one,
    // then six tables that each replace whole entries.
    TextCatalog financialStart;
    TextCatalog financialEntries;
    QList<TextCatalog> financialTables;

    // The tables merged around `financialTranslations` into the catalogue:
    // indicators, composition editor and workspace before it, replay
    // events after it.
    TextCatalog indicators;
    TextCatalog compositionEditor;
    TextCatalog workspace;
    TextCatalog replayEvents;

    // The tables compiled into the application, read once.
    static const DesktopCatalogTables &compiledIn();
};

} // namespace tavrin
