/*
 * Holds the editable state of a strategy draft: a node graph with its parameter registry, code
 * files, and two optional compositions. It starts from saved JSON or, when there is none or it
 * cannot be read, from a built-in example. Graph edits first take a checkpoint, which records the
 * present state for undo and raises the revision; changes to code, composition or environment
 * raise the revision without an undo step. Listeners are notified last, once the new state is
 * complete. Comparing the revision with the saved one tells whether there is something to write.
 */
#include "app/modules/home/workbench/strategy/draft/visual_strategy_document.h"

#include "app/modules/home/workbench/strategy/document/composition_type_error.h"
#include "app/modules/home/workbench/strategy/editing/composition_node_editing.h"
#include "app/modules/home/workbench/strategy/layout/composition_example.h"
#include "app/modules/home/workbench/strategy/project/strategy_code_project.h"
#include "app/utils/errors/exceptions.h"

#include <algorithm>
#include <cmath>

namespace tavrin {
namespace {

[[noreturn]] void failDraftField(QStringView key, QStringView expected)
{
    throw CompositionTypeError(QStringLiteral("\"%1\" must be %2").arg(key, expected));
}

// Returns a reference into the given object, which must therefore outlive the use of the list.
const JsonArray &draftList(const JsonObject &json, QStringView key)
{
    const JsonValue *value = json.find(key);
    if (!value || !value->isArray())
        failDraftField(key, u"a list");
    return value->asArray();
}

// The finite check has to come before the position is clamped: clamp() would quietly turn an
// infinite x into 1240 and the bad value would go unnoticed.
double finiteCoordinate(const JsonObject &json, QStringView key)
{
    const JsonValue *value = json.find(key);
    if (!value || !value->isNumber())
        failDraftField(key, u"a number");
    const double coordinate = value->asNumber().toDouble();
    if (!std::isfinite(coordinate))
        throw FormatException(QStringLiteral("node"));
    return coordinate;
}

// A stored parameter value of the same kind as the default: any number
// for a numeric default, else the same JSON type.
bool parameterKindMatches(const JsonValue &defaultValue, const JsonValue &value)
{
    if (defaultValue.isNumber())
        return value.isNumber();
    return defaultValue.type() == value.type();
}

// Reads one stored node, given those already read so that a repeated id can be refused. Wrong JSON
// types, an unknown kind and unusable values each throw their own exception type, and no problem
// is repaired here except missing parameters, which take the kind's defaults.
VisualStrategyNode readNode(const JsonValue &element, const QList<VisualStrategyNode> &read)
{
    if (!element.isObject())
        failDraftField(u"nodes", u"a list of objects");
    const JsonObject &json = element.asObject();
    const JsonValue kindName = json.value(u"kind");
    if (!kindName.isString())
        failDraftField(u"kind", u"a text");
    const std::optional<VisualNodeKind> kind = visualNodeKindFromName(kindName.asString());
    if (!kind)
        throw ArgumentError(QStringLiteral("No enum value with that name"), QStringLiteral("kind"));
    const JsonValue stored = json.value(u"parameters");
    if (!stored.isObject())
        failDraftField(u"parameters", u"an object");
    // Stored values are laid over the defaults. A parameter missing from an older draft thus gets
    // its default, and a stored key that the kind has no default for is kept.
    const JsonObject defaults = VisualStrategyNode::defaults(*kind);
    JsonObject parameters = defaults;
    for (const JsonMember &member : stored.asObject())
        parameters.insert(member.key, member.value);
    // Runs over the defaults, so only known keys are held to a kind. A null stored for a numeric
    // parameter fails here, because it has replaced the default.
    for (const JsonMember &member : defaults)
        if (!parameterKindMatches(member.value, parameters.value(member.key)))
            throw FormatException(QStringLiteral("parameter"));
    // The writer cannot write a number that no double holds.
    for (const JsonMember &member : parameters)
        if (!strategyNumbersAreFinite(member.value))
            throw FormatException(QStringLiteral("parameter"));
    const double x = finiteCoordinate(json, u"x");
    const double y = finiteCoordinate(json, u"y");
    const JsonValue id = json.value(u"id");
    if (!id.isString())
        failDraftField(u"id", u"a text");
    // Edges and the selection refer to nodes by id, and node() returns the first match, so a
    // second node with the same id could not be reached.
    for (const VisualStrategyNode &other : read)
        if (other.id == id.asString())
            throw FormatException(QStringLiteral("node"));
    return VisualStrategyNode{id.asString(), *kind, {x, y}, std::move(parameters)};
}

// Both ends of an edge must name a node that was read, so the nodes come first. A single bad edge
// rejects the whole list, while an empty list is fine. Order and repeated edges are kept as
// stored.
QList<VisualStrategyEdge> readEdges(const JsonArray &list, const QList<VisualStrategyNode> &nodes)
{
    const auto known = [&nodes](const JsonValue &id) {
        return id.isString() && std::any_of(nodes.begin(), nodes.end(), [&id](const VisualStrategyNode &node) {
                   return node.id == id.asString();
               });
    };
    QList<VisualStrategyEdge> edges;
    edges.reserve(list.size());
    for (const JsonValue &element : list) {
        const JsonObject json = element.toObject();
        const JsonValue from = json.value(u"from");
        const JsonValue to = json.value(u"to");
        if (!element.isObject() || !known(from) || !known(to))
            throw FormatException(QStringLiteral("edge"));
        edges.append({from.asString(), to.asString()});
    }
    return edges;
}

// The starting values that restore() writes stored entries over, so a draft without one of these
// keys still has a value for it.
JsonObject defaultConfiguration()
{
    return {{QStringLiteral("initialCapital"), JsonNumber::fromDouble(100000.0)},
            {QStringLiteral("fee"), JsonNumber::fromDouble(0.1)},
            {QStringLiteral("trials"), 100},
            {QStringLiteral("environment"), "模拟环境"},
            {QStringLiteral("frequency"), "每根 K 线"}};
}

// A raw string, so its line breaks and indentation are exactly what lands in strategy.py.
// Reindenting it with the surrounding C++ would change or break the Python code.
const char *const newPythonStrategy = R"PY(from tavrin_trader.hosted import Strategy


class UserStrategy(Strategy):
    def on_start(self, context):
        context.log("Strategy started")

