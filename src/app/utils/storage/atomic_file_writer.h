#pragma once

#include <QByteArray>
#include <QString>

namespace tavrin {

// Replaces a file's content so that a reader, or the next start after a
// crash, sees either the old content or the new one, never a mix: the bytes
// go to the sibling "<path>.tmp", are flushed to the disk, and the sibling is
// then renamed over the file. Plain functions on copied arguments, so they
// may run on a worker thread.
class AtomicFileWriter {
public:
    // Both steps; the error text, empty on success.
    static QString write(const QString &path, const QByteArray &bytes);

    // The first step alone: the bytes are on the disk under the temporary
    // name and the file itself is untouched.
    static QString writeTemporary(const QString &path, const QByteArray &bytes);
    // The second step: renames the temporary sibling over the file.
    static QString commitTemporary(const QString &path);

    static QString temporaryPath(const QString &path);
};

} // namespace tavrin
