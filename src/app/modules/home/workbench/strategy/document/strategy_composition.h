#pragma once

#include "app/modules/home/workbench/strategy/document/composition_content.h"
#include "app/modules/home/workbench/strategy/document/composition_ids.h"
#include "app/modules/home/workbench/strategy/document/composition_unrecorded_state.h"
#include "app/modules/home/workbench/strategy/history/composition_history.h"
#include "app/quant/backtest/cash/rules/quant_backtest_account.h"
#include "app/utils/json/json_value.h"
#include "app/utils/reactive/listener_list.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <optional>

namespace tavrin {

// The document of one visual strategy: a typed dataflow graph of nodes and
// wires with the strategy's parameters, user functions and context map. It
// has no I/O and no widgets; editors change it through the editing classes
// of each area, which pass the change step below, and observe it as a
// change notifier (listeners are told synchronously, once per operation
// that changes what a view shows).
//
// Every content edit passes one change gate: the content and selection
// before the edit go onto the undo stack (sharing their lists with the
// live state), the revision rises, prepared requests are
// dropped and the listeners hear of it once. An edit that the model refuses
// leaves the content, the revision and both history stacks exactly as they
// were, whether it is refused before or while its change runs. Selection,
// node moves, automatic layout, the connection drag, the source view's text
// and the prepared requests are not recorded: they pass the second step,
// which cannot reach the content.
//
// Refusals are exceptions with the user texts of the editor: StateError for
// edits that do not fit the graph, FormatException for malformed documents,
// functions and money rules, ArgumentError for invalid arguments. The
// connection check returns its refusal text instead, so that views can show
// it during a drag.
class StrategyComposition {
public:
    // A new, empty document; without projectId a fresh identity is made.
    explicit StrategyComposition(std::optional<QString> projectId = std::nullopt);
    StrategyComposition(StrategyComposition &&other) noexcept;
    StrategyComposition &operator=(StrategyComposition &&other) noexcept;
    StrategyComposition(const StrategyComposition &) = delete;
    StrategyComposition &operator=(const StrategyComposition &) = delete;
    ~StrategyComposition();

    // ---- Fields ----
    const QString &projectId() const noexcept { return projectId_; }
    const CompositionContent &content() const noexcept { return state_.content; }
    const QList<CompositionNode> &nodes() const noexcept { return state_.content.nodes; }
    const QList<CompositionWire> &wires() const noexcept { return state_.content.wires; }
    const QList<CompositionParameter> &parameters() const noexcept { return state_.content.parameters; }
    const QList<CompositionFunction> &functions() const noexcept { return state_.content.functions; }
    // The context map (stored under "context").
    const CompositionTextMap &settings() const noexcept { return state_.content.context; }
    const QString &selected() const noexcept { return state_.selected; }
    const QString &sourceBuffer() const noexcept { return source_.buffer; }
    const QString &sourceError() const noexcept { return source_.error; }
    bool sourceEdited() const noexcept { return source_.edited; }
    const std::optional<QString> &pendingFrom() const noexcept { return state_.pendingFrom; }
    const std::optional<QString> &pendingOutput() const noexcept { return state_.pendingOutput; }
    qint64 revision() const noexcept { return revision_; }
    qint64 savedRevision() const noexcept { return savedRevision_; }
    const QList<CompositionSnapshot> &undoStack() const noexcept { return history_.undoStack(); }
    const QList<CompositionSnapshot> &redoStack() const noexcept { return history_.redoStack(); }
    const std::optional<QString> &originProjectId() const noexcept { return originProjectId_; }
    const std::optional<QString> &optimizationRequest() const noexcept { return optimizationRequest_; }
    const std::optional<QString> &preparedInput() const noexcept { return preparedInput_; }

    [[nodiscard]] Subscription subscribe(std::function<void()> listener);

    // ---- The change step ----
    // Edits are made by the editing classes of each area (nodes, wires,
    // rules, groups, parameters, context, functions, the source text); they
    // change the content only through this gate. A pending source edit
    // refuses every change ("代码尚未应用，请先应用或放弃代码修改") except
    // the one that applies it. The mutation runs on a working copy that
    // replaces the state only when it returns; a mutation that throws
    // leaves everything as it was.
    using Mutation = std::function<void(CompositionState &)>;
    enum class ChangeFrom { editor, sourceView };
    void change(const Mutation &mutation, ChangeFrom from = ChangeFrom::editor);
    // The unrecorded step: the views' state and the prepared requests,
    // changed on a working copy that replaces them when the mutation
    // returns; no undo entry, no new revision, the listeners told once.
    // Every edit of those goes through here (selection and moves in the
    // node editing, the connection drag in the wire editing, the source
    // text in the source editing, the requests in the run compiler).
    using UnrecordedMutation = std::function<void(CompositionUnrecordedState &)>;
    void changeUnrecorded(const UnrecordedMutation &mutation);

    // ---- Document and JSON forms ----
    // The portable form ("desk.strategy-composition", version 3).
    JsonObject semantic() const;
    // The stored form: the portable form with revisions, selection,
    // positions, source-view state and the prepared requests.
    JsonObject toJson() const;
    // The portable form as JSON with two-space indentation.
    QString source() const;
    // A document from its stored form, with an empty history.
    // FormatException "缺少项目 ID" without a text "projectId"; the load
    // checks' failures otherwise.
    static StrategyComposition restore(const JsonObject &json);
    // A copy under a new project id that remembers this one as its origin,
    // without prepared requests.
    StrategyComposition copyForImport() const;
    void markSaved();
    bool dirty() const;
    bool hasPendingSource() const;
    const CompositionNode *node(QStringView id) const { return state_.content.node(id); }
    const CompositionParameter *parameter(QStringView id) const { return state_.content.parameter(id); }
    const CompositionFunction *function(QStringView id) const { return state_.content.function(id); }

    // The selected node, or nullptr.
    const CompositionNode *selection() const;

    // ---- History ----
    void undo();
    void redo();
    bool canUndo() const noexcept { return history_.canUndo(); }
    bool canRedo() const noexcept { return history_.canRedo(); }

private:
    void notifyListeners();
    // Undo and redo: the document replaced by a recorded snapshot.
    void step(bool back);
    // After a recorded change or a history step: a new revision, the source
    // view and prepared requests dropped, listeners told.
    void finishReplacement();

    QString projectId_;
    CompositionState state_;
    CompositionSourceView source_;
    qint64 revision_ = 0;
    qint64 savedRevision_ = 0;
    CompositionHistory history_;
    std::optional<QString> originProjectId_;
    std::optional<QString> optimizationRequest_;
    std::optional<QString> preparedInput_;
    ListenerList<> notifier_;
};

} // namespace tavrin