    def on_bar(self, bar):
        # Read parameters from self.parameters.
        # Trading and indicators use the host's supported capabilities.
        pass

    def on_stop(self):
        self.context.log("Strategy stopped")
)PY";

} // namespace

const QString VisualStrategyDocument::defaultName = QStringLiteral("EMA 趋势 + RSI 过滤策略");

// The code files and configuration get their starting values before restore() runs, as it merges
// the stored configuration into the existing one. A failed restore sets a flag and falls through
// to the example graph; what restore() had already assigned, such as the name, stays. A saved
// value that is no object gives the example without the flag.
VisualStrategyDocument::VisualStrategyDocument(const JsonValue &saved, QObject *parent)
    : QObject(parent), codeFiles_(StrategyCodeProject::sampleWorkspace()), configuration_(defaultConfiguration())
{
    if (saved.isObject()) {
        try {
            restore(saved.asObject());
            // Taken after the restore, so a freshly loaded document starts with equal revisions
            // and nothing to save.
            savedRevision_ = revision_;
            return;
        } catch (const std::exception &) {
            restoreFailed_ = true;
        }
    }
    // The order matters: the registry is derived from the nodes that the example puts in place.
    loadExample();
    initializeParameters();
}

VisualStrategyDocument::~VisualStrategyDocument()
{
    dispose();
}

// The subscription is cancelled before its composition is destroyed, and its callback captures
// this document, so it must not outlive either.
void VisualStrategyDocument::dispose()
{
    backtestSubscription_.cancel();
    pythonBacktest_.reset();
    composition_.reset();
}

// The code struct only refers to the two members, which is enough because it is used up within
// this call.
JsonObject VisualStrategyDocument::toJson() const
{
    return graphSnapshot().toJson(VisualGraphSnapshot::Code{codeFiles_, activeCodePath_});
}

QString VisualStrategyDocument::formattedJson() const
{
    return QString::fromUtf8(Json::pretty(toJson()));
}

