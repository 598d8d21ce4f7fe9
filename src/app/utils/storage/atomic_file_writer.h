#pragma once

#include <QByteArray>
#include <QString>

namespace tavrin {

// Replaces a file's content so that a reader, or the next start after a
// crash or a power cut, sees either the old content or the new one, never a
// mix and never nothing: the bytes go to the sibling "<path>.tmp", are
// flushed to the disk, the sibling is renamed over the file, and the rename
// itself is made durable (the folder is synced on POSIX; on Windows the move
// is written through). Plain functions on copied arguments, so they may run
// on a worker thread.
class AtomicFileWriter {
public:
    // Both steps; the error text, empty on success.
    static QString write(const QString &path, const QByteArray &bytes);

    // The first step alone: the bytes are on the disk under the temporary
    // name and the file itself is untouched.
    static QString writeTemporary(const QString &path, const QByteArray &bytes);
    // The second step: renames the temporary sibling over the file and
    // waits until the rename is on the disk.
    static QString commitTemporary(const QString &path);

    // Removes a temporary sibling that a process killed between the two
    // steps left behind; call it where the file is opened, before any
    // write. Harmless when there is none; the error text, empty on success.
    static QString removeStaleTemporary(const QString &path);

    static QString temporaryPath(const QString &path);

    // For files that several writers (threads or processes) may replace at
    // once: the bytes go to a sibling of a name of their own,
    // "<path>.<process id>_<secure random number>.pending", created
    // exclusively, so no two writers ever share one; it is flushed, closed
    // and renamed over the file in one step, and removed again on every
    // failure. A writer killed half way leaves its sibling behind, which
    // readers of the folder skip. The error text, empty on success.
    static QString writeThroughPending(const QString &path, const QByteArray &bytes);

    // A fresh name for that sibling.
    static QString pendingPath(const QString &path);
    static bool isPendingPath(QStringView path);
};

} // namespace tavrin
