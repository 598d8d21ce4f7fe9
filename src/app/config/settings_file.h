#pragma once

#include <QByteArray>
#include <QString>

namespace tavrin {

// What reading a settings-sized file gave: its bytes (a leading UTF-8
// byte-order mark dropped), or that there is no file, or why it was not
// read.
struct SettingsFileRead {
    enum class Status { read, missing, refused };
    Status status = Status::missing;
    QByteArray bytes;
    QString problem; // refused: why, in words for the user ("is a named pipe (FIFO)")
};

// Reads a settings file the way every settings-sized loader must: from a
// regular file only (a symbolic link is followed when it leads to one), at
// most maxBytes of it, and without ever waiting on what is no file. A
// named pipe, a device, a socket, a folder, a link that leads nowhere or
// round in a loop, and a file larger than maxBytes are refused with their
// reason, unread. On POSIX systems the file is opened without blocking and
// checked again on the open handle, so a file swapped for a pipe between
// the check and the open is still refused.
class SettingsFile {
public:
    static SettingsFileRead read(const QString &path, qint64 maxBytes);
};

} // namespace tavrin
