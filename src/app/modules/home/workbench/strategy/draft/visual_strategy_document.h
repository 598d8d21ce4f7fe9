#pragma once

#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/modules/home/workbench/strategy/draft/strategy_parameter.h"
#include "app/modules/home/workbench/strategy/draft/visual_graph_snapshot.h"
#include "app/modules/home/workbench/strategy/draft/visual_strategy_node.h"
#include "app/modules/home/workbench/strategy/project/python_strategy_project.h"
#include "app/utils/json/json_value.h"
#include "app/utils/reactive/subscription.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace tavrin {

// The strategy draft: everything a user has authored for one strategy -
// its name, authoring mode ("visual" or "python"), the small legacy node
// graph with its registry of run parameters, the code files of a Python
// project and its environment binding, the typed composition, a second
// composition with the backtest settings of a Python draft and a small
// configuration map. It keeps its own undo history of graph snapshots and
// a revision against which its owner records what was saved.
//
// Every operation either completes and tells `changed` once, or refuses
// and leaves the draft as it was (revision, histories, no signal).
// Refusals are exceptions with the user texts: FormatException for bad
// stored JSON and code-file rules; `connect` returns its refusal text.
class VisualStrategyDocument : public QObject {
    Q_OBJECT

public:
    static constexpr qsizetype maxHistory = 60;
    static const QString defaultName;

    // A draft from stored JSON (used only when it is an object): a stored
    // form that fails to restore gives the example draft with the
    // restore-failed flag set. No signal is sent.
    explicit VisualStrategyDocument(const JsonValue &saved = JsonValue(), QObject *parent = nullptr);
    ~VisualStrategyDocument() override;

    JsonObject toJson() const;
    // toJson() with two-space indentation.
    QString formattedJson() const;

    // ---- Fields ----
    const QString &name() const noexcept { return name_; }
    const QString &authoringMode() const noexcept { return authoringMode_; }
    bool isPython() const { return authoringMode_ == u"python"; }
    const QList<VisualStrategyNode> &nodes() const noexcept { return nodes_; }
    const QList<VisualStrategyEdge> &edges() const noexcept { return edges_; }
    const QList<StrategyParameter> &parameterRegistry() const noexcept { return registry_; }
    const JsonObject &codeFiles() const noexcept { return codeFiles_; }
    const QString &activeCodePath() const noexcept { return activeCodePath_; }
    // Assigned directly by the editors, without a signal.
    void setActiveCodePath(const QString &path) { activeCodePath_ = path; }
    const std::optional<JsonObject> &pythonEnvironment() const noexcept { return pythonEnvironment_; }
    const JsonObject &configuration() const noexcept { return configuration_; }
    const QString &selectedId() const noexcept { return selectedId_; }
    const std::optional<QString> &pendingConnectionSource() const noexcept { return pendingSource_; }
    // The histories' snapshots as the draft's text without the code files,
    // oldest first.
    QList<QByteArray> undoHistory() const { return texts(undo_); }
    QList<QByteArray> redoHistory() const { return texts(redo_); }
    qint64 revision() const noexcept { return revision_; }
    qint64 savedRevision() const noexcept { return savedRevision_; }
    bool isSaved() const noexcept { return revision_ == savedRevision_; }
    bool restoreFailed() const noexcept { return restoreFailed_; }
    StrategyComposition *composition() const noexcept { return composition_.get(); }
    bool hasPythonBacktest() const noexcept { return pythonBacktest_ != nullptr; }
    // The backtest composition of a Python draft, made on first use.
    StrategyComposition &pythonBacktest();
    // The composition to run: none for a Python draft.
    StrategyComposition *graphForExecution() const;
    // The manifest of the code file "tavrin-strategy.json"; throws the
    // JSON decoder's or the manifest's FormatException.
    PythonStrategyProject pythonProject() const;

    // ---- Draft edits ----
    void add(VisualNodeKind kind);
    const VisualStrategyNode *node(QStringView id) const;
    void rename(const QString &name, bool metadataOnly = false);
    void markSaved(qint64 revision);
    void updateCodeFile(const QString &path, const QString &text);
    void createPythonProject();
    void createComposition(bool example = false);
    void bindPythonEnvironment(const JsonObject &binding);

    // ---- Graph edits ----
    void select(const QString &id);
    const VisualStrategyNode *selected() const;
    void beginMove(const QString &id);
    void move(const QString &id, VisualPoint offset);
    void beginConnection(const QString &id);
    // Nothing on success, else the refusal text.
    std::optional<QString> connect(const QString &targetId);
    void cancelConnection();
    // The edge at the index of edges(); a checkpoint even when there is
    // none there.
    void removeEdge(qsizetype index);
    void deleteSelected();
    void duplicate();
    bool canUndo() const noexcept { return !undo_.isEmpty(); }
    bool canRedo() const noexcept { return !redo_.isEmpty(); }
    void undo();
    void redo();
    void autoLayout();
    void updateParameter(const QString &key, const JsonValue &value);

    // ---- Graph views ----
    QRectF bounds() const;
    QStringList issues() const;
    const VisualStrategyNode *expressionCondition() const;
    QList<const VisualStrategyNode *> conditionInputs() const;
    QString expression() const;
    static QString expressionTerm(const VisualStrategyNode &node);

    // ---- Code files ----
    void createCodeFile(const QString &path);
    void renameCodeFile(const QString &oldPath, const QString &newPath);
    void replacePythonFiles(const JsonObject &files);
    void setPythonProject(const PythonStrategyProject &project);

    // Releases both compositions; the draft is unusable afterwards.
    void dispose();

signals:
    void changed();

private:
    friend class StrategyProjectFile;
    friend struct StrategyTemplate;

    void checkpoint();
    VisualGraphSnapshot graphSnapshot() const;
    static QList<QByteArray> texts(const QList<VisualGraphSnapshot> &history);
    void restore(const JsonObject &json, bool restoreCode = true);
    static VisualPoint clamp(VisualPoint position);
    void initializeParameters();
    void loadExample();
    void validatePythonBinding(const JsonObject &binding) const;
    void pythonSettingsChanged();
    void step(bool back);
    // add() without the signal.
    VisualStrategyNode &appendNode(VisualNodeKind kind);
    void setComposition(std::unique_ptr<StrategyComposition> composition);
    void setPythonBacktest(std::unique_ptr<StrategyComposition> composition);
    void syncRegistryFromNode(const VisualStrategyNode &node, const QString &key, const JsonValue &value);
    void notify() { emit changed(); }

    QString name_ = defaultName;
    QString authoringMode_ = QStringLiteral("visual");
    QList<VisualStrategyNode> nodes_;
    QList<VisualStrategyEdge> edges_;
    QList<StrategyParameter> registry_;
    JsonObject codeFiles_;
    QString activeCodePath_ = QStringLiteral("strategy.py");
    std::optional<JsonObject> pythonEnvironment_;
    std::unique_ptr<StrategyComposition> composition_;
    std::unique_ptr<StrategyComposition> pythonBacktest_;
    Subscription backtestSubscription_;
    JsonObject configuration_;
    QString selectedId_ = QStringLiteral("rsi");
    std::optional<QString> pendingSource_;
    QList<VisualGraphSnapshot> undo_;
    QList<VisualGraphSnapshot> redo_;
    qint64 revision_ = 0;
    qint64 savedRevision_ = -1;
    bool restoreFailed_ = false;
};

} // namespace tavrin
