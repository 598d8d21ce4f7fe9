/*
 * Builds a private Python environment in the "QuantRuntime" folder from the bundle's default
 * binding, unless the one there already belongs to that binding. ensureInstalled collects a Plan,
 * asks the interpreter for its module paths through a child process, and hands the file work to
 * worker threads. The file active.json marks a finished installation: install removes it before
 * changing the environment and writes it last, and isCurrent looks for it. An installation that
 * breaks off in between is therefore built anew at the next call.
 */
#include "app/modules/home/workbench/runtime/quant_runtime_installer.h"

#include "app/quant/adapters/service/quant_bundled_runtime.h"
#include "app/quant/ziv/ziv_process_wait.h"
#include "app/utils/json/json_parser.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_writer.h"
#include "app/utils/log/log.h"

#include <QCoroFuture>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSaveFile>
#include <QtConcurrent>

#include <chrono>
#include <memory>

namespace tavrin {

namespace {

using namespace std::chrono_literals;

// These are relative to the runtime directory, and the first two go into active.json as they
// stand. install repeats parts of them as "env/bin" and "../lib/tavrin_sdk", so a change here
// needs the same change there.
const QString environmentFolder = QStringLiteral("env");
const QString interpreterPath = QStringLiteral("env/bin/python3");
const QString sdkFolder = QStringLiteral("env/lib/tavrin_sdk");

struct Plan {
    QString runtimeDirectory;
    QString bindingId;
    QString python;
    QString pythonVersion;
    QString sdkRoot;
    QStringList standardPaths;
};

QString descriptionPath(const QString &runtimeDirectory)
{
    return runtimeDirectory + QStringLiteral("/active.json");
}

bool isCurrent(const QString &runtimeDirectory, const QString &bindingId)
{
    QFile file(descriptionPath(runtimeDirectory));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    try {
        const JsonValue description = Json::parse(QByteArrayView(file.read(1048576)));
        // Only the binding id is compared, not the copied files. isFile follows the link, so an
        // interpreter that has gone from its place also makes the installation count as not
        // current.
        return description.isObject() && description.asObject().value(u"bundle_binding") == JsonValue(bindingId)
               && QFileInfo(runtimeDirectory + u'/' + interpreterPath).isFile();
    } catch (const FormatException &) {
        return false;
    }
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    // QSaveFile writes to a temporary file and puts it in place at commit, so a failed write
    // leaves an earlier file as it was.
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

// The SDK's version as its package declares it.
QString sdkVersionOf(const QString &packageFolder)
{
    QFile file(packageFolder + QStringLiteral("/__init__.py"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Matches a whole line such as __version__ = "1.4.0" and captures 1.4.0. Without a match the
    // result is empty, which install takes as a failure.
    static const QRegularExpression pattern(QStringLiteral("^__version__ = \"([^\"]+)\"$"),
                                            QRegularExpression::MultilineOption);
    return pattern.match(QString::fromUtf8(file.readAll())).captured(1);
}

// The worker's part: files only. False when any step fails.
bool install(const Plan &plan)
{
    QDir runtime(plan.runtimeDirectory);
    if (!runtime.mkpath(QStringLiteral(".")))
        return false;
    // First away: while the files change, no description names them.
    QFile::remove(descriptionPath(plan.runtimeDirectory));
    // The old folder must go first, since QFile::link and QFile::copy do not overwrite existing
    // files and would fail below.
    QDir(runtime.filePath(environmentFolder)).removeRecursively();
    if (!runtime.mkpath(QStringLiteral("env/bin")) || !runtime.mkpath(sdkFolder + QStringLiteral("/tavrin_trader")))
        return false;
    if (!QFile::link(plan.python, runtime.filePath(interpreterPath)))
        return false;
    // For "/opt/py/bin/python3" home is "/opt/py/bin", the folder of the link's target and not of
    // the link.
    const QString home = QFileInfo(plan.python).absolutePath();
    const QByteArray configuration = "home = " + home.toUtf8() + "\ninclude-system-site-packages = false\nversion = "
                                     + plan.pythonVersion.toUtf8() + "\n";
    if (!writeFile(runtime.filePath(QStringLiteral("env/pyvenv.cfg")), configuration))
        return false;
    // The path file replaces the computed module path: the standard
    // library's folders, then our SDK (relative to the file's folder).
    const QByteArray paths = (plan.standardPaths.join(u'\n') + QStringLiteral("\n../lib/tavrin_sdk\n")).toUtf8();
    // Seen from env/bin, "../lib/tavrin_sdk" leads to env/lib/tavrin_sdk, the parent of the copied
    // package, as an import of tavrin_trader needs.
    if (!writeFile(runtime.filePath(QStringLiteral("env/bin/python3._pth")), paths))
        return false;
    const QDir package(plan.sdkRoot + QStringLiteral("/tavrin_trader"));
    // Takes the .py files directly in the package folder; subfolders are not copied.
    const QStringList sources = package.entryList({QStringLiteral("*.py")}, QDir::Files, QDir::Name);
    if (sources.isEmpty())
        return false;
    for (const QString &name : sources) {
        if (!QFile::copy(package.filePath(name), runtime.filePath(sdkFolder + QStringLiteral("/tavrin_trader/") + name)))
            return false;
    }
    const QString sdkVersion = sdkVersionOf(package.absolutePath());
    if (sdkVersion.isEmpty())
        return false;
    JsonObject description;
    // QuantRuntimeDescription::read accepts a description only with these first three values and
    // non-empty texts in the next three; bundle_binding is what isCurrent compares.
    description.append(QStringLiteral("schema_version"), 1);
    description.append(QStringLiteral("protocol_version"), QStringLiteral("1.0"));
    description.append(QStringLiteral("verified"), true);
    description.append(QStringLiteral("python_relative_path"), interpreterPath);
    description.append(QStringLiteral("environment_relative_path"), environmentFolder);
    description.append(QStringLiteral("sdk_version"), sdkVersion);
    description.append(QStringLiteral("bundle_binding"), plan.bindingId);
    return writeFile(descriptionPath(plan.runtimeDirectory), Json::pretty(description));
}

// The standard library's folders of the interpreter, as an isolated start
// without site computes them.
QCoro::Task<QStringList> standardPathsOf(QString python)
{
    auto child = std::make_shared<QProcess>();
    QProcessEnvironment environment;
    // The child gets this PATH and inherits no other variable, so the caller's Python settings do
    // not reach it.
    environment.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
    child->setProcessEnvironment(environment);
    child->setStandardInputFile(QProcess::nullDevice());
    child->start(python, {QStringLiteral("-I"), QStringLiteral("-S"), QStringLiteral("-c"),
                          QStringLiteral("import sys\nfor p in sys.path:\n    print(p)\n")},
                 QIODevice::ReadOnly);
    auto starting = processStarted(*child);
    if (!co_await std::move(starting))
        co_return {};
    auto exiting = processExited(*child, 10s);
    if (!co_await std::move(exiting)) {
        // The killed child gets two more seconds to be reaped, so that its process has normally
        // ended before the QProcess is destroyed.
        child->kill();
        auto reaping = processExited(*child, 2s);
        co_await std::move(reaping);
        co_return {};
    }
    if (child->exitStatus() != QProcess::NormalExit || child->exitCode() != 0)
        co_return {};
    QStringList paths;
    // Two printed lines "/a" and "/b" split into three parts, the last one empty; the test for a
    // slash drops it, and relative entries too.
    for (const QString &line : QString::fromUtf8(child->readAllStandardOutput()).split(u'\n')) {
        if (line.startsWith(u'/'))
            paths.append(line);
    }
    co_return paths;
}

} // namespace

QCoro::Task<bool> QuantRuntimeInstaller::ensureInstalled(QString supportDirectory,
                                                        std::optional<QString> bundleDirectory)
{
    Plan plan;
    plan.runtimeDirectory = QDir(supportDirectory).absoluteFilePath(QStringLiteral("QuantRuntime"));
    try {
        // The loop runs to its end, so with several default bindings the values of the last one
        // stand.
        for (const QuantBundledBinding &binding : QuantBundledRuntime::readCatalog(bundleDirectory)) {
            if (!binding.isDefault)
                continue;
            plan.bindingId = binding.bindingId;
            plan.python = binding.description.value(u"python").toString();
            // "Python 3.12.4" becomes "3.12.4", the bare number that install writes into
            // pyvenv.cfg.
            plan.pythonVersion = binding.description.value(u"python_version").toString().remove(QStringLiteral("Python "));
            plan.sdkRoot = QDir(*bundleDirectory).filePath(binding.description.value(u"sdk_root").toString());
        }
    } catch (const std::exception &error) {
        Log::i(QStringLiteral("No app-private Python runtime to install: ") + exceptionText(error));
        co_return false;
    }
    // A catalog without a default binding leaves these empty and ends here.
    if (plan.bindingId.isEmpty() || plan.python.isEmpty())
        co_return false;
    QFuture<bool> checking = QtConcurrent::run(isCurrent, plan.runtimeDirectory, plan.bindingId);
    if (co_await checking)
        co_return true;
    auto listing = standardPathsOf(plan.python);
    plan.standardPaths = co_await std::move(listing);
    // This returns before install has removed anything, so a runtime already in place stays as it
    // is.
    if (plan.standardPaths.isEmpty()) {
        Log::w(QStringLiteral("The app-private Python runtime was not installed: the interpreter gave no module path"));
        co_return false;
    }
    // QtConcurrent::run copies the plan, so the worker shares no data with this coroutine.
    QFuture<bool> installing = QtConcurrent::run(install, plan);
    const bool installed = co_await installing;
    if (!installed)
        Log::w(QStringLiteral("The app-private Python runtime could not be installed in ") + plan.runtimeDirectory);
    co_return installed;
}

} // namespace tavrin
