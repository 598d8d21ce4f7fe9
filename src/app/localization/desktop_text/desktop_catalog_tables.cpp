/*
 * Reads the JSON tables from the Qt resources into one structure that is filled on first request
 * and then shared. Each table name becomes a resource path, whose object is parsed into a
 * catalogue; a malformed entry ends the load with an exception.
 */
#include "app/localization/desktop_text/desktop_catalog_tables.h"

#include "app/localization/resource_json.h"

#include <QtGlobal>

// The resources live in this static library; naming their initialiser keeps
// the linker from dropping them.
static void initDesktopTextResources()
{
    // The macro has to be expanded outside any namespace, which is why this function stands before
    // the tavrin namespace.
    Q_INIT_RESOURCE(desktop_text);
}

namespace tavrin {

namespace {

TextCatalog table(const char *name)
{
    // "financial/entries" becomes ":/desktop_text/financial/entries.json"; the path is also passed
    // on for error messages.
    const QString path = QStringLiteral(":/desktop_text/%1.json").arg(QLatin1String(name));
    return TextCatalog::fromJson(readResourceObject(path), path);
}

DesktopCatalogTables load()
{
    // Must come before the first table is read, as the paths resolve only once the resources are
    // registered.
    initDesktopTextResources();
    DesktopCatalogTables tables;
    tables.financialStart = table("financial/live_monitor");
    tables.financialEntries = table("financial/entries");
    // The order matters: buildFinancialTranslations applies the list from front to back, so a
    // later table replaces entries of an earlier one.
    for (const char *name : {"financial/strategy", "financial/replay", "financial/indicator_parameters",
                             "financial/lists", "financial/conditions", "financial/optimisation",
                             "financial/datasets", "financial/replay_setup", "financial/replay_view",
                             "financial/replay_log", "financial/source_workspace",
                             "financial/results", "financial/marketplace", "financial/composition_setup",
                             "financial/visual_strategy", "financial/playback", "financial/environment",
                             "financial/sample_panels", "financial/service_failures",
                             "financial/run_monitor", "financial/run_monitor_log", "financial/live_python"}) {
        tables.financialTables.append(table(name));
    }
    tables.indicators = table("catalog/indicators");
    tables.compositionEditor = table("catalog/composition_editor");
    tables.workspace = table("catalog/workspace");
    tables.replayEvents = table("catalog/replay_events");
    return tables;
}

} // namespace

const DesktopCatalogTables &DesktopCatalogTables::compiledIn()
{
    // Initialised once even with concurrent callers; if load throws, the next call tries again.
    static const DesktopCatalogTables tables = load();
    return tables;
}

} // namespace tavrin