// Copying the lists is cheap since they share their data until changed. The compositions are live
// objects owned by the document, so they are converted to JSON here; a pointer to them would show
// later edits in an old undo step.
VisualGraphSnapshot VisualStrategyDocument::graphSnapshot() const
{
    return {.name = name_,
            .selectedId = selectedId_,
            .nodes = nodes_,
            .edges = edges_,
            .configuration = configuration_,
            .registry = registry_,
            .authoringMode = authoringMode_,
            .pythonEnvironment = pythonEnvironment_,
            .composition = composition_ ? std::optional(composition_->toJson()) : std::nullopt,
            .pythonBacktest = pythonBacktest_ ? std::optional(pythonBacktest_->toJson()) : std::nullopt};
}

QList<QByteArray> VisualStrategyDocument::texts(const QList<VisualGraphSnapshot> &history)
{
    QList<QByteArray> texts;
    texts.reserve(history.size());
    for (const VisualGraphSnapshot &snapshot : history)
        texts.append(snapshot.text());
    return texts;
}

// Call this before changing anything: it records the state as it is now. When the history is full,
// the oldest step is dropped. The redo steps go as well, since they continue from a state that the
// new edit leaves behind. The revision is raised here, so the caller only has to notify.
void VisualStrategyDocument::checkpoint()
{
    undo_.append(graphSnapshot());
    while (undo_.size() > maxHistory)
        undo_.removeFirst();
    redo_.clear();
    ++revision_;
}

// Works in numbered steps whose order matters. Nodes and edges are read into locals, so a bad
// graph leaves the current one in place, but the name, mode and configuration are assigned as they
// are read and keep their new values if a later step throws. With restoreCode false, the
// compositions, authoring mode, environment and code files are left untouched. It neither raises
// the revision nor notifies.
void VisualStrategyDocument::restore(const JsonObject &json, bool restoreCode)
{
    // 1. The schema.
    const JsonValue schema = json.value(u"schemaVersion");
    // Compared as a double, so both 1 and 1.0 are accepted.
    if (!schema.isNumber() || schema.asNumber().toDouble() != 1.0)
        throw FormatException(QStringLiteral("schema"));
    // 2. The compositions, which a failure further on keeps.
    if (restoreCode) {
        // Anything but an object leaves the present composition as it is. The backtest goes
        // through its setter because that also subscribes to its changes.
        const JsonValue backtest = json.value(u"pythonBacktest");
        if (backtest.isObject())
            setPythonBacktest(std::make_unique<StrategyComposition>(StrategyComposition::restore(backtest.asObject())));
        const JsonValue composition = json.value(u"composition");
        if (composition.isObject())
            setComposition(std::make_unique<StrategyComposition>(StrategyComposition::restore(composition.asObject())));
    }
    // 3. and 4. The graph, read aside.
    QList<VisualStrategyNode> nodes;
    const JsonArray &storedNodes = draftList(json, u"nodes");
    nodes.reserve(storedNodes.size());
    for (const JsonValue &element : storedNodes) {
        // The nodes read so far are passed along for the duplicate id check, so each node has to
        // be appended before the next one is read.
        VisualStrategyNode node = readNode(element, nodes);
        node.position = clamp(node.position);
        nodes.append(std::move(node));
    }
    const JsonValue storedEdges = json.value(u"edges");
    if (!storedEdges.isArray())
        failDraftField(u"edges", u"a list");
    QList<VisualStrategyEdge> edges = readEdges(storedEdges.asArray(), nodes);
    // 5. The name.
    const JsonValue name = json.value(u"name");
    if (!name.isString())
        failDraftField(u"name", u"a text");
    name_ = name.asString();
    // 6. Mode, binding and code files.
    if (restoreCode) {
        // The mode is settled before the environment, because validatePythonBinding() accepts a
        // binding only for a Python draft. A draft with no mode counts as visual.
        const JsonValue mode = json.value(u"authoringMode");
        if (mode.isNull())
            authoringMode_ = QStringLiteral("visual");
        else if (mode == JsonValue("visual") || mode == JsonValue("python"))
            authoringMode_ = mode.asString();
        else
            throw FormatException(QStringLiteral("Unsupported authoring mode"));
        const JsonValue binding = json.value(u"pythonEnvironment");
        if (!binding.isNull()) {
            if (!binding.isObject())
                failDraftField(u"pythonEnvironment", u"an object");
            // Tested ahead of the validation so that a member of the wrong type is reported as a
            // type error, not as an invalid binding.
            for (const JsonMember &member : binding.asObject())
                if (!member.value.isString())
                    failDraftField(u"pythonEnvironment", u"an object of texts");
            validatePythonBinding(binding.asObject());
            pythonEnvironment_ = binding.asObject();
        }
        codeFiles_ = StrategyCodeProject::restore(json.value(u"codeFiles"));
        const JsonValue active = json.value(u"activeCodePath");
        // A stored path that names none of the restored files falls back to strategy.py, which is
        // why the code files are restored first.
        activeCodePath_ = active.isString() && codeFiles_.contains(active.asString()) ? active.asString()
                                                                                      : QStringLiteral("strategy.py");
    }
    // 7. The configuration, entry by entry.
    const JsonValue configuration = json.value(u"configuration");
    // Merges instead of replacing: stored keys win, and keys the draft lacks keep their present
    // value. Something that is not an object is ignored.
    if (configuration.isObject())
        for (const JsonMember &member : configuration.asObject())
            configuration_.insert(member.key, member.value);
    // 8. The selection.
    const JsonValue selected = json.value(u"selectedId");
    if (!selected.isNull() && !selected.isString())
        failDraftField(u"selectedId", u"a text or null");
    selectedId_ = selected.toString();
    // 9. The graph.
    nodes_ = std::move(nodes);
    edges_ = std::move(edges);
    // 10. The registry.
    const JsonValue registry = json.value(u"parameterRegistry");
    // A stored list is read in full before it replaces the registry. Without one, the registry is
    // derived from the nodes, which is why the graph must already be assigned.
    if (registry.isArray()) {
        QList<StrategyParameter> parameters;
        parameters.reserve(registry.asArray().size());
        for (const JsonValue &element : registry.asArray()) {
            if (!element.isObject())
                failDraftField(u"parameterRegistry", u"a list of objects");
            parameters.append(StrategyParameter::fromJson(element.asObject()));
        }
        registry_ = std::move(parameters);
    } else {
        initializeParameters();
    }
    // 11.
    pendingSource_.reset();
}

