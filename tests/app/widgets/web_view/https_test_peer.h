#pragma once

#include <QByteArray>
#include <QHttpServer>
#include <QList>
#include <QMap>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

namespace tavrin::test {

// A loopback web server for web view tests: plain http, or https with a
// self-signed certificate made by openssl when the peer starts. It serves
// the given pages and records every request with its Cookie header.
class HttpsTestPeer {
public:
    struct Request {
        QString path;
        QByteArray cookie;
    };

    // pages: path ("/", "/next") -> HTML.
    HttpsTestPeer(bool secure, QMap<QString, QByteArray> pages);

    // Listening on 127.0.0.1; false (with a test failure) when it cannot.
    bool start();
    // The address of a path under a host name that resolves to loopback
    // (any "*.localhost").
    QUrl url(const QString &host, const QString &path = QStringLiteral("/")) const;

    const QList<Request> &requests() const noexcept { return requests_; }
    QList<Request> requestsFor(const QString &path) const;

private:
    bool makeCertificate();

    bool secure_;
    QMap<QString, QByteArray> pages_;
    QTemporaryDir folder_;
    QHttpServer server_;
    quint16 port_ = 0;
    QList<Request> requests_;
};

} // namespace tavrin::test
