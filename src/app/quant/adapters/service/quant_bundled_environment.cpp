/*
 * Checks that a Python interpreter works and records digests of the files a run depends on. verify
 * first swaps a bundled record for one freshly resolved by the runtime, then runs probe, and
 * hashes the interpreter and the SDK on a worker thread only after the probe has passed. probe
 * starts a short-lived child process, gathers its two streams through ProbeOutput and compares the
 * JSON answer with the record. bindingId stands apart: it derives the key under which the
 * runtime's catalog must list a binding.
 */
#include "app/quant/adapters/service/quant_bundled_environment.h"

#include "app/quant/host/quant_time_limit.h"
#include "app/quant/persistence/quant_encoding.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_parser.h"

#include <QCoroFuture>
#include <QCoroSignal>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QtConcurrent>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringDecoder>

#include <array>
#include <chrono>
#include <memory>

namespace tavrin {

using namespace std::chrono_literals;

namespace {

// Bytes, summed over both streams. Exactly 65536 still passes; 65537 is over.
constexpr qint64 outputBudget = 65536;

// Changing this list changes the binding ids, and readCatalog then rejects a manifest whose keys
// were made from the old list.
constexpr std::array identityMembers{u"platform",         u"python_version",   u"runtime_archive_sha256",
                                     u"sdk_commit",       u"sdk_source_sha256", u"worker_sha256",
                                     u"strategy_api_major", u"protocol_major",  u"adapter",
                                     u"contracts"};

// Both streams of the child, read into texts under one byte budget.
struct ProbeOutput {
    qint64 counter = 0;
    QString out;
    QString err;
    // One stateful decoder per stream: a UTF-8 character split between two chunks is completed by
    // the next chunk of the same stream, which a shared decoder would garble.
    QStringDecoder outDecoder{QStringDecoder::Utf8};
    QStringDecoder errDecoder{QStringDecoder::Utf8};

    bool overBudget() const { return counter > outputBudget; }

