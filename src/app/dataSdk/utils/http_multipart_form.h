#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

namespace tavrin {

// One file of a multipart form: the part's field name, the file name the
// server sees, its content type and its bytes.
struct HttpMultipartFile {
    QString field;
    QString fileName;
    QByteArray contentType = "application/octet-stream";
    QByteArray bytes;
};

// A "multipart/form-data" body: text fields, then files, in order.
struct HttpMultipartForm {
    QList<std::pair<QString, QString>> fields;
    QList<HttpMultipartFile> files;
};

} // namespace tavrin
