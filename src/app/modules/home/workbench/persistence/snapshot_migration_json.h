#pragma once

#include "app/modules/home/workbench/layout/dock_node.h"
#include "app/utils/json/json_value.h"

#include <QStringView>

#include <functional>
#include <optional>

namespace tavrin {

// Shared pieces of the migrations that rewrite stored snapshots as JSON.
// A migration step gives the rewritten value, or none when it leaves its
// input as it was, so that a snapshot already migrated comes back as read.
class SnapshotMigrationJson {
public:
    using Step = std::function<std::optional<JsonValue>(const JsonValue &value)>;

    // A version 2 document (numeric "schemaVersion" 2) with a "panels" array:
    // the only values a migration step looks into.
    static const JsonObject *migratableDocument(const JsonValue &value);

    // The "panels" array of a migratable document (a reference into it).
    static const JsonArray &panelItems(const JsonObject &document);

    // The first item of "panels" that is an object with this "instanceId".
    static const JsonObject *panelItem(const JsonObject &document, QStringView instanceId);
    static bool isPanelItem(const JsonValue &item, QStringView instanceId);

    // The tree's node object, or null.
    static JsonValue treeJson(const DockNodePtr &tree);

    // The value after the step (the value itself when the step left it).
    static JsonValue applied(const Step &step, const JsonValue &value);

    // The "presets" array with each item passed through the steps in turn,
    // and whether any item changed; none when "presets" is not an array.
    struct Presets {
        JsonArray items;
        bool changed = false;
    };
    static std::optional<Presets> migratePresets(const JsonObject &document, std::initializer_list<Step> steps);
};

} // namespace tavrin
