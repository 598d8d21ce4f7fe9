/*
 * Runs the Python checker in a child process and turns its output into a StrategySourceResult.
 * check() finds an interpreter, starts the child, sends one JSON request on its standard input,
 * waits for the exit and parses what SourceChild collected. The coroutine and the runner share a
 * State, through which stop() reaches the child and leaves a flag that check() tests between its
 * waits. Failures are held until the child has been killed and reaped, then rethrown.
 */
#include "app/modules/home/workbench/strategy/checker/strategy_source_runner.h"

#include "app/modules/home/workbench/runtime/quant_runtime_manager.h"
#include "app/modules/home/workbench/strategy/checker/strict_utf8_stream.h"
#include "app/modules/home/workbench/strategy/project/strategy_code_project.h"
#include "app/quant/ziv/ziv_process_wait.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_writer.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <csignal>
#include <optional>

#include <signal.h>
#include <unistd.h>

// Resources of a static library are registered by name, outside any namespace.
static void initCheckerResources()
{
    Q_INIT_RESOURCE(strategy_source_checker);
}

namespace tavrin {

namespace {

// One child and what it has said so far.
struct SourceChild {
    QProcess process;
    // Zero until the child has started.
    qint64 group = 0;
    // One decoder per stream, because a character split over two reads must be completed by bytes
    // from the same pipe.
    StrictUtf8Stream outDecoder;
    StrictUtf8Stream errDecoder;
    QString out;
    QString err;
    bool overflow = false;
    std::optional<FormatException> decodeFailure;
    std::optional<QString> sendError;

    void signalGroup(int signalNumber) const
    {
        // A negative pid addresses the whole process group. Without the guard, group 0 would
        // signal the application's own group.
        if (group > 0)
            ::kill(static_cast<pid_t>(-group), signalNumber);
    }

    // Reads the bytes before testing for an earlier failure, so the pipe is still drained after
    // one. Failures are only recorded here, since this runs from signal handlers; check() throws
    // them later.
    void take(QProcess::ProcessChannel channel)
    {
        const bool output = channel == QProcess::StandardOutput;
        const QByteArray bytes = output ? process.readAllStandardOutput() : process.readAllStandardError();
        if (bytes.isEmpty() || decodeFailure)
            return;
        QString text;
        try {
            text = (output ? outDecoder : errDecoder).decode(bytes);
        } catch (const FormatException &error) {
            decodeFailure = error;
            signalGroup(SIGKILL);
            return;
        }
        QString &buffer = output ? out : err;
        // Counts UTF-16 units for each stream separately. A chunk that would pass the limit is
        // dropped whole, not cut.
        if (buffer.size() + text.size() <= StrategySourceRunner::streamLimit) {
            buffer.append(text);
            return;
        }
        overflow = true;
        signalGroup(SIGTERM);
    }

    // Call after the child has ended: it collects the remaining output, then lets the decoders
    // report a character left incomplete at the end.
    void finishStreams()
    {
        take(QProcess::StandardOutput);
        take(QProcess::StandardError);
        if (decodeFailure)
            return;
        try {
            outDecoder.finish();
            errDecoder.finish();
        } catch (const FormatException &error) {
            decodeFailure = error;
        }
    }
};

JsonObject requestObject(const JsonObject &files, bool run, const JsonObject &params)
{
    JsonObject request;
    request.append(QStringLiteral("files"), files);
    request.append(QStringLiteral("run"), run);
    request.append(QStringLiteral("params"), params);
    return request;
}

} // namespace

struct StrategySourceRunner::State {
    bool stopped = false;
    std::shared_ptr<SourceChild> child;

