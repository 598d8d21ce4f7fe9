/*
 * Decides whether the app's private Python runtime can be used, and gives a reason when it cannot.
 * inspect() finds the support folder, returns early when there is no description file and hands
 * the rest to inspectDescription(). That one reads the description, resolves its two paths under
 * the runtime folder, checks that they exist and then has the interpreter import the SDK in a
 * child process. The cheap checks come first, and the first failure ends the run with its own
 * message. The steps are coroutines, so reading the file and waiting for the child do not block
 * the calling thread.
 */
#include "app/modules/home/workbench/runtime/quant_runtime_manager.h"

#include "app/modules/home/workbench/runtime/quant_runtime_description.h"

#include "app/quant/ziv/ziv_process_wait.h"
#include "app/utils/errors/exceptions.h"

#include <QCoroFuture>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QtConcurrent>

#include <chrono>
#include <memory>

#include <signal.h>
#include <unistd.h>

namespace tavrin {

namespace {

QString noRuntime()
{
    return QStringLiteral("Python 运行环境未就绪：尚无应用私有的已验证 Runtime。");
}

// The description's text, or none when it cannot be read within its limit.
std::optional<QByteArray> readDescription(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > QuantRuntimeDescription::sizeLimit)
        return std::nullopt;
    // The one extra byte bounds the read even when the file has grown since the size check.
    return file.read(QuantRuntimeDescription::sizeLimit + 1);
}

// The probe's environment, built fresh each time: nothing of the
// application's own but the system folders a Python needs.
QProcessEnvironment probeEnvironment()
{
    QProcessEnvironment environment;
    // Keeps packages in the user's own site folder out, so an SDK found there cannot answer for
    // the one in the runtime.
    environment.insert(QStringLiteral("PYTHONNOUSERSITE"), QStringLiteral("1"));
    // The import would otherwise leave bytecode caches in the folder it inspects.
    environment.insert(QStringLiteral("PYTHONDONTWRITEBYTECODE"), QStringLiteral("1"));
    environment.insert(QStringLiteral("PYTHONUNBUFFERED"), QStringLiteral("1"));
    const QProcessEnvironment own = QProcessEnvironment::systemEnvironment();
    // Variables such as PYTHONPATH and PYTHONHOME are left behind because they would change which
    // modules the probe finds. Unset or empty names are skipped rather than passed on as empty.
    for (const char *name : {"SystemRoot", "WINDIR", "TEMP", "TMP", "TMPDIR"}) {
        const QString key = QString::fromLatin1(name);
        const QString value = own.value(key);
        if (!value.isEmpty())
            environment.insert(key, value);
    }
    return environment;
}

} // namespace

QuantRuntimeStatus QuantRuntimeStatus::notReady(QString why)
{
    QuantRuntimeStatus status;
    status.message = std::move(why);
    return status;
}

std::optional<RuntimeDevelopmentOverride> RuntimeDevelopmentOverride::fromEnvironment()
{
    // Both must be set, and a variable set to an empty text counts as set.
    if (qEnvironmentVariableIsSet("TAVRIN_TRADER_QUANT_DEV_PYTHON")
        && qEnvironmentVariableIsSet("TAVRIN_TRADER_QUANT_DEV_SDK_SOURCE"))
        return RuntimeDevelopmentOverride{};
    return std::nullopt;
}

QuantRuntimeManager::QuantRuntimeManager(std::optional<RuntimeDevelopmentOverride> development,
                                         std::optional<QString> supportDirectory)
    : development_(development), supportDirectory_(std::move(supportDirectory))
{
}

QString QuantRuntimeManager::supportDirectory() const
{
    if (supportDirectory_)
        return *supportDirectory_;
    // Qt returns an empty text when it cannot determine the location. inspect() calls this outside
    // its try block, so the error reaches the caller instead of becoming a status.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (folder.isEmpty())
        throw StateError(QStringLiteral("The application support folder is unknown"));
    return folder;
}

QString QuantRuntimeManager::probeScript()
{
    // A failed import of any of the three names ends Python with a non-zero code, which probeSdk()
    // takes as no answer. On success the output is a single JSON object.
    return QStringLiteral("from tavrin_trader import TavrinTraderClient, Strategy, StrategyRunner\n"
                          "import tavrin_trader, json, platform\n"
                          "print(json.dumps({\"version\": tavrin_trader.__version__, "
                          "\"python_version\": platform.python_version(), "
                          "\"python_implementation\": platform.python_implementation()}))\n");
}

std::optional<QString> QuantRuntimeManager::resolveUnderRoot(const QString &runtimeDirectory,
                                                             const QString &relativePath)
{
    // Refuses ".." anywhere in the text, so a harmless name like "a..b" is turned down too.
    if (relativePath.startsWith(u'/') || relativePath.contains(QStringLiteral("..")) || relativePath.contains(u'\\'))
        return std::nullopt;
    const QString root = QDir::cleanPath(QDir(runtimeDirectory).absolutePath());
    const QString candidate = QDir::cleanPath(root + QDir::separator() + relativePath);
    const QString prefix = root.endsWith(QDir::separator()) ? root : root + QDir::separator();
    // The prefix ends in a separator, so for the root "/s/QuantRuntime" the path
    // "/s/QuantRuntime2/x" fails, and so does an empty or "." path, which cleans to the root
    // itself. The comparison is textual and follows no links.
    if (!candidate.startsWith(prefix))
        return std::nullopt;
    return candidate;
}

