#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace tavrin {

// Where pictures of a result card are written: "close_order_" and the
// milliseconds since the epoch, as PNG.
class TradeResultPictureFiles {
public:
    // The base name for the instant.
    static QString baseName(qint64 epochMs);

    // A new file in this process's private temporary folder (made on first
    // use, removed at exit); none when it cannot be written.
    static std::optional<QString> writeForSharing(const QByteArray &png, qint64 epochMs);

    // A new file in the folder, the pictures folder when none is given;
    // an existing file is never replaced: a later copy gets " (2)", " (3)"...
    static std::optional<QString> saveToGallery(const QByteArray &png, qint64 epochMs, QString folder = {});

    TradeResultPictureFiles() = delete;
};

} // namespace tavrin