// Keeps a node within x 10 to 1240 and y 10 to 650. A position of (2000, 5) becomes (1240, 10).
VisualPoint VisualStrategyDocument::clamp(VisualPoint position)
{
    return {std::clamp(position.x, 10.0, 1240.0), std::clamp(position.y, 10.0, 650.0)};
}

// Replaces nodes and edges only; name, configuration and selection stay. Bars feed both ema and
// rsi, which join at the condition, and from there one chain runs through risk and signal to the
// order. Columns are 175 apart.
void VisualStrategyDocument::loadExample()
{
    struct Place {
        const char16_t *id;
        VisualNodeKind kind;
        double x;
        double y;
    };
    static constexpr Place places[] = {
        {u"bars", VisualNodeKind::bars, 35, 230},          {u"ema", VisualNodeKind::ema, 210, 145},
        {u"rsi", VisualNodeKind::rsi, 210, 305},           {u"condition", VisualNodeKind::condition, 385, 230},
        {u"risk", VisualNodeKind::risk, 560, 230},         {u"signal", VisualNodeKind::signal, 735, 230},
        {u"order", VisualNodeKind::order, 910, 230},
    };
    nodes_.clear();
    for (const Place &place : places)
        nodes_.append({QString::fromUtf16(place.id), place.kind, {place.x, place.y},
                       VisualStrategyNode::defaults(place.kind)});
    // The ids must match those in the places table, as nothing checks these edges.
    static constexpr const char16_t *wires[][2] = {{u"bars", u"ema"},      {u"bars", u"rsi"},
                                                   {u"ema", u"condition"}, {u"rsi", u"condition"},
                                                   {u"condition", u"risk"}, {u"risk", u"signal"},
                                                   {u"signal", u"order"}};
    edges_.clear();
    for (const auto &wire : wires)
        edges_.append({QString::fromUtf16(wire[0]), QString::fromUtf16(wire[1])});
}

