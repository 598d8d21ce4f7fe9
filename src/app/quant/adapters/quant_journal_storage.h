#pragma once

#include <QByteArrayView>
#include <QString>

#include <memory>

namespace tavrin {

// The file operations of a journal writer, one step at a time, so that a
// failure can be told apart (and tests can make each step fail). Every
// failure throws FileSystemException with the path and the operating
// system's error.
class QuantJournalStorage {
public:
    virtual ~QuantJournalStorage();

    // Opens the file for writing at its end, creating it when missing.
    virtual void openForAppend(const QString &path) = 0;
    // Writes all the bytes at the end of the open file.
    virtual void write(QByteArrayView bytes) = 0;
    // Flushes the open file to the disk.
    virtual void flush() = 0;
    // Closes the open file; nothing when none is open. Also called after a
    // failed step, so it closes in any case before it reports a failure.
    virtual void close() = 0;
    // Cuts the file to the length and flushes it to the disk.
    virtual void truncate(const QString &path, qint64 length) = 0;

    // The real file system.
    static std::unique_ptr<QuantJournalStorage> disk();
};

} // namespace tavrin
