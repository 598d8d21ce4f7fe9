/*
 * Rewrites snapshots of the replay workspace as they are read: first a trades panel is added next
 * to the timeline, then the setup panel is merged into the controls panel. Trees are edited as
 * plain JSON, so nodes and members the code does not know pass through unchanged. Each step
 * updates the tree and the panel items together and gives nothing when there is no work. Writes go
 * to the inner store as they are.
 */
#include "app/modules/home/workbench/persistence/quant_replay_workspace_store.h"

#include "app/modules/home/workbench/layout/json_fields.h"
#include "app/modules/home/workbench/persistence/snapshot_migration_json.h"

#include <algorithm>

namespace tavrin {

namespace {

using MigrationJson = SnapshotMigrationJson;

const QString replayKey = QStringLiteral("workbench.tavrin-desk.quant-replay.v1");

// A missing member never matches, not even when a null value is expected.
bool hasMember(const JsonObject &object, QStringView key, const JsonValue &expected)
{
    const JsonValue *value = object.find(key);
    return value && *value == expected;
}

bool isNodeOfType(const JsonObject &node, const char *type)
{
    return hasMember(node, u"type", JsonValue(QLatin1String(type)));
}

bool arrayHolds(const JsonValue *array, const JsonValue &item)
{
    if (!array || !array->isArray())
        return false;
    const JsonArray &items = array->asArray();
    return std::find(items.begin(), items.end(), item) != items.end();
}

bool isObjectWithPanel(const JsonValue &value, const JsonValue &panelId)
{
    return value.isObject() && hasMember(value.asObject(), u"panelId", panelId);
}

JsonObject panelNode(JsonValue panelId)
{
    return JsonObject{{QStringLiteral("type"), QStringLiteral("panel")}, {QStringLiteral("panelId"), std::move(panelId)}};
}

// Gives the results timeline the trades panel beside it.
JsonValue withTrades(const JsonValue &node)
{
    if (!node.isObject())
        return node;
    const JsonObject &object = node.asObject();
    const JsonValue timeline(QStringLiteral("replayTimeline"));
    // A lone timeline leaf becomes a horizontal split with the timeline first and the trades
    // second. The returned split is not walked again, so the timeline inside it is not split a
    // second time.
    if (isNodeOfType(object, "panel") && hasMember(object, u"panelId", timeline)) {
        JsonObject split;
        split.append(QStringLiteral("type"), QStringLiteral("split"));
        split.append(QStringLiteral("id"), QStringLiteral("replay-results-migrated"));
        split.append(QStringLiteral("axis"), QStringLiteral("horizontal"));
        split.append(QStringLiteral("ratio"), JsonFields::number(0.44));
        split.append(QStringLiteral("first"), node);
        split.append(QStringLiteral("second"), panelNode(QStringLiteral("replayTrades")));
        return split;
    }
    // In a tab group the trades become the last tab and the active tab stays as it was.
    if (isNodeOfType(object, "tabs") && arrayHolds(object.find(u"panelIds"), timeline)) {
        JsonObject tabs = object;
        JsonArray ids = object.value(u"panelIds").asArray();
        ids.append(QStringLiteral("replayTrades"));
        tabs.insert(QStringLiteral("panelIds"), std::move(ids));
        return tabs;
    }
    if (isNodeOfType(object, "split")) {
        JsonObject split = object;
        const JsonValue first = object.value(u"first");
        const JsonValue second = object.value(u"second");
        // The check needs the sides as they were saved: once withTrades has run, the first side is
        // a split and no longer matches the timeline. A ratio other than exactly 0.58 is kept.
        const JsonValue *ratio = object.find(u"ratio");
        // The timeline and events pair was 0.58; the timeline now shares its side.
        if (ratio && ratio->isNumber() && ratio->asNumber().toDouble() == 0.58 && isObjectWithPanel(first, timeline)
            && isObjectWithPanel(second, JsonValue(QStringLiteral("replayEvents"))))
            split.insert(QStringLiteral("ratio"), JsonFields::number(0.73));
        split.insert(QStringLiteral("first"), withTrades(first));
        split.insert(QStringLiteral("second"), withTrades(second));
        return split;
    }
    return node;
}

// The trades panel item, placed and floating like the timeline item.
JsonObject tradesItem(const JsonObject &timeline)
{
    // A docked timeline gives a docked trades item, matching the tree that withTrades builds. A
    // floating one gives a floating item only if its window has a numeric left and top; any other
    // case leaves the trades hidden.
    const JsonValue lifecycle = timeline.value(u"lifecycle");
    JsonObject item;
    item.append(QStringLiteral("instanceId"), QStringLiteral("replayTrades"));
    item.append(QStringLiteral("contentTypeId"), QStringLiteral("quant.replayTrades"));
    item.append(QStringLiteral("lifecycle"),
                lifecycle == JsonValue(QStringLiteral("docked")) ? QStringLiteral("docked") : QStringLiteral("hidden"));
    item.append(QStringLiteral("configuration"), JsonObject());
    const JsonValue window = timeline.value(u"floatingWindow");
    if (lifecycle != JsonValue(QStringLiteral("internalFloating")) || !window.isObject())
        return item;
    const JsonValue *left = window.asObject().find(u"left");
    const JsonValue *top = window.asObject().find(u"top");
    if (!left || !left->isNumber() || !top || !top->isNumber())
        return item;
    // Offset a little, so the two floating panels do not cover each other.
    JsonObject floating = window.asObject();
    floating.insert(QStringLiteral("panelId"), QStringLiteral("replayTrades"));
    // Both offsets are held within 0 to 0.8: a timeline at left 0.78 and top 0.1 puts the trades
    // at 0.8 and 0.14.
    floating.insert(QStringLiteral("left"), JsonFields::number(std::clamp(left->asNumber().toDouble() + 0.04, 0.0, 0.8)));
    floating.insert(QStringLiteral("top"), JsonFields::number(std::clamp(top->asNumber().toDouble() + 0.04, 0.0, 0.8)));
    item.insert(QStringLiteral("lifecycle"), QStringLiteral("internalFloating"));
    item.append(QStringLiteral("floatingWindow"), std::move(floating));
    return item;
}

// Every "replaySetup" string inside the value becomes "replayControls".
JsonValue renamed(const JsonValue &value)
{
    // Only a string equal to the whole name changes; longer strings that contain it, and member
    // keys, stay as they are.
    if (value.isString())
        return value.asString() == QLatin1String("replaySetup") ? JsonValue(QStringLiteral("replayControls")) : value;
    if (value.isArray()) {
        JsonArray items;
        items.reserve(value.asArray().size());
        for (const JsonValue &item : value.asArray())
            items.append(renamed(item));
        return items;
    }
    if (value.isObject()) {
        JsonObject object;
        object.reserve(value.asObject().size());
        for (const JsonMember &member : value.asObject())
            object.append(member.key, renamed(member.value));
        return object;
    }
    return value;
}

// The tree without the setup panel: removed where the controls panel
// exists, else renamed to it.
class SetupRemoval {
public:
    explicit SetupRemoval(bool hasControls) : hasControls_(hasControls) {}

