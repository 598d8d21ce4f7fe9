#include "app/widgets/network_image/network_image_loader.h"

#include "app/utils/async/later_deleter.h"
#include "backend/server/backend_server.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCoroNetworkReply>
#include <QNetworkReply>
#include <QPointer>
#include <QTemporaryDir>

namespace tavrin {
namespace {

TEST(NetworkImageLoaderTest, LoadsOnlyHttpImagesAndKeepsThem)
{
    BackendServer server;
    ASSERT_NE(server.listenOnLoopback(), 0);
    QTemporaryDir cache;
    NetworkImageLoader loader(cache.path());
    const QUrl avatar = server.origin().resolved(QUrl(QStringLiteral("/default/manAvatar.png")));

    EXPECT_TRUE(loader.cached(avatar).isNull());
    EXPECT_EQ(test::runTask(loader.load(avatar)).size(), QSize(96, 96));
    EXPECT_EQ(loader.cached(avatar).size(), QSize(96, 96));

    struct Case {
        const char *name;
        QUrl url;
    };
    const Case refused[] = {
        {"a missing image", server.origin().resolved(QUrl(QStringLiteral("/default/none.png")))},
        {"not an image", server.origin().resolved(QUrl(QStringLiteral("/tavrin-bff-app/app-api/v1/x")))},
        {"a file", QUrl(QStringLiteral("file:///etc/passwd"))},
        {"no host", QUrl(QStringLiteral("http:///a.png"))},
        {"a script", QUrl(QStringLiteral("javascript:alert(1)"))},
        {"relative", QUrl(QStringLiteral("/default/manAvatar.png"))},
    };
    for (const Case &c : refused)
        EXPECT_TRUE(test::runTask(loader.load(c.url)).isNull()) << c.name;
    for (const char *scheme : {"file", "ftp", "data", ""})
        EXPECT_FALSE(NetworkImageLoader::isLoadable(QUrl(QString::fromLatin1(scheme) + QStringLiteral("://h/a.png"))))
            << scheme;
}

// The server answers on this thread, so no fetch can end before the loader
// goes: each must still end, empty, without touching the loader.
TEST(NetworkImageLoaderTest, LoadsWaitingWhenTheLoaderGoesEndEmpty)
{
    BackendServer server;
    ASSERT_NE(server.listenOnLoopback(), 0);
    auto loader = std::make_unique<NetworkImageLoader>(QString());
    const QUrl avatar = server.origin().resolved(QUrl(QStringLiteral("/default/manAvatar.png")));
    QCoro::Task<QImage> first = loader->load(avatar);
    QCoro::Task<QImage> second = loader->load(avatar);
    loader.reset();

    EXPECT_TRUE(test::runTask(std::move(first)).isNull());
    EXPECT_TRUE(test::runTask(std::move(second)).isNull());
}

// A coroutine awaiting a reply resumes inside the reply's finished signal.
// Giving the reply up there must not free it under the rest of that
// emission, or Qt's work still queued for it lands on freed memory.
QCoro::Task<void> awaitOwnedReply(LaterOwned<QNetworkReply> reply)
{
    co_await reply.get();
}

TEST(NetworkImageLoaderTest, AFinishedReplyOutlivesTheSignalThatEndedItsCoroutine)
{
    BackendServer server;
    ASSERT_NE(server.listenOnLoopback(), 0);
    QNetworkAccessManager network;
    QNetworkReply *reply =
        network.get(QNetworkRequest(server.origin().resolved(QUrl(QStringLiteral("/default/none.png")))));
    const QPointer<QNetworkReply> watched(reply);
    bool laterReceiverRan = false;
    QCoro::Task<void> task = awaitOwnedReply(LaterOwned<QNetworkReply>(reply));
    // Connected after the coroutine's own connection: it runs once the
    // coroutine has finished and given the reply up.
    QObject::connect(reply, &QNetworkReply::finished, reply, [&] { laterReceiverRan = true; });
    test::runTask(std::move(task));

    EXPECT_TRUE(laterReceiverRan);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watched.isNull());
}

} // namespace
} // namespace tavrin
