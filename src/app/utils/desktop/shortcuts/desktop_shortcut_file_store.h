#pragma once

#include <QCoroTask>
#include <QString>

#include <optional>

namespace tavrin {

// The bindings file, "desktop-shortcuts-v1.json" in the application-support
// folder. The file work runs off the UI thread.
class DesktopShortcutFileStore {
public:
    // A bindings file is a few kilobytes; anything past this is not one,
    // and is not read into memory.
    static constexpr qint64 maxFileBytes = qint64(1) << 20;

    explicit DesktopShortcutFileStore(const QString &supportDirectory);

    static QString fileName();
    // The process's store in the application-support folder, made at its
    // first use.
    static DesktopShortcutFileStore &application();

    const QString &file() const noexcept { return file_; }

    // The file's UTF-8 text, or nothing when there is no file. Throws
    // FileSystemException when it cannot be read or is larger than
    // maxFileBytes, FormatException when it is not UTF-8.
    QCoro::Task<std::optional<QString>> read() const;
    // Replaces the file through the sibling "<file>.tmp" (flushed, then
    // renamed over it); the sibling never outlives the call, whether the
    // write succeeded or not. Throws FileSystemException on failure, with
    // the old file in place.
    QCoro::Task<void> write(QString text) const;

private:
    QString file_;
};

} // namespace tavrin
