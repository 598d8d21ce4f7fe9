#pragma once

#include "app/modules/home/widgets/quant/composition_labels/quant_composition_labels.h"
#include "app/modules/home/widgets/quant/controllers/composition_editor_prompts.h"
#include "app/modules/home/workbench/strategy/draft/visual_strategy_document.h"
#include "app/modules/home/workbench/strategy/validation/composition_issue_cache.h"
#include "app/utils/async/alive_token.h"
#include "app/utils/json/json_value.h"
#include "app/utils/reactive/listener_list.h"
#include "app/utils/reactive/subscription.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace tavrin {

class QuantApplicationService;

// The state of the composition editor of one strategy draft, without
// widgets: the message strip, saving, the legacy-view flag, the project
// actions, the JSON source text and the diagnostics. Every change of the
// strategy goes through an operation of the composition or the draft; the
// edited composition is read anew at every use. Listeners hear of every
// change of the editor's state and of every notification of the draft or
// of its composition.
class QuantCompositionEditorController {
public:
    struct Options {
        // Borrowed; it outlives the editor.
        VisualStrategyDocument *document = nullptr;
        QString stage;
        std::optional<QString> panelTitle;
        bool compactResearch = false;
        std::function<QCoro::Task<void>()> onSave;
        std::function<void()> onOpenBacktest;
        std::function<void()> onDataManagement;
        QList<JsonObject> datasets;
        // The account's quant service: its simulated backtest accounts.
        std::shared_ptr<QuantApplicationService> service;
    };

    QuantCompositionEditorController(Options options, CompositionEditorPrompts &prompts);
    ~QuantCompositionEditorController();
    QuantCompositionEditorController(const QuantCompositionEditorController &) = delete;
    QuantCompositionEditorController &operator=(const QuantCompositionEditorController &) = delete;

    const Options &options() const noexcept { return options_; }
    CompositionEditorPrompts &prompts() noexcept { return prompts_; }
    VisualStrategyDocument &document() const { return *options_.document; }
    // The edited composition: the Python backtest composition of a Python
    // draft (made on first use), else the draft's own, which may be absent.
    StrategyComposition *d() const;
    QuantCompositionLabels labels() const;
    // Ends every wait that is still running: after it nothing is applied.
    void dispose();
    AliveToken::Watch watch() const { return alive_.watch(); }

    [[nodiscard]] Subscription subscribe(std::function<void()> listener);
    // Tells the listeners (for view state kept elsewhere).
    void notify();

    // ---- Message strip, actions and saving ----
    const std::optional<QString> &message() const noexcept { return message_; }
    void setMessage(std::optional<QString> message);
    // Runs one model operation; its failure's text (without the first
    // "Bad state: ") becomes the message, success clears it.
    void act(const std::function<void()> &operation);
    bool saving() const noexcept { return saving_; }
    QCoro::Task<void> save();
    QCoro::Task<void> create(bool example);
    QCoro::Task<void> confirmExample();
    bool showLegacy() const noexcept { return showLegacy_; }
    void setShowLegacy(bool on);

    // Undo and redo make every wire a new one: views drop the wires they
    // remember when the epoch moves.
    void undo();
    void redo();
    quint64 wireEpoch() const noexcept { return wireEpoch_; }

    // ---- Project actions ----
    QString savedStateText() const;
    QString revisionTooltip() const;
    void check();
    bool hasPendingSource() const;
    // The notice above sections other than the source while source edits
    // are pending.
    bool blocksSection() const;

    // ---- Diagnostics and summaries ----
    // A text in the user's language. Cards and labels ask for the same
    // texts again on every revision, so answers are kept per language.
    QString translated(const QString &text) const;
    QStringList diagnosticLines() const;
    QString diagnosticsBoxText() const;
    // The rule summary: one heading and text per action node.
    struct SummaryEntry {
        QString heading;
        QString text;
    };
    QList<SummaryEntry> summaryEntries() const;
    std::optional<QString> pendingLabel() const;

    // ---- JSON source ----
    // The text the source editor should show now.
    QString sourceText() const;
    const QString &editorText() const noexcept { return editorText_; }
    // A change of the editor's text: forwarded to the composition unless
    // it is the text last given to the editor.
    void sourceEdited(const QString &text);
    // A rebuild: the editor takes the composition's text unless it has
    // the focus.
    void refreshSource(bool editorFocused);
    void formatSource();
    void applySource();
    void discardSource();

    // Display text of an error: kind prefix and message.
    static QString errorText(const std::exception &error);
    // What the message strip shows of an error: its display text without
    // the first "Bad state: ".
    static QString userMessage(const std::exception &error);

private:
    void setCode(const QString &text);
    void watchComposition();
    void step(bool back);

    Options options_;
    CompositionEditorPrompts &prompts_;
    AliveToken alive_;
    ListenerList<> listeners_;
    QMetaObject::Connection documentConnection_;
    Subscription compositionSubscription_;
    const StrategyComposition *watched_ = nullptr;
    std::optional<QString> message_;
    bool saving_ = false;
    bool showLegacy_ = false;
    quint64 wireEpoch_ = 0;
    // The issues of the composition and revision last asked for.
    mutable const StrategyComposition *issuesOf_ = nullptr;
    mutable qint64 issuesRevision_ = -1;
    mutable QStringList issues_;
    mutable CompositionIssueCache issueCache_;
    QStringList issues() const;
    // The diagnostic lines of the issue list and language last labelled.
    mutable QStringList labelledIssues_;
    mutable QString labelledLanguage_;
    mutable const StrategyComposition *labelledFor_ = nullptr;
    mutable QStringList diagnosticLines_;
    mutable QHash<QString, QString> translations_;
    mutable QString translationsLanguage_;
    QString lastSourceText_;
    QString editorText_;
};

} // namespace tavrin
