#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace tavrin {

// One file the back end received, kept on disk so that it can be served
// back.
struct UploadedFile {
    QByteArray contentType;
    QString owner;    // the id of the account that uploaded it
    QString diskPath; // where its bytes are
};

// The files received by the upload operations, by the path they are
// served under ("/uploads/<file id>/<name>"), for the life of the server.
// The bytes go to a file of their own in the folder (named by a number,
// never by what the client sent), not to memory.
class UploadedFiles {
public:
    static QString prefix() { return QStringLiteral("/uploads/"); }

    void setFolder(const QString &folder) { folder_ = folder; }

    // Writes the bytes to disk and keeps the file under path; false when
    // they could not be written.
    bool keep(const QString &path, const QByteArray &contentType, const QByteArray &bytes, const QString &owner);
    std::optional<UploadedFile> find(const QString &path) const;
    // The bytes of a kept file; nothing when they cannot be read.
    static std::optional<QByteArray> bytes(const UploadedFile &file);
    // The served paths of the account's files, in no order.
    QStringList ownedBy(const QString &owner) const;

private:
    QString folder_;
    qint64 written_ = 0;
    QHash<QString, UploadedFile> files_;
};

} // namespace tavrin