    void collect(QProcess &child, QProcess::ProcessChannel channel)
    {
        // readAll reads the current channel only, so the channel must be chosen before each read.
        child.setReadChannel(channel);
        const QByteArray chunk = child.readAll();
        if (chunk.isEmpty())
            return;
        // Counted before the check, so the chunk that crosses the budget is dropped whole. The
        // counter never goes down, so later chunks are dropped too.
        counter += chunk.size();
        if (!overBudget()) {
            if (channel == QProcess::StandardOutput)
                out += outDecoder(chunk);
            else
                err += errDecoder(chunk);
            return;
        }
        child.kill();
    }
};

// Takes the shared pointer by value, so the coroutine frame keeps the child alive while it waits.
// The loop is needed because stateChanged also fires when the child goes from starting to running.
QCoro::Task<void> untilFinished(std::shared_ptr<QProcess> child)
{
    // A child that never started ends here too (it never finishes).
    while (child->state() != QProcess::NotRunning)
        co_await qCoro(child.get(), &QProcess::stateChanged);
}

struct Digests {
    QString python;
    JsonObject sdkFiles;
    QString failure;
};

QString fileDigest(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return quantSha256(file.readAll());
}

// Runs on a worker thread and reports trouble as text in failure, which verify turns into a
// StateError. One unreadable file ends the whole listing.
Digests digestsOf(const QString &python, const QString &sdkRoot)
{
    Digests digests;
    // The canonical path follows symbolic links, so the digest is that of the real interpreter
    // file. For a missing file the path is empty, the open fails and the failure below is
    // reported.
    digests.python = fileDigest(QFileInfo(python).canonicalFilePath());
    if (digests.python.isEmpty()) {
        digests.failure = QStringLiteral("无法读取解释器");
        return digests;
    }
    const QDir root(sdkRoot);
    QStringList paths;
    QDirIterator files(sdkRoot, QDir::Files | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (files.hasNext())
        paths.append(root.relativeFilePath(files.next()));
    // Directory iteration has no fixed order; sorting inserts the members in the same order for
    // the same tree.
    paths.sort();
    for (const QString &path : paths) {
        const QString digest = fileDigest(root.filePath(path));
        if (digest.isEmpty()) {
            digests.failure = QStringLiteral("无法读取 SDK 文件：") + path;
            return digests;
        }
        digests.sdkFiles.insert(path, digest);
    }
    if (digests.sdkFiles.isEmpty())
        digests.failure = QStringLiteral("SDK 目录为空");
    return digests;
}

} // namespace

QCoro::Task<JsonObject> QuantProbedEnvironments::verify(JsonObject environment)
{
    // A binding of the application's own runtime is resolved afresh, so
    // that its files are checked against its identity each time.
    const QuantBundledRuntime runtime = runtime_;
    const JsonValue bindingId = environment.value(u"binding_id");
    if (runtime.directory() && environment.value(u"kind") == JsonValue("bundled") && bindingId.isString()) {
        // The resolved record replaces the caller's whole record, so paths and digests handed in
        // with it do not survive. Records of another kind, or without a string binding id, are
        // probed as they came.
        QCoro::Task<JsonObject> resolving = runtime.resolve(bindingId.asString());
        environment = co_await std::move(resolving);
    }
    co_await QuantBundledEnvironment::probe(environment);
    const QString python = environment.value(u"python").toString();
    const QString sdkRoot = environment.value(u"sdk_root").toString();
    // A named future: GCC 12 destroys a capturing lambda of a co_await
    // expression twice.
    QFuture<Digests> hashing = QtConcurrent::run(&digestsOf, python, sdkRoot);
    const Digests digests = co_await hashing;
    if (!digests.failure.isEmpty())
        throw StateError(QStringLiteral("内置 Python 环境不完整：") + digests.failure);
    environment.insert(QStringLiteral("python_sha256"), digests.python);
    environment.insert(QStringLiteral("sdk_files"), digests.sdkFiles);
    co_return environment;
}

QCoro::Task<JsonObject> QuantProbedEnvironments::resolveBundled(std::optional<QString> bindingId)
{
    // The runtime is copied: the coroutine may outlive this object's call.
    const QuantBundledRuntime runtime = runtime_;
    // Without an id the runtime picks the catalog's default binding.
    co_return co_await runtime.resolve(std::move(bindingId));
}

QString QuantBundledEnvironment::bindingId(const JsonObject &description)
{
    JsonObject identity;
    // Only the listed members are copied, so a path such as "sdk_root" can change without changing
    // the id.
    for (const char16_t *member : identityMembers) {
        const QString key = QString::fromUtf16(member);
        identity.insert(key, description.value(key));
    }
    return QStringLiteral("bundle:") + quantDigest(identity);
}

QString QuantBundledEnvironment::probeProgram()
{
    // Importing ssl and sqlite3 loads their native libraries, so a broken one fails the probe and
    // not a later run. The keys printed here must match those that probe reads from the answer.
    return QStringLiteral(
        "import sys,decimal,ssl,sqlite3,json;print(json.dumps({\"version\":\"Python \"+sys.version.split()[0],"
        "\"decimal\":str(decimal.Decimal(\"0.1\")+decimal.Decimal(\"0.2\")),\"ssl\":bool(ssl.OPENSSL_VERSION),"
        "\"sqlite\":sqlite3.connect(\":memory:\").execute(\"select 1\").fetchone()[0]}))");
}

QCoro::Task<void> QuantBundledEnvironment::probe(JsonObject environment)
{
    const JsonValue python = environment.value(u"python");
    // Nothing has been started yet, so the message ends without any error output.
    if (!python.isString())
        throw StateError(QStringLiteral("内置 Python 健康检查失败："));

    auto child = std::make_shared<QProcess>();
    auto output = std::make_shared<ProbeOutput>();
    // Starts empty, so variables of the application such as PYTHONPATH do not reach the child.
    QProcessEnvironment childEnvironment;
    childEnvironment.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
    child->setProcessEnvironment(childEnvironment);
    child->setProgram(python.asString());
    // -I keeps the user's site packages and PYTHON* variables out, and -B stops the interpreter
    // from writing bytecode files.
    child->setArguments({QStringLiteral("-I"), QStringLiteral("-B"), QStringLiteral("-c"), probeProgram()});
    // A read from standard input meets end of file at once instead of hanging until the time-out.
    child->setStandardInputFile(QProcess::nullDevice());
    QProcess *raw = child.get();
    // The handlers capture the raw pointer: a shared pointer stored in the child's own connection
    // would keep the child alive for as long as the connection lasts.
    QObject::connect(raw, &QProcess::readyReadStandardOutput, raw,
                     [raw, output] { output->collect(*raw, QProcess::StandardOutput); });
    QObject::connect(raw, &QProcess::readyReadStandardError, raw,
                     [raw, output] { output->collect(*raw, QProcess::StandardError); });
    child->start(QIODevice::ReadOnly);

    // co_await is not allowed inside a catch handler, so the exception is kept here and the
    // clean-up that awaits happens after it.
    std::exception_ptr waitFailure;
    try {
        QCoro::Task<void> exited = awaitWithin(untilFinished(child), 15s, QStringLiteral("Python environment probe timed out"));
        co_await std::move(exited);
    } catch (...) {
        waitFailure = std::current_exception();
    }
    if (waitFailure) {
        child->kill();
        // A second time-out is swallowed, so the caller gets the first failure and not the one
        // from the clean-up.
        try {
            QCoro::Task<void> killed =
                awaitWithin(untilFinished(child), 5s, QStringLiteral("Python environment probe outlived its kill"));
            co_await std::move(killed);
        } catch (...) {
        }
        QObject::disconnect(raw, nullptr, raw, nullptr);
        std::rethrow_exception(waitFailure);
    }
    // What the child wrote just before it ended.
    output->collect(*raw, QProcess::StandardOutput);
    output->collect(*raw, QProcess::StandardError);
    QObject::disconnect(raw, nullptr, raw, nullptr);

    // A process that failed to start can still show a normal exit with code 0, so its error is
    // tested as well.
    const bool exitedCleanly = child->error() != QProcess::FailedToStart
                               && child->exitStatus() == QProcess::NormalExit && child->exitCode() == 0;
    JsonObject answer;
    // The budget is tested again because the child may have ended by itself before the kill
    // reached it. In either bad case the answer stays empty and the comparisons below fail.
    if (exitedCleanly && !output->overBudget()) {
        const JsonValue parsed = Json::parse(output->out);
        if (!parsed.isObject())
            throw FormatException(QStringLiteral("The probe's answer is not a JSON object"));
        answer = parsed.asObject();
    }
    const JsonValue sqlite = answer.value(u"sqlite");
    // The decimal sum must print as exactly 0.3; binary floating point would give
    // 0.30000000000000004.
    const bool passed = answer.value(u"version") == environment.value(u"python_version")
                        && answer.value(u"decimal") == JsonValue(QStringLiteral("0.3"))
                        && answer.value(u"ssl") == JsonValue(true) && sqlite.isInteger()
                        && sqlite.asNumber().toInt64() == 1;
    if (!passed)
        throw StateError(QStringLiteral("内置 Python 健康检查失败：") + output->err);
}

} // namespace tavrin