// Derives the seven run parameters from the graph, taking each value from the first node of the
// right kind or from a fallback when that node or its parameter is missing. A value that must be a
// number but is not throws before the registry is assigned, so the old registry then remains.
void VisualStrategyDocument::initializeParameters()
{
    // Further nodes of the same kind have no influence. The pointer leads into nodes_, which this
    // method does not change.
    const auto first = [this](VisualNodeKind kind) -> const VisualStrategyNode * {
        for (const VisualStrategyNode &node : nodes_)
            if (node.kind == kind)
                return &node;
        return nullptr;
    };
    // The stored value, which must be a number, or the fallback.
    const auto number = [](const VisualStrategyNode *node, QStringView key, JsonValue fallback) {
        if (!node || !node->parameters.contains(key))
            return fallback;
        JsonValue value = node->parameters.value(key);
        if (!value.isNumber())
            failDraftField(key, u"a number");
        return value;
    };
    // Unlike number(), this passes the stored value on without a type check; it serves the signal
    // period and the timeframe.
    const auto asIs = [](const VisualStrategyNode *node, QStringView key, JsonValue fallback) {
        return node && node->parameters.contains(key) ? node->parameters.value(key) : fallback;
    };
    // Nodes hold percentages, the registry holds fractions: a stop loss of 1.5 becomes 0.015, an
    // allocation of 10 becomes 0.1.
    const auto percent = [](const JsonValue &value) {
        return JsonValue(JsonNumber::fromDouble(value.asNumber().toDouble() / 100));
    };
    // Used for upper bounds, so that a large period already in the graph does not exceed its own
    // maximum. A fast period of 20 gives the usual 50, one of 80 raises the bound to 80.
    const auto atLeast = [](qint64 floor, const JsonValue &value) {
        return value.asNumber().toDouble() > double(floor) ? value : JsonValue(floor);
    };
    const auto d = [](double value) { return JsonNumber::fromDouble(value); };
    // The one key serves as id, name and binding, so changing it also changes which strategy input
    // receives the value.
    const auto make = [](const char *id, const char *displayName, StrategyParameterType type, JsonValue value,
                         std::optional<JsonNumber> minimum, std::optional<JsonNumber> maximum,
                         std::optional<JsonNumber> step, bool optimizable, const char *description,
                         QStringList options = {}) {
        const QString key = QString::fromUtf8(id);
        return StrategyParameter(key, key, QString::fromUtf8(displayName), type, std::move(value), std::move(minimum),
                                 std::move(maximum), std::move(step), optimizable, QString::fromUtf8(description),
                                 std::move(options), key);
    };
    const VisualStrategyNode *ema = first(VisualNodeKind::ema);
    const VisualStrategyNode *macd = first(VisualNodeKind::macd);
    const VisualStrategyNode *risk = first(VisualNodeKind::risk);
    const VisualStrategyNode *bars = first(VisualNodeKind::bars);
    const JsonValue fast = number(ema, u"period", 20);
    const JsonValue slow = number(ema, u"slowPeriod", 60);
    const JsonValue stopLoss = number(risk, u"stopLoss", d(1.5));
    const JsonValue takeProfit = number(risk, u"takeProfit", d(3.0));
    const JsonValue allocation = number(risk, u"allocation", d(10.0));
    const auto integerBound = [](qint64 value) { return JsonNumber::fromInteger(value); };
    const auto boundOf = [](const JsonValue &value) { return value.asNumber(); };
    // Assigns the whole list at once, so earlier changes to defaults or bounds are lost when the
    // registry is derived again.
    registry_ = {
        make("fast_period", "Fast Period", StrategyParameterType::integer, fast, integerBound(5),
             boundOf(atLeast(50, fast)), integerBound(1), true, "快线周期（短期 MA）"),
        make("slow_period", "Slow Period", StrategyParameterType::integer, slow, integerBound(10),
             boundOf(atLeast(250, slow)), integerBound(1), true, "慢线周期（长期 MA）"),
        make("signal_period", "Signal Period", StrategyParameterType::integer, asIs(macd, u"signalPeriod", 9),
             integerBound(3), integerBound(50), integerBound(1), true, "信号周期（MACD / EMA）"),
        make("stop_loss", "Stop Loss", StrategyParameterType::percentage, percent(stopLoss), d(0.01), d(0.2),
             d(0.01), true, "止损比例（如 0.05 = 5%）"),
        make("take_profit", "Take Profit", StrategyParameterType::percentage, percent(takeProfit), d(0.01), d(0.5),
             d(0.01), true, "止盈比例（如 0.15 = 15%）"),
        make("position_size", "Position Size", StrategyParameterType::decimal, percent(allocation), d(0.01), d(1.0),
             d(0.01), false, "仓位比例（账户资金占比）"),
        make("timeframe", "Timeframe", StrategyParameterType::enumeration, asIs(bars, u"timeframe", "15m"),
             std::nullopt, std::nullopt, std::nullopt, false, "运行周期（K 线周期）",
             {QStringLiteral("1m"), QStringLiteral("5m"), QStringLiteral("15m"), QStringLiteral("30m"),
              QStringLiteral("1h"), QStringLiteral("4h"), QStringLiteral("1d")}),
    };
}