    // Says what became of a subtree. For same the node may be unset, so callers must go through
    // the kind and take their old value, as resultNode does. For removed the caller has to close
    // the gap.
    struct Result {
        enum Kind { same, replaced, removed } kind = same;
        JsonValue node;
    };

    // Goes down through splits and stops at leaves and tab groups. A node without the setup panel,
    // or of an unknown type, comes back as same.
    Result apply(const JsonValue &node) const
    {
        if (!node.isObject())
            return {};
        const JsonObject &object = node.asObject();
        const JsonValue setup(QStringLiteral("replaySetup"));
        if (isNodeOfType(object, "panel") && hasMember(object, u"panelId", setup)) {
            // With a controls panel present, a renamed leaf would be a second one with the same
            // id, so the leaf is removed instead.
            if (hasControls_)
                return {Result::removed, {}};
            JsonObject leaf = object;
            leaf.insert(QStringLiteral("panelId"), QStringLiteral("replayControls"));
            return {Result::replaced, leaf};
        }
        if (isNodeOfType(object, "split"))
            return applyToSplit(node, object);
        if (isNodeOfType(object, "tabs") && arrayHolds(object.find(u"panelIds"), setup))
            return applyToTabs(object, setup);
        return {};
    }

private:
    static JsonValue resultNode(const Result &result, const JsonValue &old)
    {
        return result.kind == Result::same ? old : result.node;
    }

    Result applyToSplit(const JsonValue &node, const JsonObject &object) const
    {
        const JsonValue first = object.value(u"first");
        const JsonValue second = object.value(u"second");
        const Result a = apply(first);
        const Result b = apply(second);
        if (a.kind == Result::removed && b.kind == Result::removed)
            return {Result::removed, {}};
        // A split needs two sides, so the remaining side takes its place, in its changed form if
        // it was changed too. The split's id and ratio are dropped with it.
        if (a.kind == Result::removed)
            return {Result::replaced, resultNode(b, second)};
        if (b.kind == Result::removed)
            return {Result::replaced, resultNode(a, first)};
        if (a.kind == Result::same && b.kind == Result::same)
            return {Result::same, node};
        JsonObject split = object;
        split.insert(QStringLiteral("first"), resultNode(a, first));
        split.insert(QStringLiteral("second"), resultNode(b, second));
        return {Result::replaced, split};
    }

    Result applyToTabs(const JsonObject &object, const JsonValue &setup) const
    {
        JsonArray ids;
        // With controls present, [replaySetup, replayEvents] becomes [replayEvents] and then a
        // plain leaf; without them it becomes [replayControls, replayEvents] and stays a tab
        // group.
        for (const JsonValue &id : object.find(u"panelIds")->asArray()) {
            if (id != setup)
                ids.append(id);
            else if (!hasControls_)
                ids.append(QStringLiteral("replayControls"));
        }
        // Reached only when every tab was the setup panel and the controls exist elsewhere.
        if (ids.isEmpty())
            return {Result::removed, {}};
        if (ids.size() == 1)
            return {Result::replaced, panelNode(ids.at(0))};
        JsonObject tabs = object;
        const JsonValue active = object.value(u"activePanelId");
        // If setup was the active tab, its id is no longer in the list. The first tab is then made
        // active, so that the group never points at a panel it does not hold.
        if (std::find(ids.begin(), ids.end(), active) == ids.end())
            tabs.insert(QStringLiteral("activePanelId"), ids.at(0));
        tabs.insert(QStringLiteral("panelIds"), std::move(ids));
        return {Result::replaced, tabs};
    }

