/*
 * Stores uploaded bytes on disk and keeps an in-memory index from served path to disk file, type
 * and owner.
 */
#include "backend/demo/uploaded_files.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace tavrin {

bool UploadedFiles::keep(const QString &path, const QByteArray &contentType, const QByteArray &bytes,
                         const QString &owner)
{
    if (folder_.isEmpty() || !QDir().mkpath(folder_))
        return false;
    // The counter moves on even when the write fails, so no number is used twice in one run.
    const QString diskPath = folder_ + QLatin1Char('/') + QString::number(++written_);
    QSaveFile file(diskPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return false;
    // Indexed only after the commit, so find() does not give a file whose bytes were not fully
    // written. A second upload under the same path replaces the entry.
    files_.insert(path, UploadedFile{contentType, owner, diskPath});
    return true;
}

std::optional<UploadedFile> UploadedFiles::find(const QString &path) const
{
    const auto found = files_.constFind(path);
    if (found == files_.constEnd())
        return std::nullopt;
    return *found;
}

std::optional<QByteArray> UploadedFiles::bytes(const UploadedFile &file)
{
    QFile stored(file.diskPath);
    if (!stored.open(QIODevice::ReadOnly))
        return std::nullopt;
    return stored.readAll();
}

QStringList UploadedFiles::ownedBy(const QString &owner) const
{
    QStringList paths;
    for (auto it = files_.cbegin(); it != files_.cend(); ++it) {
        if (it->owner == owner)
            paths.append(it.key());
    }
    return paths;
}

} // namespace tavrin