// Throws unless the draft is in Python mode and the binding has exactly the three named keys, each
// with a text that is not empty. As the size must be 3, an additional key is refused as well.
void VisualStrategyDocument::validatePythonBinding(const JsonObject &binding) const
{
    const auto filled = [&binding](QStringView key) {
        const JsonValue value = binding.value(key);
        return value.isString() && !value.asString().isEmpty();
    };
    if (!isPython() || binding.size() != 3 || !filled(u"binding_id") || !filled(u"sdk_commit")
        || !filled(u"python_version"))
        throw FormatException(QStringLiteral("Python 环境绑定无效"));
}

// Destroys the previous composition, so pointers from graphForExecution() end here. It does not
// raise the revision or notify, which suits its use while restoring.
void VisualStrategyDocument::setComposition(std::unique_ptr<StrategyComposition> composition)
{
    composition_ = std::move(composition);
}

// The old subscription ends before the composition it watches is destroyed. Passing null leaves
// the document without a backtest or a subscription.
void VisualStrategyDocument::setPythonBacktest(std::unique_ptr<StrategyComposition> composition)
{
    backtestSubscription_.cancel();
    pythonBacktest_ = std::move(composition);
    if (pythonBacktest_)
        backtestSubscription_ = pythonBacktest_->subscribe([this] { pythonSettingsChanged(); });
}

// Runs when the backtest composition reports a change, making it a change of the document too. No
// undo step is recorded here.
void VisualStrategyDocument::pythonSettingsChanged()
{
    ++revision_;
    notify();
}

// Creates the composition on first use. The bars node is added before the subscription exists, so
// merely asking for the backtest does not count as an edit. The reference holds until the
// composition is replaced or the document is disposed.
StrategyComposition &VisualStrategyDocument::pythonBacktest()
{
    if (!pythonBacktest_) {
        auto composition = std::make_unique<StrategyComposition>();
        CompositionNodeEditing::add(*composition, QStringLiteral("bars"));
        setPythonBacktest(std::move(composition));
    }
    return *pythonBacktest_;
}

// Null has two causes: a Python draft, even if it still has a composition, or a visual one without
// any. The document keeps ownership.
StrategyComposition *VisualStrategyDocument::graphForExecution() const
{
    return isPython() ? nullptr : composition_.get();
}

// Decoded from the code file at each call, so it follows edits to that file without a cached copy
// to keep in step.
PythonStrategyProject VisualStrategyDocument::pythonProject() const
{
    return PythonStrategyProject::decode(codeFiles_.value(PythonStrategyProject::fileName).toString());
}

void VisualStrategyDocument::add(VisualNodeKind kind)
{
    appendNode(kind);
    notify();
}

