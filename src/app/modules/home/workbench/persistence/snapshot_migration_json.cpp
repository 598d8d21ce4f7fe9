/*
 * Gives the migrations read access to snapshot JSON and runs their steps over it. The lookups
 * return pointers and references into the value they are given, so that value must outlive their
 * results. Whether something changed is judged by a step returning a value, without comparing
 * JSON.
 */
#include "app/modules/home/workbench/persistence/snapshot_migration_json.h"

#include "app/modules/home/workbench/layout/json_fields.h"

namespace tavrin {

const JsonObject *SnapshotMigrationJson::migratableDocument(const JsonValue &value)
{
    if (!value.isObject())
        return nullptr;
    const JsonObject &document = value.asObject();
    const JsonValue *panels = document.find(u"panels");
    // Null tells the caller to leave the value alone, whether the version or the array is what
    // failed.
    if (!JsonFields::numberEquals(document.find(u"schemaVersion"), 2) || !panels || !panels->isArray())
        return nullptr;
    return &document;
}

const JsonArray &SnapshotMigrationJson::panelItems(const JsonObject &document)
{
    // Static, so that a reference to it stays valid after the call and callers can loop without
    // testing for a missing array.
    static const JsonArray none;
    const JsonValue *panels = document.find(u"panels");
    return panels && panels->isArray() ? panels->asArray() : none;
}

bool SnapshotMigrationJson::isPanelItem(const JsonValue &item, QStringView instanceId)
{
    if (!item.isObject())
        return false;
    const JsonValue *id = item.asObject().find(u"instanceId");
    return id && id->isString() && id->asString() == instanceId;
}

const JsonObject *SnapshotMigrationJson::panelItem(const JsonObject &document, QStringView instanceId)
{
    for (const JsonValue &item : panelItems(document)) {
        if (isPanelItem(item, instanceId))
            return &item.asObject();
    }
    return nullptr;
}

JsonValue SnapshotMigrationJson::treeJson(const DockNodePtr &tree)
{
    return tree ? JsonValue(tree->toJson()) : JsonValue();
}

JsonValue SnapshotMigrationJson::applied(const Step &step, const JsonValue &value)
{
    std::optional<JsonValue> result = step(value);
    return result ? std::move(*result) : value;
}

std::optional<SnapshotMigrationJson::Presets> SnapshotMigrationJson::migratePresets(const JsonObject &document,
                                                                                      std::initializer_list<Step> steps)
{
    const JsonValue *presets = document.find(u"presets");
    if (!presets || !presets->isArray())
        return std::nullopt;
    Presets result;
    result.items.reserve(presets->asArray().size());
    for (const JsonValue &item : presets->asArray()) {
        // Works on a copy so that each step sees the result of the one before; a step that returns
        // none hands the same value on to the next.
        JsonValue current = item;
        for (const Step &step : steps) {
            if (std::optional<JsonValue> next = step(current)) {
                current = std::move(*next);
                result.changed = true;
            }
        }
        // Unchanged items are appended too, which keeps the count and order of the presets.
        result.items.append(std::move(current));
    }
    return result;
}

} // namespace tavrin
