/*
 * Holds the editor's view state (transform, search, tabs, message, saving flag) over a strategy
 * document it refers to but does not own. User actions come in as method calls, change the
 * document or that state, and wake the listeners through notify(); the document's changed signal
 * leads to the same place. The document must outlive the controller, whose destructor disconnects
 * from it. Geometry and parameter parsing are left to VisualCanvasGeometry and
 * VisualParameterRules.
 */
#include "app/modules/home/widgets/quant/visual_strategy/controllers/visual_strategy_editor_controller.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/localization/translation_locale.h"
#include "app/modules/home/widgets/quant/visual_strategy/controllers/visual_canvas_geometry.h"
#include "app/modules/home/widgets/quant/visual_strategy/controllers/visual_parameter_rules.h"

namespace tavrin {

namespace {

// consoleTabs() builds the last tab's label from this prefix and shownText() recognises it by the
// same prefix, so both must go on using it.
const QString errorsTabPrefix = QStringLiteral("错误信息");
const QString wholeExpression = QStringLiteral("组合逻辑");

QString entryLabel(const VisualStrategyNode &node)
{
    return visualNodeKindTitle(node.kind) + QStringLiteral(" 条件");
}

} // namespace

VisualStrategyEditorController::VisualStrategyEditorController(VisualStrategyDocument &document, SaveCallback onSave)
    : document_(document), onSave_(std::move(onSave))
{
    // The connection has no receiver object that would end it, and the lambda captures this, so
    // the handle is kept for dispose() to disconnect.
    documentConnection_ = QObject::connect(&document_, &VisualStrategyDocument::changed, [this] { notify(); });
}

VisualStrategyEditorController::~VisualStrategyEditorController()
{
    dispose();
}

Subscription VisualStrategyEditorController::subscribe(std::function<void()> listener)
{
    return listeners_.subscribe([listener = std::move(listener)] { listener(); });
}

void VisualStrategyEditorController::dispose()
{
    // Ends the token that save() watches, so a save still waiting returns without touching this
    // object.
    alive_.end();
    QObject::disconnect(documentConnection_);
}

void VisualStrategyEditorController::notify()
{
    listeners_.notify();
}

void VisualStrategyEditorController::setMessage(QString text)
{
    message_ = std::move(text);
    notify();
}

void VisualStrategyEditorController::setTransformation(const QTransform &transformation)
{
    // A pan held at the boundary can give back an equal transform; the listeners are then spared a
    // repaint.
    if (transformation == transformation_)
        return;
    transformation_ = transformation;
    notify();
}

double VisualStrategyEditorController::scale() const
{
    return VisualCanvasGeometry::scaleOf(transformation_);
}

QString VisualStrategyEditorController::scaleLabel() const
{
    return VisualCanvasGeometry::scaleLabel(scale());
}

bool VisualStrategyEditorController::setViewport(QSizeF viewport)
{
    if (viewport == viewport_)
        return false;
    viewport_ = viewport;
    // True asks the caller for a first fit. Once a fit has succeeded, a resize leaves the user's
    // pan and zoom alone.
    return !fitted_;
}

void VisualStrategyEditorController::zoom(double factor)
{
    setTransformation(VisualCanvasGeometry::zoom(transformation_, factor, viewport_));
}

void VisualStrategyEditorController::zoomAt(double factor, QPointF anchor)
{
    setTransformation(VisualCanvasGeometry::zoomAt(transformation_, factor, anchor));
}

void VisualStrategyEditorController::pan(QPointF delta)
{
    setTransformation(VisualCanvasGeometry::pan(transformation_, delta, viewport_));
}

void VisualStrategyEditorController::fit()
{
    const std::optional<QTransform> fitted = VisualCanvasGeometry::fit(viewport_, document_.bounds());
    if (!fitted)
        return;
    // Set only after a fit succeeded, so a viewport without area leaves the first fit still to be
    // done.
    fitted_ = true;
    transformation_ = *fitted;
    notify();
}

QString VisualStrategyEditorController::nodeCountText() const
{
    return fillDesktopTemplate(fullDesktopText(QStringLiteral("可视化策略 · {0} 个节点")),
                               {QString::number(document_.nodes().size())});
}

QString VisualStrategyEditorController::hint() const
{
    return fullDesktopText(connectionPending() ? QStringLiteral("点击目标节点的输入端口完成连接")
                                               : QStringLiteral("拖动节点 · 滚轮缩放 · 拖动画布平移"));
}

void VisualStrategyEditorController::add(VisualNodeKind kind)
{
    document_.add(kind);
    // Cleared before setMessage() notifies, so the listeners see both changes together.
    showCode_ = false;
    setMessage(QStringLiteral("节点已添加，点击端口连接"));
}

void VisualStrategyEditorController::tapOutputPort(const QString &id)
{
    document_.beginConnection(id);
}

void VisualStrategyEditorController::tapInputPort(const QString &id)
{
    // connect() returns the reason of a refusal or nothing on success, and either outcome ends up
    // as the message.
    const std::optional<QString> refusal = document_.connect(id);
    setMessage(refusal.value_or(QStringLiteral("连线已添加")));
}

void VisualStrategyEditorController::autoLayout()
{
    document_.autoLayout();
    // Must follow the layout, because fit() reads the bounds of the moved nodes.
    fit();
}

void VisualStrategyEditorController::setSearch(const QString &text)
{
    if (text == search_)
        return;
    search_ = text;
    notify();
}

void VisualStrategyEditorController::toggleFavorite(VisualNodeKind kind)
{
    // removeOne() reports whether the kind was there, so it is appended only when absent and gets
    // no duplicate.
    if (!favorites_.removeOne(kind))
        favorites_.append(kind);
    notify();
}

void VisualStrategyEditorController::setPropertyTab(const QString &tab)
{
    propertyTab_ = tab;
    notify();
}

bool VisualStrategyEditorController::commitParameter(const QString &key, const QString &text)
{
    const VisualStrategyNode *node = document_.selected();
    if (!node)
        return false;
    // The stored value fixes the type: over a whole 14, "20" is accepted and "20.5" is refused. A
    // refusal leaves the document as it was and returns false, so the caller can put the old text
    // back.
    const std::optional<JsonValue> value = VisualParameterRules::commit(key, node->parameters.value(key), text);
    if (!value)
        return false;
    document_.updateParameter(key, *value);
    return true;
}

void VisualStrategyEditorController::toggleCode()
{
    showCode_ = !showCode_;
    notify();
}

QCoro::Task<void> VisualStrategyEditorController::save()
{
    if (saving_)
        co_return;
    const AliveToken::Watch alive = alive_.watch();
    saving_ = true;
    notify();
    // Read before the first suspension, together with the JSON, so both describe the same state.
    // If revision 7 is being written and an edit makes it 8, markSaved() still receives 7.
    const qint64 revision = document_.revision();
    bool failed = false;
    try {
        QCoro::Task<void> saving = onSave_(document_.toJson());
        co_await std::move(saving);
    } catch (const std::exception &) {
        // A handler cannot contain co_await, so the failure is carried out of it in a flag.
        failed = true;
    }
    // The controller may have been destroyed during the wait; the watch is a local of the
    // coroutine and can be asked without touching a member.
    if (alive.expired())
        co_return;
    if (failed) {
        if (saveFailed) {
            // The callback is copied: the view may be rebuilt while it shows.
            const std::function<QCoro::Task<void>()> show = saveFailed;
            QCoro::Task<void> shown = show();
            co_await std::move(shown);
            if (alive.expired())
                co_return;
        }
    } else {
        document_.markSaved(revision);
        message_ = QStringLiteral("草稿已保存到本机");
    }
    // Cleared after the failure notice has finished, so a second save() during the notice returns
    // at once.
    saving_ = false;
    notify();
}

void VisualStrategyEditorController::setConsoleTab(const QString &tab)
{
    consoleTab_ = tab;
    notify();
}

QStringList VisualStrategyEditorController::consoleTabs() const
{
    return {QStringLiteral("表达式"), QStringLiteral("节点输出"), QStringLiteral("调试日志"),
            errorsTabPrefix + QStringLiteral(" (") + QString::number(issues().size()) + QLatin1Char(')')};
}

QString VisualStrategyEditorController::selectedConsoleTab() const
{
    // The errors tab is recognised by elimination because its label changes: a stored "错误信息 (2)"
    // would match nothing once there are 3 issues. Any other text selects the last tab under its
    // current label.
    if (consoleTab_ == u"表达式" || consoleTab_ == u"节点输出" || consoleTab_ == u"调试日志")
        return consoleTab_;
    return consoleTabs().constLast();
}

const QStringList &VisualStrategyEditorController::issues() const
{
    // The issues are recomputed when the document's revision differs from the cached one; a
    // negative cached revision counts as no cache.
    if (issuesRevision_ != document_.revision() || issuesRevision_ < 0) {
        issues_ = document_.issues();
        issuesRevision_ = document_.revision();
    }
    return issues_;
}

QStringList VisualStrategyEditorController::expressionEntries() const
{
    QStringList entries;
    for (const VisualStrategyNode *input : document_.conditionInputs()) {
        const QString label = entryLabel(*input);
        // Two inputs of the same kind have the same label and share one entry; shownExpression()
        // then shows the first of them.
        if (!entries.contains(label))
            entries << label;
    }
    entries << wholeExpression;
    return entries;
}

void VisualStrategyEditorController::setExpressionTab(const QString &tab)
{
    expressionTab_ = tab;
    notify();
}

QString VisualStrategyEditorController::shownExpression() const
{
    if (expressionTab_ != wholeExpression) {
        for (const VisualStrategyNode *input : document_.conditionInputs())
            if (entryLabel(*input) == expressionTab_)
                return VisualStrategyDocument::expressionTerm(*input);
    }
    // Also reached when the chosen tab's node is no longer an input, so a stale tab shows the
    // whole expression.
    return document_.expression();
}

QString VisualStrategyEditorController::copyExpression()
{
    // The text is returned for the caller to put on the clipboard; the controller itself only sets
    // the message.
    const QString text = shownExpression();
    setMessage(QStringLiteral("表达式已复制"));
    return text;
}

QString VisualStrategyEditorController::shownText(const QString &text)
{
    const QString whole = fullDesktopText(text);
    // An unchanged text means no translation of the whole was found, except in Chinese, where the
    // source text is already right. The steps below then translate it in parts.
    if (whole != text || TranslationLocale::languageCode() == u"zh")
        return whole;
    if (text.startsWith(errorsTabPrefix + QStringLiteral(" (")) && text.endsWith(QLatin1Char(')'))) {
        // Skips the prefix and " (", then drops the closing bracket: "错误信息 (3)" leaves "3", which
        // fills {0} in the translated template.
        const QString count = text.mid(errorsTabPrefix.size() + 2).chopped(1);
        return fillDesktopTemplate(fullDesktopText(errorsTabPrefix + QStringLiteral(" ({0})")), {count});
    }
    // "EMA：输入未连接": the title and the finding apart.
    const qsizetype colon = text.indexOf(QChar(0xFF1A));
    // Requires a title before the full-width colon; a text that starts with one, or has none, is
    // returned unchanged.
    if (colon > 0)
        return fullDesktopText(text.left(colon)) + QStringLiteral(": ") + fullDesktopText(text.mid(colon + 1));
    return whole;
}

} // namespace tavrin