    // Whatever ends a check once its child exists: the group is killed and
    // the runner is idle again.
    void release(const std::shared_ptr<SourceChild> &ended)
    {
        ended->signalGroup(SIGKILL);
        QObject::disconnect(&ended->process, nullptr, nullptr, nullptr);
        // Leaves the state alone if it already holds another child.
        if (child == ended)
            child.reset();
    }
};

// Shared ownership lets a suspended check outlive the runner.
StrategySourceRunner::StrategySourceRunner() : state_(std::make_shared<State>()) {}

StrategySourceRunner::~StrategySourceRunner()
{
    stop();
}

QString StrategySourceRunner::checkerScript()
{
    // The resource is registered inside the initialiser, so that always happens before the file is
    // opened.
    static const QString script = [] {
        initCheckerResources();
        QFile file(QStringLiteral(":/strategy_checker/strategy_source_check.py"));
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        return QString::fromUtf8(file.readAll());
    }();
    return script;
}

namespace {
constexpr std::chrono::milliseconds reapLimit{2000};
} // namespace

bool StrategySourceRunner::isRunning() const
{
    return state_->child != nullptr;
}

// Only requests the end; check() still does the cleanup. The flag is needed because there may be
// no child yet, for example while the interpreter is being inspected.
void StrategySourceRunner::stop()
{
    state_->stopped = true;
    if (state_->child)
        state_->child->signalGroup(SIGKILL);
}

QCoro::Task<StrategySourceResult> StrategySourceRunner::check(JsonObject files, JsonObject params, bool run,
                                                              std::optional<QString> python)
{
    // A copy in the coroutine frame keeps the state alive if the runner is destroyed during a
    // wait.
    const std::shared_ptr<State> state = state_;
    if (state->child)
        throw StateError(QStringLiteral("已有任务正在运行"));
    state->stopped = false;
    const JsonObject checked = StrategyCodeProject::restore(files);

    QString interpreter;
    if (python) {
        interpreter = *python;
    } else {
        QuantRuntimeManager manager(RuntimeDevelopmentOverride::fromEnvironment());
        auto inspecting = manager.inspect();
        const QuantRuntimeStatus status = co_await std::move(inspecting);
        if (!status.pythonPath)
            throw StateError(QStringLiteral("Python 运行环境未就绪，代码编辑和保存仍可使用。")
                             + status.message.value_or(QString()));
        interpreter = *status.pythonPath;
    }
    if (state->stopped)
        throw StateError(QStringLiteral("任务已停止"));

    const auto child = std::make_shared<SourceChild>();
    state->child = child;
    // A co_await isn't allowed inside a catch handler, so the exception is stored and the reaping
    // is awaited after it.
    std::exception_ptr failure;
    std::optional<StrategySourceResult> result;
    try {
        QProcess &process = child->process;
        // Starts empty, so the child gets just these two variables and nothing from the
        // application's environment.
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
        environment.insert(QStringLiteral("PYTHONIOENCODING"), QStringLiteral("utf-8"));
        process.setProcessEnvironment(environment);
        process.setProgram(interpreter);
        // The script travels as the -c argument, which leaves standard input free for the request.
        // -u keeps Python from buffering its output.
        process.setArguments(
            {QStringLiteral("-I"), QStringLiteral("-S"), QStringLiteral("-u"), QStringLiteral("-c"), checkerScript()});
        // Its own session and process group, so one kill ends whatever it forks.
        process.setChildProcessModifier([] { ::setsid(); });
        // A shared pointer in the handlers would make the child own itself through its process's
        // connections.
        SourceChild *raw = child.get();
        QObject::connect(&process, &QProcess::readyReadStandardOutput, &process,
                         [raw] { raw->take(QProcess::StandardOutput); });
        QObject::connect(&process, &QProcess::readyReadStandardError, &process,
                         [raw] { raw->take(QProcess::StandardError); });
        QObject::connect(&process, &QProcess::errorOccurred, &process, [raw](QProcess::ProcessError error) {
            // Keeps the first write error only. It is reported last, since a child that dies early
            // can cause one too.
            if (error == QProcess::WriteError && !raw->sendError)
                raw->sendError = raw->process.errorString();
        });
        process.start(QIODevice::ReadWrite);
        auto starting = processStarted(process);
        if (!co_await std::move(starting))
            throw StateError(process.errorString());
        // After setsid() the child leads a group whose id equals its pid.
        child->group = process.processId();
        // A stop() during the start found group 0 and sent nothing, so the kill is repeated here.
        if (state->stopped)
            child->signalGroup(SIGKILL);

        process.write(Json::compact(requestObject(checked, run, params)));
        // The end of input tells the child that the request is complete.
        process.closeWriteChannel();
        auto exiting = processExited(process, exitLimit);
        if (!co_await std::move(exiting))
            throw TimeoutException(QStringLiteral("任务超过 10 秒，已停止"));
        child->finishStreams();

        // The order of these tests decides the message. A stop, a decoding failure and an overflow
        // each signal the child, so they come before the exit status, which would otherwise be
        // reported as a Python failure.
        if (state->stopped)
            throw StateError(QStringLiteral("任务已停止"));
        if (child->decodeFailure)
            throw *child->decodeFailure;
        if (child->overflow)
            throw StateError(QStringLiteral("输出超过限制，任务已停止"));
        if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
            // The exit code has no meaning after a crash, so -1 stands in for it.
            const int code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
            throw StateError(QStringLiteral("Python 检查失败（退出码 %1）：").arg(code) + child->err.left(errorExcerpt));
        }
        if (child->sendError)
            throw StateError(QStringLiteral("无法向 Python 发送源文件：") + *child->sendError);
        result.emplace(StrategySourceResult::fromText(child->out));
    } catch (...) {
        failure = std::current_exception();
    }
    // Sent after a normal exit as well, because processes the child forked may still be running.
    child->signalGroup(SIGKILL);
    if (child->process.state() != QProcess::NotRunning) {
        // Reaped here rather than by a blocking wait when the process object goes.
        auto reaping = processExited(child->process, reapLimit);
        co_await std::move(reaping);
    }
    // Comes before the rethrow, so the runner is idle again when the caller sees the error.
    state->release(child);
    if (failure)
        std::rethrow_exception(failure);
    co_return *result;
}

} // namespace tavrin
