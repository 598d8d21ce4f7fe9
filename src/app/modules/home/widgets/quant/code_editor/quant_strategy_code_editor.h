#pragma once

#include "app/modules/home/widgets/quant/code_editor/controllers/quant_strategy_code_editor_state.h"
#include "app/modules/home/widgets/quant/code_editor/controllers/strategy_code_folder.h"
#include "app/modules/home/workbench/strategy/draft/strategy_definition.h"
#include "app/utils/async/alive_token.h"
#include "app/utils/async/serial_turns.h"
#include "app/utils/clock/timer.h"
#include "app/utils/reactive/subscription.h"
#include "app/widgets/editor_shortcuts/desktop_editor_shortcut_builder.h"
#include "app/widgets/editor_shortcuts/editor_shortcut_owner.h"

#include <Qsci/qscidocument.h>
#include <Qsci/qsciscintilla.h>

#include <QCoroTask>
#include <QHash>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QAbstractButton;
class QHBoxLayout;
class QLabel;

namespace tavrin {

class SidewaysTabStrip;
class SourceCodeView;
class SourceFindPanel;

// The older single-folder Python editor of the quant workbench: documents
// in tabs over one code view (each document keeps its own undo history),
// saved one file each in the editor's folder, and a read-only document of
// the Python generated from the strategy's definition, which can be copied
// into an editable one. Saved files replace the samples' texts at start.
// The tabs, tool bar and status bar follow the state at most once a frame.
class QuantStrategyCodeEditor : public QWidget, public EditorShortcutOwner {
    Q_OBJECT

public:
    struct Options {
        // The selected strategy's definition; its generated code is shown
        // after the first frame when it validates.
        std::optional<StrategyDefinition> definition;
        QString folder = StrategyCodeFolder::defaultPath();
    };

    explicit QuantStrategyCodeEditor(Options options, QWidget *parent = nullptr);
    // An editor of the definition the function gives, refreshed at each
    // change the list tells; the list must outlive the editor.
    static QuantStrategyCodeEditor *following(const ListenerList<> &changes, std::function<StrategyDefinition()> definition);
    ~QuantStrategyCodeEditor() override;

    QuantStrategyCodeEditorState &state() noexcept { return state_; }
    QsciScintilla &editor() const noexcept;
    // A different definition that validates refreshes the generated
    // document after the frame, without activating it.
    void setDefinition(const StrategyDefinition &definition);
    // Whether the saved files are still being read.
    bool restoring() const noexcept { return restoring_; }

    QCoro::Task<void> saveActive();
    QCoro::Task<void> createFile();
    QCoro::Task<void> convertGenerated();
    void closeDocument(int index);
    // Brings the view up to date now (otherwise at the next frame).
    void rebuild();

    bool runEditorCommand(const QString &commandId) override;

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QCoro::Task<void> restore();
    void showGenerated(bool activate);
    void schedule();
    void edited();
    void syncDocuments();
    void notice(const QString &text);
    QWidget *buildTabs();
    QWidget *buildToolbar();
    QWidget *buildStatus();
    void fillTabs();
    void findNext();
    void replaceAll();

    Options options_;
    QuantStrategyCodeEditorState state_;
    std::shared_ptr<SerialTurns> fileTurns_ = std::make_shared<SerialTurns>();
    std::unique_ptr<DesktopEditorShortcutBuilder> shortcuts_;
    Subscription subscription_;
    Subscription follow_;
    Timer frame_;
    Timer generated_;
    // One document a state document (by its id), and the text each holds.
    QHash<int, std::shared_ptr<QsciDocument>> documents_;
    QHash<int, QString> held_;
    int shownId_ = -1;
    // The font size the view was styled for; 0 when it must be styled again.
    int styledSize_ = 0;
    bool loading_ = false;
    bool setUp_ = false;
    bool restoring_ = false;
    AliveToken alive_;

    SourceCodeView *editor_ = nullptr;
    SourceFindPanel *findPanel_ = nullptr;
    SidewaysTabStrip *tabStrip_ = nullptr;
    QWidget *tabs_ = nullptr;
    QHBoxLayout *tabRow_ = nullptr;
    // Made again at the next rebuild after a language or scheme change: its
    // texts and colours are set when it is made.
    QWidget *toolbar_ = nullptr;
    bool toolbarStale_ = false;
    QWidget *generatedNote_ = nullptr;
    QLabel *fontSize_ = nullptr;
    QAbstractButton *save_ = nullptr;
    QLabel *savedState_ = nullptr;
    QLabel *lineCount_ = nullptr;
};

} // namespace tavrin
