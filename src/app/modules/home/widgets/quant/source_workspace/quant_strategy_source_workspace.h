#pragma once

#include "app/modules/home/widgets/quant/source_workspace/controllers/quant_source_workspace_controller.h"
#include "app/modules/home/widgets/quant/source_workspace/controllers/source_folder_picker.h"
#include "app/modules/home/widgets/quant/source_workspace/source_code_view.h"
#include "app/utils/async/alive_token.h"
#include "app/utils/clock/timer.h"
#include "app/utils/reactive/subscription.h"
#include "app/widgets/editor_shortcuts/desktop_editor_shortcut_builder.h"
#include "app/widgets/editor_shortcuts/editor_shortcut_owner.h"

#include <Qsci/qscidocument.h>

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QAbstractButton;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QListWidget;
class QScrollArea;
class QVBoxLayout;

namespace tavrin {

class SourceFilePanel;
class SourceFindPanel;
class SourceInspectorView;
class SourceTabStrip;

// The code workspace of a strategy draft: the tool bar, the file tree, the
// tabs over one code view that shows the active file's document (each file
// keeps its own document and undo history), the find panel, the inspector
// and the console. Edits reach the draft at once; the view updates at most
// once a frame.
class QuantStrategySourceWorkspace : public QWidget, public EditorShortcutOwner {
    Q_OBJECT

public:
    struct Options {
        VisualStrategyDocument *document = nullptr;
        // Persists the draft; a save that succeeded leaves the draft saved.
        std::function<QCoro::Task<void>()> save;
        // Binds the draft to a runtime environment; true when it did.
        std::function<QCoro::Task<bool>()> bindEnvironment;
        // The interpreter of a Python draft; the account's quant service's
        // verified environment when none is given.
        QuantSourceWorkspaceController::PythonResolver resolvePython;
        // The folder chooser of import and export; the one registered in
        // the dependency container, else the system's, when none.
        std::shared_ptr<SourceFolderPicker> folderPicker;
    };

    static QCoro::Task<QString> serviceInterpreter(std::optional<QString> bindingId);
    static constexpr int compactWidth = 900;

    explicit QuantStrategySourceWorkspace(Options options, QWidget *parent = nullptr);
    ~QuantStrategySourceWorkspace() override;

    QuantSourceWorkspaceController &controller() noexcept { return *controller_; }
    QsciScintilla &editor() const noexcept { return *editor_; }
    // Starts the check (run false) or the sample run.
    void check(bool run);
    void activate(const QString &path);
    // Moves the cursor to an issue of the last result.
    void jump(const JsonObject &issue);
    // Copies every buffer that differs into the draft; the draft's refusal
    // ("源文件过大") passes through, the text staying in its buffer.
    void flushBuffers();
    // Brings the view up to date now (otherwise at the next frame).
    void refresh();
    // After an edit: only what an edit changes (markers, the passed mark,
    // the saved state), and the whole view only when one of them turned.
    void refreshAfterEdit();
    // Whether the buffer's text differs from its text at the last save.
    bool modified(const QString &path) const;
    // How many times the whole view was brought up to date.
    int refreshCount() const noexcept { return refreshes_; }

    // The operations of the tool bar, the file panel and the code panel.
    QCoro::Task<void> save();
    void format();
    QCoro::Task<void> bindEnvironment();
    QCoro::Task<void> close(QString path);
    QCoro::Task<void> fileDialog(bool rename);
    QCoro::Task<void> parameter(std::optional<int> index);
    QCoro::Task<void> removeParameter(int index);
    QCoro::Task<void> transfer(bool exportProject);
    QCoro::Task<void> openSettings();
    void findNext();
    void replaceAll();
    void reloadBuffers();

    bool runEditorCommand(const QString &commandId) override;

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Buffer {
        QString path;
        QsciDocument document;
    };

    Buffer *buffer(const QString &path) const;
    void attach(const QString &path, const QString &text);
    QString bufferText(const QString &path) const;
    void edited();
    void schedule(bool full = true);
    void showDocument(const QString &path);
    void setFindOpen(bool open);
    void zoom(int steps);
    void applyWidth();
    void replaceBufferText(const QString &path, const QString &text);
    QCoro::Task<bool> ask(QString title, QString body, QString confirm);
    void logFailure(const std::exception &error);
    void buildToolbar(QVBoxLayout *column);
    QWidget *buildCodePanel();
    void buildConsole(QVBoxLayout *column);
    SourceInspectorView *makeInspector(QWidget *parent, std::function<void()> tabChosen);
    void fillConsole();
    void fillToolbar();
    void fillCodePanel();
    void fillStatus();

    Options options_;
    std::unique_ptr<QuantSourceWorkspaceController> controller_;
    std::unique_ptr<DesktopEditorShortcutBuilder> shortcuts_;
    AliveToken alive_;
    Subscription subscription_;
    Timer frame_;
    std::vector<std::unique_ptr<Buffer>> buffers_;
    // Texts the draft refused, kept until a flush stores them.
    QHash<QString, QString> pending_;
    QString shown_;
    bool loading_ = false;
    bool fullPending_ = false;
    bool shownPassed_ = false;
    bool shownSaved_ = false;
    bool shownModified_ = false;
    int refreshes_ = 0;
    QString styledConsoleTab_;

    SourceCodeView *editor_ = nullptr;
    QScrollArea *toolbarScroll_ = nullptr;
    SourceFilePanel *files_ = nullptr;
    SourceTabStrip *tabs_ = nullptr;
    SourceFindPanel *findPanel_ = nullptr;
    SourceInspectorView *inspector_ = nullptr;
    QPointer<SourceInspectorView> settingsInspector_;
    QLabel *activePath_ = nullptr;
    QLabel *position_ = nullptr;
    QLabel *kind_ = nullptr;
    QList<QAbstractButton *> consoleTabs_;
    QLabel *passedMark_ = nullptr;
    QAbstractButton *settings_ = nullptr;
    QAbstractButton *format_ = nullptr;
    QAbstractButton *validate_ = nullptr;
    QAbstractButton *import_ = nullptr;
    QAbstractButton *export_ = nullptr;
    QAbstractButton *bind_ = nullptr;
    QAbstractButton *run_ = nullptr;
    QAbstractButton *saveFile_ = nullptr;
    QComboBox *level_ = nullptr;
    QListWidget *logList_ = nullptr;
    QLabel *emptyLog_ = nullptr;
    QLabel *summaryTitle_ = nullptr;
    QLabel *summaryStatus_ = nullptr;
    QLabel *summaryBody_ = nullptr;
};

} // namespace tavrin
