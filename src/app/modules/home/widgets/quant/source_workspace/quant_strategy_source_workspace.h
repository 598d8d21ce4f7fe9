#pragma once

#include "app/modules/home/widgets/quant/source_workspace/controllers/quant_source_workspace_controller.h"
#include "app/utils/clock/timer.h"
#include "app/utils/reactive/subscription.h"

#include <Qsci/qscidocument.h>

#include <QWidget>

#include <functional>
#include <memory>

class QAbstractButton;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QListWidget;
class QScrollArea;
class QsciScintilla;
class QVBoxLayout;

namespace tavrin {

// The code workspace of a strategy draft: a tool bar, the file list, one
// code view that shows the active file's document (each file keeps its own
// document and undo history), the inspector and the console. Edits reach
// the draft at once; the view updates at most once a frame.
class QuantStrategySourceWorkspace : public QWidget {
    Q_OBJECT

public:
    struct Options {
        VisualStrategyDocument *document = nullptr;
        std::function<void()> save;
        // The interpreter of a Python draft; the account's quant service's
        // verified environment when none is given.
        QuantSourceWorkspaceController::PythonResolver resolvePython;
    };

    static QCoro::Task<QString> serviceInterpreter(std::optional<QString> bindingId);

    explicit QuantStrategySourceWorkspace(Options options, QWidget *parent = nullptr);
    ~QuantStrategySourceWorkspace() override;

    QuantSourceWorkspaceController &controller() noexcept { return *controller_; }
    QsciScintilla &editor() const noexcept { return *editor_; }
    // Starts the check (run false) or the sample run.
    void check(bool run);
    void activate(const QString &path);
    // Moves the cursor to an issue of the last result.
    void jump(const JsonObject &issue);
    // Copies every buffer that differs into the draft.
    void flushBuffers();
    // Brings the view up to date now (otherwise at the next frame).
    void refresh();
    // After an edit: only what an edit changes (the passed mark, the saved
    // state), and the whole view only when one of them turned.
    void refreshAfterEdit();

protected:
    void changeEvent(QEvent *event) override;

private:
    struct Buffer {
        QString path;
        QsciDocument document;
    };

    void edited();
    void schedule(bool full = true);
    void showDocument(const QString &path);
    QCoro::Task<bool> ask(QString title, QString body, QString confirm);
    QCoro::Task<void> removeParameter(int index);
    QCoro::Task<void> addParameter();
    void replaceManifestBuffer(const QString &manifest);
    void buildToolbar(QVBoxLayout *column);
    void buildConsole(QVBoxLayout *column);
    QWidget *buildInspectorContent();
    void fillConsole();
    void fillToolbar();
    QAbstractButton *tab(QHBoxLayout *row, const QString &label, std::function<void()> action);

    Options options_;
    std::unique_ptr<QuantSourceWorkspaceController> controller_;
    Subscription subscription_;
    Timer frame_;
    std::vector<std::unique_ptr<Buffer>> buffers_;
    QString shown_;
    bool loading_ = false;
    bool fullPending_ = false;
    bool shownPassed_ = false;
    bool shownSaved_ = false;
    QString styledInspectorTab_;
    QString styledConsoleTab_;

    QsciScintilla *editor_ = nullptr;
    QListWidget *files_ = nullptr;
    QWidget *inspector_ = nullptr;
    QVBoxLayout *inspectorColumn_ = nullptr;
    QScrollArea *inspectorScroll_ = nullptr;
    QList<QAbstractButton *> inspectorTabs_;
    QList<QAbstractButton *> consoleTabs_;
    QLabel *passedMark_ = nullptr;
    QAbstractButton *format_ = nullptr;
    QAbstractButton *validate_ = nullptr;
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
