#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace tavrin {

// One part of a "multipart/form-data" body.
struct MultipartPart {
    QString name;      // the form field, from Content-Disposition
    QString fileName;  // empty when the part is not a file
    QByteArray contentType;
    QByteArray data;
};

// A "multipart/form-data" body (RFC 7578), read enough to list its parts.
// The boundary comes from the Content-Type parameter; a sender that states
// only "multipart/form-data" is read by the boundary line the body starts
// with.
class MultipartBody {
public:
    // The parts in order, or nothing when the body is not of this form.
    static std::optional<QList<MultipartPart>> parse(const QByteArray &contentType,
                                                     const QByteArray &body);
};

} // namespace tavrin
