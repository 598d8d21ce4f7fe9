/*
 * Starts a back end on loopback, fetches each path that StaticImageEndpoints lists and checks
 * status, content type and the pixel size in the PNG header. A path outside the list must answer
 * 404.
 */
#include "backend/endpoints/static_image_endpoints.h"
#include "backend/server/backend_server.h"

#include <QCoroNetworkReply>
#include <QCoroTask>
#include <QNetworkProxy>
#include <QtEndian>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <gtest/gtest.h>

#include <memory>

namespace tavrin {
namespace {

struct Fetched {
    int status = 0;
    QByteArray contentType;
    QByteArray body;
};

// Waits for the reply while the event loop keeps running, then copies out what the tests need,
// since the reply is deleted on return.
Fetched fetch(QNetworkAccessManager &network, const QUrl &url)
{
    QNetworkRequest request(url);
    // Bypasses any cache, so each answer comes from the server.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    std::unique_ptr<QNetworkReply> reply(network.get(request));
    QCoro::waitFor(qCoro(reply.get()).waitForFinished());
    return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
            reply->header(QNetworkRequest::ContentTypeHeader).toByteArray(), reply->readAll()};
}

TEST(StaticImageEndpointsTest, ServesTheDefaultAndDemoImagesAsPng)
{
    BackendServer server;
    ASSERT_NE(server.listenOnLoopback(), 0);
    QNetworkAccessManager network;
    // Keeps a proxy set on the machine from taking the loopback requests.
    network.setProxy(QNetworkProxy::NoProxy);
    // A new image changes this count, and one that is not 96 x 96 also needs its own case in the
    // sizes below.
    ASSERT_EQ(StaticImageEndpoints::paths().size(), 6);
    for (const QString &path : StaticImageEndpoints::paths()) {
        // The avatars are 96 x 96 pixels, the notice banner 880 x 360, the
        // profile background 960 x 320.
        const bool banner = path == QStringLiteral("/demo/notice_banner.png");
        const bool background = path == QStringLiteral("/default/profileBackground.png");
        const quint32 width = banner ? 880 : background ? 960 : 96;
        const quint32 height = banner ? 360 : background ? 320 : 96;
        const Fetched answer = fetch(network, server.origin().resolved(QUrl(path)));
        EXPECT_EQ(answer.status, 200) << qPrintable(path);
        EXPECT_EQ(answer.contentType, "image/png") << qPrintable(path);
        // A PNG whose header names its size.
        ASSERT_GE(answer.body.size(), 24) << qPrintable(path);
        EXPECT_TRUE(answer.body.startsWith("\x89PNG\r\n\x1a\n")) << qPrintable(path);
        // A PNG starts with 8 signature bytes, then a 4-byte length and a 4-byte chunk type, so
        // the width is at 16 and the height at 20, both big-endian. Reading them takes the 24
        // bytes asserted above.
        EXPECT_EQ(qFromBigEndian<quint32>(answer.body.constData() + 16), width) << qPrintable(path);
        EXPECT_EQ(qFromBigEndian<quint32>(answer.body.constData() + 20), height) << qPrintable(path);
    }
    EXPECT_EQ(fetch(network, server.origin().resolved(QUrl(QStringLiteral("/default/womanAvatar.png")))).status, 404);
}

} // namespace
} // namespace tavrin
