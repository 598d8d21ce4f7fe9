#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>

namespace tavrin {

// One file the back end received, kept so that it can be served back.
struct UploadedFile {
    QByteArray contentType;
    QByteArray bytes;
};

// The files received by the upload operations, by the path they are
// served under ("/uploads/<file id>/<name>"), for the life of the server.
class UploadedFiles {
public:
    static QString prefix() { return QStringLiteral("/uploads/"); }

    void keep(const QString &path, UploadedFile file) { files_.insert(path, std::move(file)); }
    std::optional<UploadedFile> find(const QString &path) const
    {
        const auto found = files_.constFind(path);
        if (found == files_.constEnd())
            return std::nullopt;
        return *found;
    }

private:
    QHash<QString, UploadedFile> files_;
};

} // namespace tavrin
