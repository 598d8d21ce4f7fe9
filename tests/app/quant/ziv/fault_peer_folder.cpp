/*
 * Builds a throwaway folder where a copy of the fault peer sits beside a scenario.json, so a test
 * can start the peer by path and steer it through that file. Two helpers complete it: one counts
 * this process's children through /proc, the other turns a caught exception into text that tests
 * compare.
 */
#include "fault_peer_folder.h"

#include "app/utils/errors/exceptions.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <unistd.h>

namespace tavrin::test {

FaultPeerFolder::FaultPeerFolder(const JsonObject &scenario)
{
    const QString built = buildPath(QStringLiteral("peers/quant_engine_fault/quant-engine-fault"));
    EXPECT_TRUE(QFile::copy(built, peerPath())) << built.toStdString();
    write(QStringLiteral("scenario.json"), Json::compact(scenario));
}

QString FaultPeerFolder::peerPath() const
{
    return dir_.filePath(QStringLiteral("zoz-ozadeve-dezi"));
}

QString FaultPeerFolder::write(const QString &name, const QByteArray &bytes) const
{
    const QString path = dir_.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    return path;
}

int childProcessCount()
{
    const QString self = QString::number(::getpid());
    int count = 0;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        QFile status(QStringLiteral("/proc/%1/status").arg(entry));
        // A process may end between the listing and this open, and a /proc directory that is no
        // process has no status file; both are skipped.
        if (!status.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("PPid:") && line.mid(5).trimmed() == self.toLatin1())
                ++count;
        }
    }
    return count;
}

std::string failureText(std::exception_ptr failure)
{
    try {
        // The pointer must hold an exception. One that matches neither handler passes on to the
        // caller.
        std::rethrow_exception(failure);
    } catch (const TavrinException &error) {
        return error.toString().toStdString();
    } catch (const std::exception &error) {
        return std::string("other: ") + error.what();
    }
}

} // namespace tavrin::test
