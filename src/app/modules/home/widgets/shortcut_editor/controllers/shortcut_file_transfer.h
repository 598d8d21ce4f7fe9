#pragma once

#include <QCoroTask>
#include <QString>

namespace tavrin {

// Reading and writing exported shortcut files, off the UI thread.
class ShortcutFileTransfer {
public:
    // The largest file an import reads.
    static constexpr qint64 maxImportBytes = 1048576;

    // Replaces whatever is at the path with the UTF-8 text, flushed to disk
    // before it takes the name. Throws FileSystemException.
    static QCoro::Task<void> write(QString path, QString text);
    // The file's text. A file larger than maxImportBytes is refused before
    // it is read, with FormatException("快捷键文件不能超过 1 MB"); one that
    // cannot be read, or is not UTF-8, throws FileSystemException.
    static QCoro::Task<QString> read(QString path);

    ShortcutFileTransfer() = delete;
};

} // namespace tavrin
