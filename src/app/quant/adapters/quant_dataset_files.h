#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace tavrin
{

// The file operations of the dataset store. None of them follows a
// symbolic link: the store's folder lies in a place other programs can
// write to, and a link planted there must never make the store read or
// replace a file elsewhere. Failures throw: FormatException for a link, a
// folder or a file where the store expects otherwise, QuantDataError
// "DATA_LIMIT" for a file above its bound, FileSystemException for the
// rest.
class QuantDatasetFiles
{
public:
    // Whether anything (a link included, even a dangling one) is at path.
    static bool exists(const QString &path);

    // The bytes of the regular file at path, at most limit of them. The
    // check is made on the opened file itself, so a link or a folder put in
    // place between a check of the name and the open is refused as well.
    static QByteArray readBounded(const QString &path, qint64 limit);

    // Creates a missing folder with its parents; with mustExist, a missing
    // folder fails with FormatException missingMessage instead. A link or
    // a file in its place is refused.
    static void ensureDirectory(const QString &path, bool mustExist = false, const QString &missingMessage = {});

    // Replaces the file's content through a pending sibling of its own; the
    // old content stays when anything fails, and the new content keeps the
    // old file's mode. A link or a folder in the file's place is refused,
    // never replaced.
    static void atomicWrite(const QString &path, const QString &text);
    static void atomicWrite(const QString &path, const QByteArray &bytes);

    // The paths of the folder's entries (links and other odd entries too),
    // sorted by path; at most limit of them, else "DATA_LIMIT" message.
    static QStringList listEntries(const QString &folder, qsizetype limit, const QString &overLimitMessage);

    // Removes the file (not following a link).
    static void remove(const QString &path);

    // What tells one version of a regular file from another without
    // reading it: its device and file number, size and times of change.
    struct Identity {
        qint64 device = 0;
        qint64 inode = 0;
        qint64 size = 0;
        qint64 modifiedNs = 0;
        qint64 changedNs = 0;
        bool operator==(const Identity &) const = default;
    };
    // The identity of the regular file at path (not following a link), or
    // nothing when there is none.
    static std::optional<Identity> identity(const QString &path);

    // Removes a pending file (of atomicWrite) whose writing process is
    // gone: a write cut short by a kill. A pending file of this process, or
    // of one still running, is left alone. Answers whether it was removed.
    static bool removeOrphanedPending(const QString &path);

    // The folder with its links resolved.
    static QString resolvedDirectory(const QString &path);
};

} // namespace tavrin