    bool hasControls_;
};

} // namespace

QuantReplayWorkspaceStore::QuantReplayWorkspaceStore(std::shared_ptr<WorkspaceStore> inner) : inner_(std::move(inner))
{
}

JsonValue QuantReplayWorkspaceStore::read(const QString &key) const
{
    JsonValue value = inner_->read(key);
    if (key != replayKey)
        return value;
    // The inner call runs first, so mergeSetup works on the tree that already has the trades
    // panel.
    return MigrationJson::applied(mergeSetup, MigrationJson::applied(migrateResults, value));
}

QCoro::Task<void> QuantReplayWorkspaceStore::write(QString key, JsonObject snapshot)
{
    return inner_->write(std::move(key), std::move(snapshot));
}

// The presence of a trades item marks the step as done, so running it again changes nothing.
// Without a timeline item there is no place to copy for the trades, and the document is left
// alone.
std::optional<JsonValue> QuantReplayWorkspaceStore::migrateResults(const JsonValue &value)
{
    const JsonObject *document = MigrationJson::migratableDocument(value);
    if (!document || MigrationJson::panelItem(*document, u"replayTrades"))
        return std::nullopt;
    const JsonObject *timeline = MigrationJson::panelItem(*document, u"replayTimeline");
    if (!timeline)
        return std::nullopt;

    JsonArray panels = MigrationJson::panelItems(*document);
    panels.append(tradesItem(*timeline));
    JsonObject migrated = *document;
    migrated.insert(QStringLiteral("tree"), withTrades(document->value(u"tree")));
    migrated.insert(QStringLiteral("panels"), std::move(panels));
    // Presets get both steps here, the same pair that mergeSetup gives them.
    if (auto presets = MigrationJson::migratePresets(*document, {migrateResults, mergeSetup}))
        migrated.insert(QStringLiteral("presets"), std::move(presets->items));
    return JsonValue(std::move(migrated));
}

// Replaces the setup panel by the controls panel. Whether the controls exist is read from the
// panel items, not the tree, so even hidden controls cause setup to be removed rather than
// renamed.
std::optional<JsonValue> QuantReplayWorkspaceStore::mergeSetup(const JsonValue &value)
{
    const JsonObject *document = MigrationJson::migratableDocument(value);
    if (!document)
        return std::nullopt;
    const bool hasControls = MigrationJson::panelItem(*document, u"replayControls") != nullptr;
    // Both steps are passed on because migrateResults returns early for a document that already
    // has its trades item, without looking at its presets. Old presets in such a document are
    // brought up to date here.
    const auto presets = MigrationJson::migratePresets(*document, {migrateResults, mergeSetup});
    const bool presetsChanged = presets && presets->changed;

    const JsonArray &items = MigrationJson::panelItems(*document);
    qsizetype setupIndex = -1;
    // Stops at the first setup item; that index alone is replaced or dropped below.
    for (qsizetype i = 0; i < items.size() && setupIndex < 0; ++i) {
        if (MigrationJson::isPanelItem(items.at(i), u"replaySetup"))
            setupIndex = i;
    }
    if (setupIndex < 0 && !presetsChanged)
        return std::nullopt;

    JsonObject migrated = *document;
    if (setupIndex >= 0) {
        const JsonValue tree = document->value(u"tree");
        const SetupRemoval::Result result = SetupRemoval(hasControls).apply(tree);
        // For same the old tree is written back, as the result may carry no node. If the whole
        // tree was the setup panel and controls exist, the result is removed and a default
        // JsonValue is stored as the tree.
        migrated.insert(QStringLiteral("tree"), result.kind == SetupRemoval::Result::same ? tree : result.node);
        JsonArray panels;
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (i != setupIndex) {
                panels.append(items.at(i));
            } else if (!hasControls) {
                // The new item takes setup's position in the list. Renaming also reaches ids
                // nested deeper, such as the panelId of a floating window, while the content type
                // is set outright because it need not equal the plain panel id.
                JsonObject controls = renamed(items.at(i)).asObject();
                controls.insert(QStringLiteral("instanceId"), QStringLiteral("replayControls"));
                controls.insert(QStringLiteral("contentTypeId"), QStringLiteral("quant.replayControls"));
                panels.append(std::move(controls));
            }
        }
        migrated.insert(QStringLiteral("panels"), std::move(panels));
    }
    // Done apart from the tree and items, so a document whose current layout has no setup panel
    // can still get its presets replaced.
    if (presetsChanged)
        migrated.insert(QStringLiteral("presets"), presets->items);
    return JsonValue(std::move(migrated));
}

} // namespace tavrin
