/*
 * Runs a short Python script in a child process to learn whether a process group exists, and turns
 * each way the child itself can fail into -1. The coroutine holds the child until it has an
 * answer.
 */
#include "app/quant/adapters/service/quant_process_group_probe.h"

#include <QCoroProcess>
#include <QProcess>
#include <QProcessEnvironment>

#include <chrono>
#include <memory>

namespace tavrin {

using namespace std::chrono_literals;

QString processGroupProbeScript()
{
    // Signal 0 only tests for existence, and the minus sign addresses the group. The pid must be
    // above 1: 0 would mean the caller's own group and -1 every process it may signal. A group
    // that exists but may not be signalled gives 4, not 3.
    return QStringLiteral("import os,sys,errno\n"
                          "try: os.kill(-int(sys.argv[1]),0)\n"
                          "except OSError as e: sys.exit(3 if e.errno==errno.ESRCH else 4)\n"
                          "sys.exit(0)");
}

QCoro::Task<int> probeProcessGroup(QString python, qint64 pid)
{
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
    process->setProcessEnvironment(environment);
    process->setProgram(python);
    process->setArguments({QStringLiteral("-I"), QStringLiteral("-c"), processGroupProbeScript(),
                           QString::number(pid)});
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QProcess &child = *process;
    const bool started = co_await qCoro(child).start(QIODevice::ReadOnly, 15s);
    if (!started)
        co_return -1;
    const bool finished = co_await qCoro(child).waitForFinished(15s);
    if (!finished) {
        child.kill();
        co_await qCoro(child).waitForFinished(5s);
        co_return -1;
    }
    // After a crash the exit code is not the script's answer, so it must not be read as a 3.
    if (child.exitStatus() != QProcess::NormalExit)
        co_return -1;
    co_return child.exitCode();
}

} // namespace tavrin
