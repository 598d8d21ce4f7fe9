#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrlQuery>

namespace tavrin {

// One HTTP request as the back end's handlers see it, independent of the
// server library.
struct BackendRequest {
    QByteArray method; // "GET", "POST", ...
    QString path;      // decoded path, "/tavrin-auth/oauth2/token"
    QString encodedPath; // the path as sent, percent escapes kept
    QUrlQuery query;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;

    // The first header of that name (compared without case), or empty.
    QByteArray header(QByteArrayView name) const;
};

} // namespace tavrin
