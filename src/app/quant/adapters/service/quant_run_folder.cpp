/*
 * Converts run ids to folder names and back, and builds a run's path from them. The way back
 * accepts only names that the way out would produce.
 */
#include "app/quant/adapters/service/quant_run_folder.h"

#include <QByteArray>

namespace tavrin {

QString quantRunFolderName(const QString &runId)
{
    return QString::fromLatin1(runId.toUtf8().toPercentEncoding());
}

std::optional<QString> quantRunIdFromFolderName(const QString &folderName)
{
    // toLatin1 replaces characters it cannot hold, so comparing the round trip rejects them.
    const QByteArray bytes = folderName.toLatin1();
    if (folderName.isEmpty() || QString::fromLatin1(bytes) != folderName)
        return std::nullopt;
    // "run%3A17%3A5" gives "run:17:5"; "run%3a17%3a5" decodes alike but fails the re-encoding
    // below.
    const QByteArray decoded = QByteArray::fromPercentEncoding(bytes);
    const QString runId = QString::fromUtf8(decoded);
    // Upper-case hex only, no needless escapes, valid UTF-8: one name per id.
    if (runId.toUtf8() != decoded || quantRunFolderName(runId) != folderName)
        return std::nullopt;
    return runId;
}

QString quantRunDirectory(const QString &hostDirectory, const QString &runId)
{
    return hostDirectory + QStringLiteral("/runs/") + quantRunFolderName(runId);
}

} // namespace tavrin
