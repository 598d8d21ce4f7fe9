#pragma once

#include "app/modules/home/widgets/quant/source_workspace/controllers/quant_source_workspace_files.h"
#include "app/modules/home/workbench/strategy/checker/strategy_source_runner.h"
#include "app/utils/async/alive_token.h"
#include "app/utils/reactive/listener_list.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>

namespace tavrin {

class VisualStrategyDocument;

// The state of a draft's code workspace without widgets: the console's
// log and filters, the inspector's tab, the check and sample-run flow
// through the source checker, and the Python parameter removal. The view
// owns the editors; it hands their texts in through `flush`.
class QuantSourceWorkspaceController {
public:
    static constexpr int logLimit = 300;

    struct LogEntry {
        QString time;
        QString level;
        QString message;
    };
    // Asks before a destructive edit: title, body, confirm label.
    using Confirm = std::function<QCoro::Task<bool>(QString, QString, QString)>;
    // The interpreter of a Python draft's environment (binding id or none);
    // fails with the user's text.
    using PythonResolver = std::function<QCoro::Task<QString>(std::optional<QString>)>;
    using BufferTexts = QList<std::pair<QString, QString>>;

    struct Options {
        VisualStrategyDocument *document = nullptr;
        Confirm confirm;
        PythonResolver resolvePython;
    };

    explicit QuantSourceWorkspaceController(Options options);
    ~QuantSourceWorkspaceController();

    VisualStrategyDocument &document() const { return *options_.document; }
    // Every change of the state below.
    const ListenerList<> &changes() const noexcept { return changes_; }

    bool busy() const noexcept { return busy_; }
    const QString &inspectorTab() const noexcept { return inspectorTab_; }
    const QString &consoleTab() const noexcept { return consoleTab_; }
    const QString &levelFilter() const noexcept { return levelFilter_; }
    const QList<LogEntry> &log() const noexcept { return log_; }
    const std::optional<StrategySourceResult> &lastResult() const noexcept { return lastResult_; }
    const QStringList &openTabs() const noexcept { return files_.openPaths(); }
    QuantSourceWorkspaceFiles &files() noexcept { return files_; }
    const QuantSourceWorkspaceFiles &files() const noexcept { return files_; }

    void setInspectorTab(const QString &tab);
    void setConsoleTab(const QString &tab);
    void setLevelFilter(const QString &level);
    void clearLog();
    void appendLog(const QString &level, const QString &message);
    // The entries both filters let through, oldest first.
    QList<LogEntry> visibleLog() const;
    // The whole log, unfiltered, one line per entry.
    QString logText() const;

    // The current files are the ones the last passing check checked.
    bool codePassed() const;
    // The result tab's state line.
    QString resultState() const;
    // The console's run summary: title, status line, paragraph.
    QString summaryTitle() const;
    QString summaryStatus() const;
    QString summaryBody() const;
    // The Python parameter count, or "配置无效".
    QString parameterCount() const;

    // Stores each text that differs from the draft's file; a refusal of the
    // draft passes through.
    void flush(const BufferTexts &buffers);
    // The check (run false) or the sample run; does nothing while busy.
    QCoro::Task<void> check(bool run, BufferTexts buffers);
    void stop();
    // Makes the path active with a tab of its own; the find panel closes.
    void activate(const QString &path);
    // The view changed something of files(): its listeners update.
    void notifyChanged() { changed(); }
    // After an import replaced the draft's files: saved as they are, the
    // entry file the one tab and active, the passed mark gone.
    void reload();
    // The line and offset an issue points at, clamped to the lines given by
    // their lengths.
    static std::pair<int, int> jumpPosition(const JsonObject &issue, const QList<int> &lineLengths);
    // Deletes one manifest parameter after the question; gives the new
    // manifest text when it was stored.
    QCoro::Task<std::optional<QString>> removeParameter(int index);

private:
    void changed() { changes_.notify(); }

    Options options_;
    StrategySourceRunner runner_;
    ListenerList<> changes_;
    AliveToken alive_;
    bool busy_ = false;
    QString inspectorTab_ = QStringLiteral("策略信息");
    QString consoleTab_ = QStringLiteral("运行日志");
    QString levelFilter_ = QStringLiteral("全部级别");
    QList<LogEntry> log_;
    QuantSourceWorkspaceFiles files_;
    std::optional<StrategySourceResult> lastResult_;
    std::optional<JsonObject> passedSnapshot_;
};

} // namespace tavrin
