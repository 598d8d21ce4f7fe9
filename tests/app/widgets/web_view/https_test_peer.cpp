/*
 * Answers a fixed set of pages from a local QHttpServer and keeps a list of what was asked for.
 * The constructor registers one route per page, and start() then sets up TLS if wanted and begins
 * to listen. The port is known only after that, so url() gives a usable address only once start()
 * has returned true.
 */
#include "app/widgets/web_view/https_test_peer.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QProcess>
#include <QSslCertificate>
#include <QSslKey>

namespace tavrin::test {

HttpsTestPeer::HttpsTestPeer(bool secure, QMap<QString, QByteArray> pages) : secure_(secure), pages_(std::move(pages))
{
    for (auto page = pages_.cbegin(); page != pages_.cend(); ++page) {
        const QString path = page.key();
        const QByteArray html = page.value();
        // Path and html are captured by value because the handler runs long after this loop's
        // locals are gone.
        server_.route(path, [this, path, html](const QHttpServerRequest &request) {
            // Recorded before the response is returned, so a test that sees the page loaded also
            // finds its request here.
            requests_ << Request{path, request.value("Cookie")};
            return QHttpServerResponse("text/html; charset=utf-8", html);
        });
    }
}

bool HttpsTestPeer::makeCertificate()
{
    QProcess openssl;
    // With -nodes the key is written unencrypted, so QSslKey can read it below without a
    // passphrase.
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                   QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                   QStringLiteral("/CN=tavrin-test.localhost"), QStringLiteral("-keyout"), folder_.filePath(QStringLiteral("key.pem")),
                   QStringLiteral("-out"), folder_.filePath(QStringLiteral("cert.pem"))});
    // waitForFinished is also false when openssl cannot be started at all, so a machine without it
    // ends here.
    if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0) {
        ADD_FAILURE() << "openssl failed: " << openssl.readAllStandardError().toStdString();
        return false;
    }
    QFile certFile(folder_.filePath(QStringLiteral("cert.pem")));
    QFile keyFile(folder_.filePath(QStringLiteral("key.pem")));
    if (!certFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "the certificate files are missing";
        return false;
    }
    const QSslCertificate certificate(certFile.readAll(), QSsl::Pem);
    const QSslKey key(keyFile.readAll(), QSsl::Rsa, QSsl::Pem);
    if (certificate.isNull() || key.isNull()) {
        ADD_FAILURE() << "the certificate cannot be read";
        return false;
    }
    // TLS has to be in place before start() calls listen.
    server_.sslSetup(certificate, key);
    return true;
}

bool HttpsTestPeer::start()
{
    if (secure_ && !makeCertificate())
        return false;
    // Port 0 lets the system pick a free port; a result of 0 means listening failed.
    port_ = server_.listen(QHostAddress::LocalHost, 0);
    if (port_ == 0)
        ADD_FAILURE() << "the test peer cannot listen";
    return port_ != 0;
}

QUrl HttpsTestPeer::url(const QString &host, const QString &path) const
{
    QUrl url;
    url.setScheme(secure_ ? QStringLiteral("https") : QStringLiteral("http"));
    url.setHost(host);
    url.setPort(port_);
    url.setPath(path);
    return url;
}

QList<HttpsTestPeer::Request> HttpsTestPeer::requestsFor(const QString &path) const
{
    QList<Request> matching;
    for (const Request &request : requests_) {
        if (request.path == path)
            matching << request;
    }
    return matching;
}

} // namespace tavrin::test