QCoro::Task<std::optional<QuantRuntimeManager::ProbeAnswer>> QuantRuntimeManager::probeSdk(QString python)
{
    auto child = std::make_shared<QProcess>();
    child->setProcessEnvironment(probeEnvironment());
    child->setProgram(python);
    child->setArguments({QStringLiteral("-c"), probeScript()});
    child->setStandardInputFile(QProcess::nullDevice());
    // Its own group, so a probe that forks is ended whole.
    child->setChildProcessModifier([] { ::setsid(); });
    child->start(QIODevice::ReadOnly);
    auto starting = processStarted(*child);
    // Leaves before the kill below: without a process the id is 0, and signalling group 0 would
    // hit the application's own group.
    if (!co_await std::move(starting))
        co_return std::nullopt;
    // Taken before the wait because processId() no longer gives the id once the child has ended.
    // After setsid() the child's id is also its group's id.
    const qint64 group = child->processId();
    auto exiting = processExited(*child, std::chrono::milliseconds(probeLimitMs));
    const bool exited = co_await std::move(exiting);
    ::kill(static_cast<pid_t>(-group), SIGKILL);
    // The kill above runs after a normal exit as well, to end helpers left in the group. After a
    // timeout the child itself has just been killed, and this short wait lets QProcess notice
    // before its destructor would block on it.
    if (!exited) {
        auto reaping = processExited(*child, std::chrono::milliseconds(2000));
        co_await std::move(reaping);
    }
    if (!exited || child->exitStatus() != QProcess::NormalExit || child->exitCode() != 0)
        co_return std::nullopt;
    co_return QuantRuntimeDescription::readProbeAnswer(child->readAllStandardOutput());
}

QCoro::Task<QuantRuntimeStatus> QuantRuntimeManager::inspect() const
{
    const QString runtimeDirectory = QDir(supportDirectory()).absoluteFilePath(QStringLiteral("QuantRuntime"));
    const QString descriptionPath = runtimeDirectory + QDir::separator() + QStringLiteral("active.json");
    if (!QFileInfo(descriptionPath).isFile())
        co_return QuantRuntimeStatus::notReady(noRuntime());
    try {
        auto inspecting = inspectDescription(runtimeDirectory, descriptionPath);
        // Awaited inside the try block, since an exception from the task surfaces at the await.
        co_return co_await std::move(inspecting);
    } catch (const std::exception &) {
        co_return QuantRuntimeStatus::notReady(QStringLiteral("无法读取本机运行环境清单。"));
    }
}

QCoro::Task<QuantRuntimeStatus> QuantRuntimeManager::inspectDescription(QString runtimeDirectory,
                                                                        QString descriptionPath) const
{
    // The worker gets its own copy of the path. The coroutine's parameters are values for a
    // similar reason: references could dangle while it is suspended.
    QFuture<std::optional<QByteArray>> reading = QtConcurrent::run(readDescription, descriptionPath);
    const std::optional<QByteArray> text = co_await reading;
    if (!text)
        throw StateError(QStringLiteral("The runtime description cannot be read"));
    const std::variant<QuantRuntimeDescription, QString> read = QuantRuntimeDescription::read(*text);
    if (const QString *why = std::get_if<QString>(&read))
        co_return QuantRuntimeStatus::notReady(*why);
    const QuantRuntimeDescription &description = std::get<QuantRuntimeDescription>(read);
    // The three values are dereferenced below without a test, which relies on read() giving a
    // reason instead of a description when one is missing.
    const std::optional<QString> sdkVersion = description.sdkVersion;
    const std::optional<QString> pythonRelative = description.pythonRelativePath;
    const std::optional<QString> environmentRelative = description.environmentRelativePath;
    const std::optional<QString> python = resolveUnderRoot(runtimeDirectory, *pythonRelative);
    const std::optional<QString> environment = resolveUnderRoot(runtimeDirectory, *environmentRelative);
    if (!python || !environment)
        co_return QuantRuntimeStatus::notReady(QStringLiteral("本机运行环境路径无效。"));
    if (!QFileInfo(*python).isFile() || !QFileInfo(*environment).isDir())
        co_return QuantRuntimeStatus::notReady(QStringLiteral("本机运行环境文件不完整，需要修复或重新安装。"));

    auto probing = probeSdk(*python);
    const std::optional<ProbeAnswer> probe = co_await std::move(probing);
    // The versions are compared as plain text, so two spellings of the same version count as
    // different.
    if (!probe || std::get<2>(*probe) != *sdkVersion)
        co_return QuantRuntimeStatus::notReady(QStringLiteral("SDK 导入或版本校验失败，需要重新准备运行环境。"));

    QuantRuntimeStatus status;
    status.ready = true;
    status.pythonPath = python;
    status.sdkVersion = sdkVersion;
    status.implementation = std::get<0>(*probe);
    status.pythonVersion = std::get<1>(*probe);
    co_return status;
}

} // namespace tavrin
