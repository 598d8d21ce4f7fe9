/*
 * Holds the editor state of one strategy draft and turns user actions into operations on the
 * composition that d() returns. Changes of the document and of the watched composition both end in
 * notify(), so listeners need one subscription. Editing operations run inside act(), which turns
 * an exception into the message and then notifies. The coroutines take a watch of alive_ before
 * they suspend and test it before they touch members again, because dispose() may have run in
 * between. Issues, labelled lines and translations are cached in mutable fields and compared with
 * their keys on each call.
 */
#include "app/modules/home/widgets/quant/controllers/quant_composition_editor_controller.h"

#include "app/localization/translation_locale.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/workbench/strategy/layout/composition_example.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_parser.h"
#include "app/utils/json/json_writer.h"
#include "app/modules/home/workbench/strategy/editing/composition_source_editing.h"

namespace tavrin {

QuantCompositionEditorController::QuantCompositionEditorController(Options options, CompositionEditorPrompts &prompts)
    : options_(std::move(options)), prompts_(prompts)
{
    // The lambda has no receiver object that would end the connection, so the handle is kept for
    // dispose(). The watch is renewed before notify(), so listeners already read the moved
    // wireEpoch().
    documentConnection_ = QObject::connect(options_.document, &VisualStrategyDocument::changed, [this] {
        watchComposition();
        notify();
    });
    // A composition the document already holds is not announced by a change, so it is picked up
    // here.
    watchComposition();
}

QuantCompositionEditorController::~QuantCompositionEditorController()
{
    dispose();
}

void QuantCompositionEditorController::dispose()
{
    // Ended first: suspended coroutines then stop at their test, and watchComposition() can no
    // longer subscribe again.
    alive_.end();
    QObject::disconnect(documentConnection_);
    compositionSubscription_ = Subscription();
    watched_ = nullptr;
}

StrategyComposition *QuantCompositionEditorController::d() const
{
    // A Python draft gives a non-null pointer; the other branch may give null, which callers have
    // to test.
    if (options_.document->isPython())
        return &options_.document->pythonBacktest();
    return options_.document->composition();
}

QuantCompositionLabels QuantCompositionEditorController::labels() const
{
    // Needs a composition, so callers test d() first. The translator captures this and must not be
    // called once the controller is gone.
    return QuantCompositionLabels(*d(), [this](const QString &text) { return translated(text); });
}

QString QuantCompositionEditorController::translated(const QString &text) const
{
    const QString language = TranslationLocale::languageCode();
    // Typed names and values make new texts: the kept answers are bounded.
    if (language != translationsLanguage_ || translations_.size() > 4096) {
        // The size is tested before the insertion below, so the table holds at most 4097 texts. It
        // is then emptied as a whole, even if the text asked for is in it.
        translations_.clear();
        translationsLanguage_ = language;
    }
    if (const auto found = translations_.constFind(text); found != translations_.constEnd())
        return *found;
    return *translations_.insert(text, fullDesktopText(text));
}

void QuantCompositionEditorController::watchComposition()
{
    if (!alive_.isAlive())
        return;
    const StrategyComposition *current = d();
    if (current == watched_)
        return;
    // The first composition leaves the epoch alone, as views have no earlier wires to drop: null
    // to A keeps 0, A to B makes it 1.
    if (watched_)
        ++wireEpoch_;
    watched_ = current;
    // The const_cast is needed because watched_ points to const while subscribing changes the
    // composition. The assignment also replaces the subscription to the former one.
    compositionSubscription_ = current ? const_cast<StrategyComposition *>(current)->subscribe([this] { notify(); })
                                       : Subscription();
}

Subscription QuantCompositionEditorController::subscribe(std::function<void()> listener)
{
    return listeners_.subscribe(std::move(listener));
}

void QuantCompositionEditorController::notify()
{
    listeners_.notify();
}

void QuantCompositionEditorController::setMessage(std::optional<QString> message)
{
    message_ = std::move(message);
    notify();
}

QString QuantCompositionEditorController::errorText(const std::exception &error)
{
    return exceptionText(error);
}

QString QuantCompositionEditorController::userMessage(const std::exception &error)
{
    QString text = errorText(error);
    const qsizetype at = text.indexOf(QStringLiteral("Bad state: "));
    // 11 is the length of "Bad state: ". The prefix is cut wherever it first occurs, so "X: Bad
    // state: y" becomes "X: y".
    if (at >= 0)
        text.remove(at, 11);
    return text;
}

void QuantCompositionEditorController::act(const std::function<void()> &operation)
{
    try {
        operation();
        // Reached only when the operation did not throw, so an old message stays until a success
        // or a new failure replaces it. Exceptions not derived from std::exception pass through
        // and skip the notify() below.
        message_.reset();
    } catch (const std::exception &error) {
        message_ = userMessage(error);
    }
    notify();
}

QCoro::Task<void> QuantCompositionEditorController::save()
{
    // A second call during a running save returns at once and leaves the message to the first.
    if (saving_)
        co_return;
    const AliveToken::Watch alive = alive_.watch();
    saving_ = true;
    notify();
    std::optional<QString> failure;
    try {
        co_await options_.onSave();
    } catch (const std::exception &error) {
        failure = QStringLiteral("保存失败：") + errorText(error);
    }
    // The coroutine may resume after the controller is gone. Both alive and failure are locals of
    // its frame, so this test touches no member.
    if (alive.expired())
        co_return;
    message_ = failure.value_or(QStringLiteral("策略项目已保存"));
    saving_ = false;
    notify();
}

QCoro::Task<void> QuantCompositionEditorController::create(bool example)
{
    const AliveToken::Watch alive = alive_.watch();
    options_.document->createComposition(example);
    showLegacy_ = false;
    co_await save();
    if (!alive.expired())
        notify();
}

QCoro::Task<void> QuantCompositionEditorController::confirmExample()
{
    const AliveToken::Watch alive = alive_.watch();
    CompositionEditorPrompts::Question question;
    question.title = QStringLiteral("载入均线穿越模板");
    question.body = fullDesktopText(QStringLiteral("将替换当前编排中的节点与参数，生成独立入场和出场分支。可以撤销此操作。"));
    question.confirmLabel = QStringLiteral("载入模板");
    const bool confirmed = co_await prompts_.confirm(question);
    // The order counts: d() reads members, so it may be called only after alive is known to hold.
    // The composition is tested anew because it can change while the question is open.
    if (!confirmed || alive.expired() || !d())
        co_return;
    act([this] {
        CompositionExample::loadExample(*d());
        // Moved only after the template has loaded, so a failure keeps the epoch, and before act()
        // notifies.
        ++wireEpoch_;
    });
}

void QuantCompositionEditorController::setShowLegacy(bool on)
{
    showLegacy_ = on;
    notify();
}

void QuantCompositionEditorController::undo()
{
    step(true);
}

void QuantCompositionEditorController::redo()
{
    step(false);
}

void QuantCompositionEditorController::step(bool back)
{
    act([this, back] {
        StrategyComposition &composition = *d();
        // The epoch moves before the step tells its listeners, so that they
        // see the new wires and the new epoch in one notification, not the
        // new wires under the old epoch and then the epoch alone. A step
        // that will not happen (nothing to step to, or source edits
        // pending, which it refuses) leaves it.
        if ((back ? composition.canUndo() : composition.canRedo()) && !composition.hasPendingSource())
            ++wireEpoch_;
        back ? composition.undo() : composition.redo();
    });
}

QString QuantCompositionEditorController::savedStateText() const
{
    // A Python draft compares the document's revisions, any other asks its composition; a draft
    // without a composition counts as unsaved.
    bool saved = false;
    if (options_.document->isPython())
        saved = options_.document->revision() == options_.document->savedRevision();
    else
        saved = d() && !d()->dirty();
    return saved ? QStringLiteral("已保存") : QStringLiteral("未保存");
}

QString QuantCompositionEditorController::revisionTooltip() const
{
    return QStringLiteral("编辑修订 r") + QString::number(d() ? d()->revision() : 0);
}

void QuantCompositionEditorController::check()
{
    if (options_.document->isPython() || !d())
        return;
    // The local hides the method of the same name, hence this->.
    const QStringList issues = this->issues();
    setMessage(issues.isEmpty() ? QStringLiteral("编辑结构检查通过；请到回测回放执行原生编译与预检") : issues.join(u'\n'));
}

bool QuantCompositionEditorController::hasPendingSource() const
{
    return d() && d()->hasPendingSource();
}

bool QuantCompositionEditorController::blocksSection() const
{
    // The "代码" stage is exempt because pending source edits are finished there.
    return hasPendingSource() && options_.stage != u"代码";
}

QStringList QuantCompositionEditorController::issues() const
{
    const StrategyComposition *composition = d();
    if (!composition)
        return {};
    // Moves and selection do not change the issues; edits and the source
    // state do.
    const qint64 key = composition->revision() * 2 + (composition->hasPendingSource() ? 1 : 0);
    // Doubling the revision leaves the low bit for the source state: revision 5 gives 10, or 11
    // with source pending, and revision 6 gives 12. The address is compared too, since another
    // composition can have the same revision.
    if (composition != issuesOf_ || key != issuesRevision_) {
        issuesOf_ = composition;
        issuesRevision_ = key;
        issues_ = issueCache_.issues(*composition);
    }
    return issues_;
}

QStringList QuantCompositionEditorController::diagnosticLines() const
{
    if (!d())
        return {};
    // Views ask on every notification (pans and hovers too): the lines are
    // labelled once per issue list and language.
    const QStringList current = issues();
    const QString language = TranslationLocale::languageCode();
    // The composition belongs to the key because labels() is built on it, and two compositions can
    // have equal issue lists.
    if (current == labelledIssues_ && language == labelledLanguage_ && d() == labelledFor_)
        return diagnosticLines_;
    const QuantCompositionLabels texts = labels();
    QStringList lines;
    for (const QString &issue : current)
        lines << texts.issue(issue);
    labelledIssues_ = current;
    labelledLanguage_ = language;
    labelledFor_ = d();
    diagnosticLines_ = lines;
    return lines;
}

QString QuantCompositionEditorController::diagnosticsBoxText() const
{
    // The lines come translated; the valid state's text is translated by the strip.
    const QStringList lines = diagnosticLines();
    return lines.isEmpty() ? QStringLiteral("编辑结构有效，可继续准备测试输入") : lines.join(u'\n');
}

QList<QuantCompositionEditorController::SummaryEntry> QuantCompositionEditorController::summaryEntries() const
{
    QList<SummaryEntry> entries;
    if (!d())
        return entries;
    const QuantCompositionLabels texts = labels();
    for (const CompositionNode &node : d()->nodes()) {
        if (node.isAction())
            entries << SummaryEntry{texts.node(node), texts.action(node)};
    }
    return entries;
}

std::optional<QString> QuantCompositionEditorController::pendingLabel() const
{
    const StrategyComposition *composition = d();
    if (!composition || !composition->pendingFrom())
        return std::nullopt;
    const CompositionNode *node = composition->node(*composition->pendingFrom());
    // The pending id can name a node that no longer exists. A text is returned then, as nullopt
    // would mean that nothing is pending.
    if (!node)
        return fullDesktopText(QStringLiteral("来源已删除"));
    return labels().reference(*node, composition->pendingOutput().value_or(QString()));
}

QString QuantCompositionEditorController::sourceText() const
{
    const StrategyComposition *composition = d();
    if (!composition)
        return {};
    return composition->hasPendingSource() ? composition->sourceBuffer() : composition->source();
}

void QuantCompositionEditorController::sourceEdited(const QString &text)
{
    editorText_ = text;
    // setCode() stores the text it hands to the editor, so the editor's report of that same text
    // stops here and does not count as a user's edit.
    if (text == lastSourceText_)
        return;
    // Remembered before the edit, so a report of the same text from within it returns at the test
    // above.
    lastSourceText_ = text;
    if (StrategyComposition *composition = d())
        CompositionSourceEditing::edit(*composition, text);
}

void QuantCompositionEditorController::refreshSource(bool editorFocused)
{
    const QString text = sourceText();
    // A focused editor keeps its text, so a rebuild does not overwrite what is being typed.
    if (editorText_ != text && !editorFocused)
        setCode(text);
}

void QuantCompositionEditorController::setCode(const QString &text)
{
    lastSourceText_ = text;
    editorText_ = text;
}

void QuantCompositionEditorController::formatSource()
{
    act([this] {
        // Invalid JSON throws here, before anything is stored, and the typed text stays.
        const QString text = QString::fromUtf8(Json::pretty(Json::parse(QStringView(editorText_))));
        setCode(text);
        // Forwarded explicitly: after setCode(), sourceEdited() would ignore the editor's report
        // of this text.
        CompositionSourceEditing::edit(*d(), text);
    });
}

void QuantCompositionEditorController::applySource()
{
    act([this] {
        // A refusal comes back as false, not as an exception. Throwing lets act() show the reason
        // and skips the two steps below.
        if (!CompositionSourceEditing::apply(*d()))
            throw StateError(d()->sourceError());
        ++wireEpoch_;
        setCode(d()->source());
    });
}

void QuantCompositionEditorController::discardSource()
{
    act([this] {
        CompositionSourceEditing::discard(*d());
        // Read after the discard, when sourceText() and the editor should agree again on the
        // composition's own source.
        setCode(d()->source());
    });
}

} // namespace tavrin
