/*
 * Runs checks and sample runs of a draft's code and keeps the log, filters and tab choices shown
 * around them. A check writes the editors' texts into the document, copies its files, awaits the
 * interpreter (Python drafts) and then the runner, and turns the answer into log entries, a result
 * and a snapshot of what passed. The state and summary texts are derived from these on demand, so
 * they follow later edits. The coroutines hold a watch on alive_ and test it after an await,
 * before they touch members again.
 */
#include "app/modules/home/widgets/quant/source_workspace/controllers/quant_source_workspace_controller.h"

#include "app/modules/home/workbench/strategy/draft/visual_strategy_document.h"
#include "app/modules/home/workbench/strategy/project/python_strategy_project.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_writer.h"

#include <QDateTime>

#include <algorithm>

namespace tavrin {

namespace {

// Reads a number out of checker output that may hold anything. The range test comes before the
// cast because casting a double outside int's range is undefined; it is written as a negated
// "inside" so that NaN, which fails both comparisons, also gives the fallback. 3.9 gives 3, 1e9
// gives the fallback.
int truncatedNumber(const JsonValue &value, int fallback)
{
    if (!value.isNumber())
        return fallback;
    const double number = value.asNumber().toDouble();
    if (!(number > -1e9 && number < 1e9))
        return fallback;
    return static_cast<int>(number);
}

QString failureText(const std::exception &error)
{
    if (const auto *own = dynamic_cast<const TavrinException *>(&error))
        return own->message();
    return QString::fromUtf8(error.what());
}

} // namespace

// options.document must be set and outlive the controller: document() dereferences the pointer
// without a test, already here.
QuantSourceWorkspaceController::QuantSourceWorkspaceController(Options options) : options_(std::move(options))
{
    files_.reset(document().codeFiles(), document().activeCodePath());
    appendLog(QStringLiteral("INFO"), QStringLiteral("代码工作区已打开"));
}

QuantSourceWorkspaceController::~QuantSourceWorkspaceController()
{
    runner_.stop();
}

void QuantSourceWorkspaceController::setInspectorTab(const QString &tab)
{
    inspectorTab_ = tab;
    changed();
}

void QuantSourceWorkspaceController::setConsoleTab(const QString &tab)
{
    consoleTab_ = tab;
    changed();
}

void QuantSourceWorkspaceController::setLevelFilter(const QString &level)
{
    levelFilter_ = level;
    changed();
}

void QuantSourceWorkspaceController::clearLog()
{
    log_.clear();
    changed();
}

// Drops from the front once the limit is passed, so the 301st entry pushes out the first. It also
// notifies the listeners, which check relies on to show its progress.
void QuantSourceWorkspaceController::appendLog(const QString &level, const QString &message)
{
    // HH:MM:SS.mmm of the local time.
    const QString time = QDateTime::currentDateTime().toString(QStringLiteral("HH:mm:ss.zzz"));
    log_.append({time, level, message});
    while (log_.size() > logLimit)
        log_.removeFirst();
    changed();
}

// An entry must pass the level filter and the console tab. With the tab on "错误信息" and the level on
// "INFO" the list is empty, as no entry has both levels.
QList<QuantSourceWorkspaceController::LogEntry> QuantSourceWorkspaceController::visibleLog() const
{
    QList<LogEntry> visible;
    for (const LogEntry &entry : log_) {
        const bool level = levelFilter_ == u"全部级别" || levelFilter_ == entry.level;
        const bool tab = consoleTab_ == u"运行日志" || (consoleTab_ == u"调试日志" && entry.level == u"DEBUG")
                         || (consoleTab_ == u"错误信息" && entry.level == u"ERROR");
        if (level && tab)
            visible.append(entry);
    }
    return visible;
}

QString QuantSourceWorkspaceController::logText() const
{
    QStringList lines;
    for (const LogEntry &entry : log_)
        lines.append(entry.time + u' ' + entry.level + u' ' + entry.message);
    return lines.join(u'\n');
}

bool QuantSourceWorkspaceController::codePassed() const
{
    // The files as they were checked: an edit undone passes again.
    return passedSnapshot_ && *passedSnapshot_ == document().codeFiles();
}

// The order of the tests matters: check clears the result and the snapshot when it starts, so
// without busy_ first a running check would read as never checked. The last text covers both a
// failed check and files edited since a passing one.
QString QuantSourceWorkspaceController::resultState() const
{
    if (busy_)
        return QStringLiteral("正在检查");
    if (codePassed())
        return QStringLiteral("当前代码校验通过");
    if (!lastResult_)
        return QStringLiteral("尚未校验");
    return QStringLiteral("代码已修改或校验未通过");
}

QString QuantSourceWorkspaceController::summaryTitle() const
{
    return document().isPython() ? QStringLiteral("回测运行") : QStringLiteral("运行摘要（示例信号）");
}

QString QuantSourceWorkspaceController::summaryStatus() const
{
    if (busy_)
        return QStringLiteral("运行中…");
    // A syntax check's answer may lack "bars", and the result check builds from an exception has
    // just "ok" and "error"; both end here instead of showing a run of 0 bars.
    if (!lastResult_ || !lastResult_->answer().contains(u"bars"))
        return document().isPython() ? QStringLiteral("去回测回放") : QStringLiteral("尚无运行结果");
    const JsonValue bars = lastResult_->answer().value(u"bars");
    const QString barText = bars.isNumber() ? bars.asNumber().text() : QStringLiteral("0");
    return barText + QStringLiteral(" bars  ·  ")
           + QString::number(lastResult_->answer().value(u"signals").toArray().size()) + QStringLiteral(" signals");
}

QString QuantSourceWorkspaceController::summaryBody() const
{
    const JsonArray signalList = lastResult_ ? lastResult_->answer().value(u"signals").toArray() : JsonArray();
    if (!signalList.isEmpty()) {
        JsonArray firstThree;
        for (qsizetype i = 0; i < std::min<qsizetype>(3, signalList.size()); ++i)
            firstThree.append(signalList.at(i));
        return QString::fromUtf8(Json::compact(firstThree));
    }
    return document().isPython() ? QStringLiteral("保存项目后，在回测回放选择历史数据并播放。")
                                 : QStringLiteral("示例使用合成行情，不展示回测收益、胜率或成交记录。");
}

// Building the Python project can throw on a manifest the user is still editing, so the failure
// becomes a text here and does not reach the view.
QString QuantSourceWorkspaceController::parameterCount() const
{
    if (!document().isPython())
        return QString::number(document().parameterRegistry().size());
    try {
        return QString::number(document().pythonProject().parameters().size());
    } catch (const std::exception &) {
        return QStringLiteral("配置无效");
    }
}

void QuantSourceWorkspaceController::flush(const BufferTexts &buffers)
{
    for (const auto &[path, text] : buffers) {
        // Only differing texts are written, so an untouched buffer causes no document update. If
        // an update throws, the texts stored before it stay stored.
        if (document().codeFiles().value(path).toString() != text)
            document().updateCodeFile(path, text);
    }
}

void QuantSourceWorkspaceController::stop()
{
    runner_.stop();
}

// The buffers are taken by value because the coroutine outlives the caller's expression. The flush
// runs before busy_ is set, so an exception from it leaves the controller ready for another check.
QCoro::Task<void> QuantSourceWorkspaceController::check(bool run, BufferTexts buffers)
{
    if (busy_)
        co_return;
    flush(buffers);
    const AliveToken::Watch alive = alive_.watch();
    // The copy is what gets checked and later becomes the snapshot. Edits made during the awaits
    // change the document but not this copy, so codePassed does not credit them with the result.
    const JsonObject files = document().codeFiles();
    JsonObject params;
    for (const StrategyParameter &parameter : document().parameterRegistry())
        params.insert(parameter.name(), parameter.defaultValue());
    // busy_ is set before the first appendLog, whose notification then already shows the running
    // state with the old result gone.
    busy_ = true;
    consoleTab_ = QStringLiteral("运行日志");
    lastResult_.reset();
    passedSnapshot_.reset();
    appendLog(QStringLiteral("INFO"), run ? QStringLiteral("开始示例信号运行：240 根合成 K 线，不产生订单或收益统计")
                                          : QStringLiteral("开始 Python 语法校验"));
    std::optional<QString> failure;
    try {
        std::optional<QString> interpreter;
        // A draft that is not Python leaves the interpreter empty and passes it to the runner that
        // way. For a Python draft the project is built just for its exception: a broken one ends
        // the check before an interpreter is asked for.
        if (document().isPython()) {
            (void)document().pythonProject();
            if (!options_.resolvePython)
                throw StateError(QStringLiteral("量化服务未连接"));
            std::optional<QString> binding;
            if (const auto &environment = document().pythonEnvironment(); environment && environment->contains(u"binding_id"))
                binding = environment->value(u"binding_id").toString();
            auto resolving = options_.resolvePython(binding);
            interpreter = co_await std::move(resolving);
            // The controller may have been destroyed during the await. The watch lives in the
            // coroutine's frame and can still be asked; members such as runner_ cannot be used.
            if (alive.expired())
                co_return;
        }
        auto checking = runner_.check(files, params, run, interpreter);
        const StrategySourceResult result = co_await std::move(checking);
        if (alive.expired())
            co_return;
        lastResult_ = result;
        const JsonObject &answer = result.answer();
        if (result.passed()) {
            passedSnapshot_ = files;
            appendLog(QStringLiteral("INFO"),
                      run ? QStringLiteral("示例运行完成：") + answer.value(u"bars").asNumber().text()
                                + QStringLiteral(" 根 K 线，") + QString::number(answer.value(u"signals").toArray().size())
                                + QStringLiteral(" 个信号")
                          : QStringLiteral("Python 语法校验通过（不执行导入，不校验 SDK 契约）"));
        } else {
            // Each issue becomes "path:line:column message", with 1 for a line or column that is
            // no usable number. An answer can carry issues, an error, or both.
            for (const JsonObject &issue : result.issues()) {
                appendLog(QStringLiteral("ERROR"), issue.value(u"path").toString() + u':'
                                                       + QString::number(truncatedNumber(issue.value(u"line"), 1)) + u':'
                                                       + QString::number(truncatedNumber(issue.value(u"column"), 1)) + u' '
                                                       + issue.value(u"message").toString());
            }
            if (const JsonValue error = answer.value(u"error"); !error.isNull())
                appendLog(QStringLiteral("ERROR"), error.toString());
            consoleTab_ = QStringLiteral("错误信息");
        }
        // The program's output is logged for passing and failing runs alike. After a failure the
        // console is on the error tab, so this DEBUG entry shows once the user changes tabs.
        if (const QString output = answer.value(u"output").toString(); !output.isEmpty())
            appendLog(QStringLiteral("DEBUG"), output);
        inspectorTab_ = QStringLiteral("校验结果");
    } catch (const std::exception &error) {
        failure = failureText(error);
    }
    // An exception can also arrive from an await that outlived the controller. That is why the
    // handler above just stores the text in a local and members wait until after this test.
    if (alive.expired())
        co_return;
    if (failure) {
        // Storing a failed result makes resultState report a check that did not pass, where an
        // empty one would read as never checked.
        lastResult_ = StrategySourceResult(JsonObject{{QStringLiteral("ok"), false}, {QStringLiteral("error"), *failure}});
        appendLog(QStringLiteral("ERROR"), *failure);
        consoleTab_ = QStringLiteral("错误信息");
        inspectorTab_ = QStringLiteral("校验结果");
    }
    // The earlier notifications went out with busy_ still true; this last one lets the listeners
    // see the idle state.
    busy_ = false;
    changed();
}

// The document takes the path first: should it throw, no tab has been opened for it.
void QuantSourceWorkspaceController::activate(const QString &path)
{
    document().setActiveCodePath(path);
    files_.open(path);
    changed();
}

// The snapshot goes even if the new files equal the checked ones, so they need a check of their
// own. lastResult_ stays.
void QuantSourceWorkspaceController::reload()
{
    files_.reset(document().codeFiles(), QuantSourceWorkspaceFiles::entryPath);
    document().setActiveCodePath(QuantSourceWorkspaceFiles::entryPath);
    passedSnapshot_.reset();
    changed();
}

std::pair<int, int> QuantSourceWorkspaceController::jumpPosition(const JsonObject &issue, const QList<int> &lineLengths)
{
    if (lineLengths.isEmpty())
        return {0, 0};
    const int line = std::clamp(truncatedNumber(issue.value(u"line"), 1) - 1, 0, int(lineLengths.size()) - 1);
    const int offset = std::clamp(truncatedNumber(issue.value(u"column"), 1) - 1, 0, lineLengths.at(line));
    return {line, offset};
}

// Nothing is deleted for an index out of range, a declined question or when no confirm callback
// was given, since confirmed starts false. Exceptions end in the log, not at the caller, who gets
// no text in these cases.
QCoro::Task<std::optional<QString>> QuantSourceWorkspaceController::removeParameter(int index)
{
    const AliveToken::Watch alive = alive_.watch();
    try {
        const PythonStrategyProject project = document().pythonProject();
        JsonArray parameters = project.parameters();
        if (index < 0 || index >= parameters.size())
            co_return std::nullopt;
        const QString id = parameters.at(index).toObject().value(u"id").toString();
        bool confirmed = false;
        if (options_.confirm) {
            auto asking = options_.confirm(QStringLiteral("删除 Python 参数"),
                                           QStringLiteral("删除 ") + id + QStringLiteral("？请同步调整源码中对该参数的读取。"),
                                           QStringLiteral("删除"));
            confirmed = co_await std::move(asking);
        }
        if (alive.expired() || !confirmed)
            co_return std::nullopt;
        parameters.removeAt(index);
        // The project is read again after the question, so changes made meanwhile to parts other
        // than its parameters are not overwritten by the earlier copy.
        document().setPythonProject(document().pythonProject().withParameters(parameters));
        changed();
        co_return document().codeFiles().value(PythonStrategyProject::fileName).toString();
    } catch (const std::exception &error) {
        if (!alive.expired())
            appendLog(QStringLiteral("ERROR"), failureText(error));
    }
    co_return std::nullopt;
}

} // namespace tavrin