// The checkpoint comes first so that undo returns to the graph and selection without the new node.
// It does not notify; the caller does so once it has finished with the node. The returned
// reference is good only until nodes_ changes again.
VisualStrategyNode &VisualStrategyDocument::appendNode(VisualNodeKind kind)
{
    checkpoint();
    const QString prefix = visualNodeKindName(kind) + u'-';
    // The count is only a first guess, because a number may already be in use. With three nodes it
    // tries 4, then 5 and so on until the id is free.
    qsizetype n = nodes_.size() + 1;
    while (node(prefix + QString::number(n)))
        ++n;
    const qsizetype count = nodes_.size();
    // New nodes go side by side in five columns at one height, then start over. With seven nodes
    // present, 7 % 5 is 2 and x is 200 + 2 * 160 = 520.
    VisualStrategyNode added{prefix + QString::number(n), kind, {200.0 + double(count % 5) * 160, 460},
                             VisualStrategyNode::defaults(kind)};
    // The id is copied before the node is moved into the list.
    selectedId_ = added.id;
    nodes_.append(std::move(added));
    return nodes_.last();
}

// The pointer leads into nodes_ and must not be kept across a change to the list. That includes
// the first edit after a checkpoint, when the shared list is copied.
const VisualStrategyNode *VisualStrategyDocument::node(QStringView id) const
{
    for (const VisualStrategyNode &candidate : nodes_)
        if (candidate.id == id)
            return &candidate;
    return nullptr;
}

// A name that is blank or unchanged after trimming is ignored without a notification. A
// metadata-only rename neither adds an undo step nor raises the revision; a normal one does both.
void VisualStrategyDocument::rename(const QString &name, bool metadataOnly)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || trimmed == name_)
        return;
    if (metadataOnly) {
        // Undo and redo keep the new name: it is written into every
        // snapshot instead of being recorded.
        for (QList<VisualGraphSnapshot> *history : {&undo_, &redo_})
            for (VisualGraphSnapshot &snapshot : *history)
                snapshot.name = trimmed;
    } else {
        // Must run while name_ still holds the old name, which is what undo brings back.
        checkpoint();
    }
    name_ = trimmed;
    notify();
}

// Takes the revision that was written, which may be older than the current one. If revision 7 was
// saved while an edit made it 8, the document still differs from its saved state. A successful
// save also ends the failed-restore state.
void VisualStrategyDocument::markSaved(qint64 revision)
{
    savedRevision_ = revision;
    restoreFailed_ = false;
    notify();
}

// Only changes files that already exist; an unknown path or identical text does nothing. No undo
// step is recorded, since snapshots do not contain code.
void VisualStrategyDocument::updateCodeFile(const QString &path, const QString &text)
{
    const JsonValue *current = codeFiles_.find(path);
    if (!current || current->asString() == text)
        return;
    // The total counts the new text in place of the old one. With files of 300 and 500 characters,
    // replacing the first by 400 gives 900. Both limits are tested before the insert, so a refused
    // text leaves the file as it was.
    qsizetype total = text.size();
    for (const JsonMember &file : codeFiles_)
        if (file.key != path)
            total += file.value.asString().size();
    if (text.size() > StrategyCodeProject::maxFileLength || total > StrategyCodeProject::maxTotalLength)
        throw FormatException(QStringLiteral("源文件过大"));
    codeFiles_.insert(path, text);
    ++revision_;
    notify();
}

// Replaces all code files with the template and an empty project description, so the early return
// is what keeps a Python draft's code from being overwritten. The graph and its composition stay,
// though graphForExecution() no longer offers them.
void VisualStrategyDocument::createPythonProject()
{
    if (isPython())
        return;
    authoringMode_ = QStringLiteral("python");
    codeFiles_ = JsonObject{{QStringLiteral("strategy.py"), newPythonStrategy},
                            {PythonStrategyProject::fileName, PythonStrategyProject::empty().encode()}};
    activeCodePath_ = QStringLiteral("strategy.py");
    ++revision_;
    notify();
}

// An existing composition is kept, whatever the argument. The new one is filled before it is
// assigned, so a failure while loading the example leaves the document without a composition.
void VisualStrategyDocument::createComposition(bool example)
{
    if (composition_)
        return;
    auto composition = std::make_unique<StrategyComposition>();
    if (example)
        CompositionExample::loadExample(*composition);
    composition_ = std::move(composition);
    ++revision_;
    notify();
}

// Validation comes first, so a refused binding throws with the previous one still in place and the
// revision unchanged.
void VisualStrategyDocument::bindPythonEnvironment(const JsonObject &binding)
{
    validatePythonBinding(binding);
    pythonEnvironment_ = binding;
    ++revision_;
    notify();
}

} // namespace tavrin
