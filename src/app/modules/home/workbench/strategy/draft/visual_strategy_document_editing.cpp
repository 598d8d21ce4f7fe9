// The graph and code-file operations of the draft, beside its state and
// stored form in visual_strategy_document.cpp.
#include "app/modules/home/workbench/strategy/draft/visual_strategy_document.h"

#include "app/modules/home/workbench/strategy/project/strategy_code_project.h"
#include "app/utils/errors/exceptions.h"

#include <algorithm>
#include <limits>

namespace tavrin {
namespace {

// Holds the graph and code-file edits of the draft. A graph edit first tests whether it applies,
// then calls checkpoint() while the old state is still in place, changes nodes_ or edges_ and ends
// with notify(); undo() and redo() walk those snapshots through step(). Drawing an edge takes two
// calls that share pendingSource_: beginConnection() sets it and connect() consumes it. Code-file
// edits bypass the history and raise revision_ directly, after their checks have had the chance to
// throw. The views (bounds, issues, expression) are computed from nodes_ and edges_ on each call,
// so they hold no state to keep in step.
const QString cannotConnect = QStringLiteral("这两个节点不能连接");

// The stages run bars, indicator, condition, risk, signal, order, and an edge leads one stage
// forward. The one shortcut is condition to signal, which leaves risk out. Because no pair leads
// backwards, edges accepted here cannot form a cycle.
bool pipelineAllows(VisualNodeKind source, VisualNodeKind target)
{
    // Tested ahead of the switch because the indicator stage covers several kinds, which would
    // otherwise fall into the default and be refused.
    if (isVisualIndicatorKind(target))
        return source == VisualNodeKind::bars;
    switch (target) {
    case VisualNodeKind::condition:
        return isVisualIndicatorKind(source);
    case VisualNodeKind::risk:
        return source == VisualNodeKind::condition;
    case VisualNodeKind::signal:
        return source == VisualNodeKind::risk || source == VisualNodeKind::condition;
    case VisualNodeKind::order:
        return source == VisualNodeKind::signal;
    default:
        return false;
    }
}

} // namespace

void VisualStrategyDocument::select(const QString &id)
{
    // The id is stored unchecked; an id with no node simply makes selected() return null.
    // Selecting takes no checkpoint, so it is not an undo step of its own.
    selectedId_ = id;
    notify();
}

const VisualStrategyNode *VisualStrategyDocument::selected() const
{
    return node(selectedId_);
}

// Call once when a drag starts. move() takes no checkpoint itself, so all the moves that follow
// are undone together as one step.
void VisualStrategyDocument::beginMove(const QString &id)
{
    select(id);
    checkpoint();
}

void VisualStrategyDocument::move(const QString &id, VisualPoint offset)
{
    for (VisualStrategyNode &candidate : nodes_) {
        if (candidate.id == id) {
            // The offset is added to the current position, so callers pass the distance since the
            // previous call, not since the start of the drag. Two calls with (5, 0) take a node
            // from x 100 to 110, subject to clamp(). An unknown id changes nothing and sends no
            // signal.
            candidate.position = clamp({candidate.position.x + offset.x, candidate.position.y + offset.y});
            notify();
            return;
        }
    }
}

void VisualStrategyDocument::beginConnection(const QString &id)
{
    // Starting from the same node twice cancels the connection; starting from another node
    // replaces the source.
    if (pendingSource_ == id)
        pendingSource_.reset();
    else
        pendingSource_ = id;
    notify();
}

// The refusals are ordered from general to specific and all return before checkpoint(), so a
// refused attempt adds no undo step. It also leaves pendingSource_ set, which lets the user try
// another target without picking the source again.
std::optional<QString> VisualStrategyDocument::connect(const QString &targetId)
{
    if (!pendingSource_)
        return QStringLiteral("请先点击来源节点的输出端口");
    const QString sourceId = *pendingSource_;
    const VisualStrategyNode *source = node(sourceId);
    const VisualStrategyNode *target = node(targetId);
    // Both pointers come from node(), so comparing addresses is enough to detect a node being
    // connected to itself.
    if (!source || !target || source->kind == VisualNodeKind::order || target->kind == VisualNodeKind::bars
        || source == target)
        return cannotConnect;
    const auto exists = std::any_of(edges_.begin(), edges_.end(), [&](const VisualStrategyEdge &edge) {
        return edge.from == sourceId && edge.to == targetId;
    });
    if (exists)
        return QStringLiteral("连线已存在");
    if (!pipelineAllows(source->kind, target->kind))
        return QStringLiteral("节点类型不匹配，请按数据、指标、条件、风控、信号、订单的顺序连接");
    const bool occupied = std::any_of(edges_.begin(), edges_.end(),
                                      [&](const VisualStrategyEdge &edge) { return edge.to == targetId; });
    // A condition may combine several inputs, which expression() joins; other targets take a
    // single one. Outgoing edges are not limited, so one bars node can feed many indicators.
    if (target->kind != VisualNodeKind::condition && occupied)
        return QStringLiteral("输入端口已有连线，请先移除");
    checkpoint();
    edges_.append({sourceId, targetId});
    pendingSource_.reset();
    notify();
    return std::nullopt;
}

void VisualStrategyDocument::cancelConnection()
{
    pendingSource_.reset();
    notify();
}

void VisualStrategyDocument::removeEdge(qsizetype index)
{
    checkpoint();
    if (index >= 0 && index < edges_.size())
        edges_.removeAt(index);
    notify();
}

void VisualStrategyDocument::deleteSelected()
{
    if (!selected())
        return;
    checkpoint();
    const QString id = selectedId_;
    nodes_.removeIf([&id](const VisualStrategyNode &candidate) { return candidate.id == id; });
    edges_.removeIf([&id](const VisualStrategyEdge &edge) { return edge.from == id || edge.to == id; });
    // The selection moves to the first remaining node, or to an empty id when the graph is now
    // empty. The pending source is dropped as well, since it might name the deleted node.
    selectedId_ = nodes_.isEmpty() ? QString() : nodes_.first().id;
    pendingSource_.reset();
    notify();
}

void VisualStrategyDocument::duplicate()
{
    const VisualStrategyNode *original = selected();
    if (!original)
        return;
    // A copy by value, because appendNode() grows nodes_ and may reallocate it, which would leave
    // the original pointer dangling.
    const VisualStrategyNode copied = *original;
    VisualStrategyNode &added = appendNode(copied.kind);
    added.parameters = copied.parameters;
    // Shifted so that the copy does not cover its original: (100, 200) gives (130, 235) before
    // clamping.
    added.position = clamp({copied.position.x + 30, copied.position.y + 35});
    notify();
}

void VisualStrategyDocument::undo()
{
    step(true);
}

void VisualStrategyDocument::redo()
{
    step(false);
}

void VisualStrategyDocument::step(bool back)
{
    QList<VisualGraphSnapshot> &from = back ? undo_ : redo_;
    QList<VisualGraphSnapshot> &to = back ? redo_ : undo_;
    if (from.isEmpty())
        return;
    // The present state must be captured before restore() overwrites it, or the opposite step
    // would have nothing to return to. Each step moves one entry across: with 3 undo and 1 redo
    // snapshots, an undo leaves 2 and 2.
    to.append(graphSnapshot());
    // Through its text, so that a step restores exactly what the draft's
    // stored form of that moment reads back as.
    const VisualGraphSnapshot snapshot = from.takeLast();
    // The false keeps the code files out of the restore, as the snapshots do not contain them.
    restore(Json::parse(QByteArrayView(snapshot.text())).asObject(), false);
    // An undo also counts the revision up rather than returning to an earlier number.
    ++revision_;
    notify();
}

void VisualStrategyDocument::autoLayout()
{
    if (nodes_.isEmpty())
        return;
    checkpoint();
    // The next free row of each column. The kinds that are neither bars nor indicators get their
    // column from their enum value minus 4, so reordering or inserting enum values shifts the
    // layout and can push the index outside these six entries.
    int rows[6] = {};
    for (VisualStrategyNode &candidate : nodes_) {
        const int column = candidate.kind == VisualNodeKind::bars ? 0
                           : isVisualIndicatorKind(candidate.kind) ? 1
                                                                   : int(candidate.kind) - 4;
        const int row = rows[column]++;
        // The second node in column 1 lands at x = 35 + 175 = 210 and y = 145 + 145 = 290, before
        // clamping.
        candidate.position = clamp({35.0 + column * 175.0, 145.0 + row * 145.0});
    }
    notify();
}

void VisualStrategyDocument::updateParameter(const QString &key, const JsonValue &value)
{
    const auto found = std::find_if(nodes_.begin(), nodes_.end(),
                                    [this](const VisualStrategyNode &candidate) { return candidate.id == selectedId_; });
    if (found == nodes_.end())
        return;
    const JsonValue *current = found->parameters.find(key);
    // Setting an equal value is no edit: no undo step and no signal. A key the node does not have
    // yet counts as a change.
    if (current && visualParameterValuesEqual(*current, value))
        return;
    // Kept as an index because the iterator may not survive the checkpoint: if a snapshot shares
    // the list's buffer, the next write detaches nodes_ and the iterator would point into the
    // other copy.
    const qsizetype index = found - nodes_.begin();
    checkpoint();
    nodes_[index].parameters.insert(key, value);
    syncRegistryFromNode(nodes_[index], key, value);
    notify();
}

// Carries a node edit over to the run parameter with the matching binding, so both show the same
// setting. Sends no signal; updateParameter() does that once for both changes.
void VisualStrategyDocument::syncRegistryFromNode(const VisualStrategyNode &changed, const QString &key,
                                                  const JsonValue &value)
{
    struct Binding {
        VisualNodeKind kind;
        const char16_t *key;
        const char16_t *binding;
    };
    // Pairs of node kind and key, with the registry binding each one feeds. Anything not listed,
    // such as the periods of an SMA node, stays on the node alone.
    static constexpr Binding bindings[] = {
        {VisualNodeKind::ema, u"period", u"fast_period"},
        {VisualNodeKind::ema, u"slowPeriod", u"slow_period"},
        {VisualNodeKind::macd, u"signalPeriod", u"signal_period"},
        {VisualNodeKind::risk, u"stopLoss", u"stop_loss"},
        {VisualNodeKind::risk, u"takeProfit", u"take_profit"},
        {VisualNodeKind::risk, u"allocation", u"position_size"},
        {VisualNodeKind::bars, u"timeframe", u"timeframe"},
    };
    const auto binding = std::find_if(std::begin(bindings), std::end(bindings), [&](const Binding &candidate) {
        return candidate.kind == changed.kind && key == QStringView(candidate.key);
    });
    if (binding == std::end(bindings))
        return;
    for (StrategyParameter &parameter : registry_) {
        if (parameter.binding() == QString::fromUtf16(binding->binding)) {
            JsonValue stored = value;
            // Risk nodes hold percentages while the registry holds fractions: a stopLoss of 5 is
            // stored as 0.05. A value that is not a number is passed on unchanged.
            if (changed.kind == VisualNodeKind::risk && value.isNumber())
                stored = JsonNumber::fromDouble(value.asNumber().toDouble() / 100);
            StrategyParameter::Changes changes;
            changes.defaultValue = stored;
            parameter = parameter.copyWith(changes);
            // Just the first parameter with this binding is updated.
            return;
        }
    }
}

QRectF VisualStrategyDocument::bounds() const
{
    // Without this return the infinite start values below would end up in the rectangle.
    if (nodes_.isEmpty())
        return QRectF(0, 0, 800, 400);
    double left = std::numeric_limits<double>::infinity();
    double top = left;
    double right = -left;
    double bottom = -left;
    for (const VisualStrategyNode &candidate : nodes_) {
        left = std::min(left, candidate.position.x);
        top = std::min(top, candidate.position.y);
        // Counts each node as a box of 150 by 100. One node at (35, 145) gives, with the margins,
        // a rectangle from (5, 95) to (215, 295).
        right = std::max(right, candidate.position.x + 150);
        bottom = std::max(bottom, candidate.position.y + 100);
    }
    return QRectF(QPointF(left - 30, top - 50), QPointF(right + 30, bottom + 50));
}

// Collects every problem instead of stopping at the first; an empty graph reports both the missing
// nodes and the missing order node. Connections are judged node by node, so it does not test
// whether a full path from bars to order exists.
QStringList VisualStrategyDocument::issues() const
{
    QStringList issues;
    if (nodes_.isEmpty())
        issues.append(QStringLiteral("请添加策略节点"));
    for (const VisualStrategyNode &candidate : nodes_) {
        const QString title = visualNodeKindTitle(candidate.kind);
        const bool fed = std::any_of(edges_.begin(), edges_.end(),
                                     [&](const VisualStrategyEdge &edge) { return edge.to == candidate.id; });
        const bool feeds = std::any_of(edges_.begin(), edges_.end(),
                                       [&](const VisualStrategyEdge &edge) { return edge.from == candidate.id; });
        if (candidate.kind != VisualNodeKind::bars && !fed)
            issues.append(title + QStringLiteral("：输入未连接"));
        if (candidate.kind != VisualNodeKind::order && !feeds)
            issues.append(title + QStringLiteral("：输出未连接"));
        // When number() yields nothing, the checks that depend on it are skipped, not reported.
        const std::optional<double> period = candidate.number(u"period");
        if (isVisualIndicatorKind(candidate.kind) && period && *period <= 0)
            issues.append(title + QStringLiteral("：周期必须大于零"));
        const std::optional<double> slow = candidate.number(u"slowPeriod");
        if ((candidate.kind == VisualNodeKind::ema || candidate.kind == VisualNodeKind::sma) && period && slow
            && *period >= *slow)
            issues.append(title + QStringLiteral("：短周期必须小于长周期"));
        const std::optional<double> threshold = candidate.number(u"threshold");
        if (candidate.kind == VisualNodeKind::rsi && threshold && (*threshold < 0 || *threshold > 100))
            issues.append(QStringLiteral("RSI：阈值必须在 0 到 100 之间"));
    }
    if (std::none_of(nodes_.begin(), nodes_.end(),
                     [](const VisualStrategyNode &candidate) { return candidate.kind == VisualNodeKind::order; }))
        issues.append(QStringLiteral("缺少订单执行节点"));
    return issues;
}

// A selected condition wins, otherwise the first one in nodes_ order, so the displayed expression
// can change with the selection. The pointer refers into nodes_ and must not be kept across an
// edit.
const VisualStrategyNode *VisualStrategyDocument::expressionCondition() const
{
    const VisualStrategyNode *chosen = selected();
    if (chosen && chosen->kind == VisualNodeKind::condition)
        return chosen;
    for (const VisualStrategyNode &candidate : nodes_)
        if (candidate.kind == VisualNodeKind::condition)
            return &candidate;
    return nullptr;
}

QList<const VisualStrategyNode *> VisualStrategyDocument::conditionInputs() const
{
    QList<const VisualStrategyNode *> inputs;
    const VisualStrategyNode *condition = expressionCondition();
    if (!condition)
        return inputs;
    // Inputs follow the order of edges_, which therefore sets the order of the terms in
    // expression(). Edges whose source node cannot be found are skipped.
    for (const VisualStrategyEdge &edge : edges_)
        if (edge.to == condition->id)
            if (const VisualStrategyNode *source = node(edge.from))
                inputs.append(source);
    return inputs;
}

QString VisualStrategyDocument::expression() const
{
    const QList<const VisualStrategyNode *> inputs = conditionInputs();
    if (inputs.isEmpty())
        return {};
    QStringList terms;
    for (const VisualStrategyNode *input : inputs)
        terms.append(u'(' + expressionTerm(*input) + u')');
    // Dereferencing is fine here because a non-empty input list implies that a condition was
    // found. Any operator other than "OR", including a missing one, joins with &&, as in "(RSI(14)
    // < 30) && (MACD(12, 26) > Signal(9))".
    const bool any = expressionCondition()->parameters.value(u"operator") == JsonValue("OR");
    return terms.join(any ? QStringLiteral(" || ") : QStringLiteral(" && "));
}

// The comparison is fixed for each kind and just the numbers come from the node: EMA and SMA
// compare the short with the long period, RSI tests for below the threshold, BOLL for a close
// under the lower band.
QString VisualStrategyDocument::expressionTerm(const VisualStrategyNode &node)
{
    const auto value = [&node](QStringView key) { return visualParameterText(node.parameters.value(key)); };
    switch (node.kind) {
    case VisualNodeKind::ema:
    case VisualNodeKind::sma: {
        const QString title = visualNodeKindTitle(node.kind);
        return title + u'(' + value(u"period") + QStringLiteral(") > ") + title + u'(' + value(u"slowPeriod") + u')';
    }
    case VisualNodeKind::rsi:
        return QStringLiteral("RSI(") + value(u"period") + QStringLiteral(") < ") + value(u"threshold");
    case VisualNodeKind::macd:
        return QStringLiteral("MACD(") + value(u"period") + QStringLiteral(", ") + value(u"slowPeriod")
               + QStringLiteral(") > Signal(") + value(u"signalPeriod") + u')';
    case VisualNodeKind::boll:
        return QStringLiteral("Close < BOLL(") + value(u"period") + QStringLiteral(", ") + value(u"deviation")
               + QStringLiteral(").lower");
    default:
        return {};
    }
}

void VisualStrategyDocument::createCodeFile(const QString &path)
{
    if (!StrategyCodeProject::validPath(path) || codeFiles_.contains(path)
        || codeFiles_.size() >= StrategyCodeProject::maxFiles)
        throw FormatException(QStringLiteral("文件名无效、重复或文件数量已达上限"));
    // A new Python file starts with its own path as a comment, so "util.py" begins with "#
    // util.py"; other files start empty.
    codeFiles_.append(path, path.endsWith(QStringLiteral(".py")) ? QStringLiteral("# ") + path + u'\n' : QString());
    activeCodePath_ = path;
    ++revision_;
    notify();
}

void VisualStrategyDocument::renameCodeFile(const QString &oldPath, const QString &newPath)
{
    // The entry file keeps its name because the draft falls back to that path as its active file,
    // for instance in replacePythonFiles().
    if (oldPath == u"strategy.py")
        throw FormatException(QStringLiteral("入口文件不能重命名"));
    const JsonValue *text = codeFiles_.find(oldPath);
    // Since the new name must not exist yet, renaming a file to its present name is refused as
    // well.
    if (!text || !StrategyCodeProject::validPath(newPath) || codeFiles_.contains(newPath))
        throw FormatException(QStringLiteral("文件名无效或已存在"));
    // Copied before the removal, as text points into codeFiles_. The renamed file is appended and
    // so moves to the end of the list.
    const JsonValue moved = *text;
    codeFiles_.remove(oldPath);
    codeFiles_.append(newPath, moved);
    if (activeCodePath_ == oldPath)
        activeCodePath_ = newPath;
    ++revision_;
    notify();
}

void VisualStrategyDocument::replacePythonFiles(const JsonObject &files)
{
    JsonObject checked = StrategyCodeProject::restore(files);
    // Decoded purely as a check, with the result discarded. Both this and the restore above must
    // run before the first member is assigned, so that an exception leaves the draft untouched.
    PythonStrategyProject::decode(checked.value(PythonStrategyProject::fileName).toString());
    authoringMode_ = QStringLiteral("python");
    codeFiles_ = std::move(checked);
    // The environment binding does not carry over to the new files; it has to be set again through
    // bindPythonEnvironment().
    pythonEnvironment_.reset();
    activeCodePath_ = QStringLiteral("strategy.py");
    ++revision_;
    notify();
}

// The manifest has no field of its own: it is written as text into its code file, from which
// pythonProject() reads it back.
void VisualStrategyDocument::setPythonProject(const PythonStrategyProject &project)
{
    updateCodeFile(PythonStrategyProject::fileName, project.encode());
}

} // namespace tavrin
