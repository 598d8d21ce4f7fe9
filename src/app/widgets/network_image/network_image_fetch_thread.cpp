#include "app/widgets/network_image/network_image_fetch_thread.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QPromise>

#include <set>

namespace tavrin {

namespace {

// Every fetch thread still running, stopped as the application object goes:
// a network manager's work must not outlive it.
QMutex &runningGuard()
{
    static QMutex guard;
    return guard;
}

std::set<NetworkImageFetchThread *> &running()
{
    static std::set<NetworkImageFetchThread *> threads;
    return threads;
}

void stopRunningFetchThreads()
{
    std::set<NetworkImageFetchThread *> threads;
    {
        const QMutexLocker locked(&runningGuard());
        threads = running();
    }
    for (NetworkImageFetchThread *thread : threads)
        thread->stop();
}

// The application object runs its routines once and forgets them: one is
// added whenever a first thread starts and taken away when the last stops.
void registerRunning(NetworkImageFetchThread *thread)
{
    const QMutexLocker locked(&runningGuard());
    if (running().empty())
        qAddPostRoutine(stopRunningFetchThreads);
    running().insert(thread);
}

void forgetRunning(NetworkImageFetchThread *thread)
{
    const QMutexLocker locked(&runningGuard());
    if (running().erase(thread) != 0 && running().empty())
        qRemovePostRoutine(stopRunningFetchThreads);
}

} // namespace

NetworkImageFetchThread::NetworkImageFetchThread(QString diskCacheFolder, Limits limits)
    : diskCacheFolder_(std::move(diskCacheFolder)), limits_(limits)
{
    setObjectName(QStringLiteral("network images"));
}

NetworkImageFetchThread::~NetworkImageFetchThread() { stop(); }

void NetworkImageFetchThread::stop()
{
    const QMutexLocker locked(&starting_);
    if (!isRunning())
        return;
    quit();
    wait();
    context_ = nullptr;
    forgetRunning(this);
}

QFuture<void> NetworkImageFetchThread::fetch(const QUrl &url, std::shared_ptr<QImage> into)
{
    auto done = std::make_shared<QPromise<void>>();
    QFuture<void> future = done->future();
    done->start();
    const QMutexLocker locked(&starting_);
    if (!isRunning() && QCoreApplication::instance()) {
        // Queued work waits on the thread's object until its loop runs.
        context_ = new QObject;
        context_->moveToThread(this);
        start();
        registerRunning(this);
    }
    if (!context_) {
        done->finish();
        return future;
    }
    QMetaObject::invokeMethod(
        context_, [this, url, into = std::move(into), done] { fetchHere(url, into, done); }, Qt::QueuedConnection);
    return future;
}

void NetworkImageFetchThread::run()
{
    QNetworkAccessManager network;
    if (!diskCacheFolder_.isEmpty()) {
        auto *cache = new QNetworkDiskCache(&network);
        cache->setCacheDirectory(diskCacheFolder_);
        cache->setMaximumCacheSize(limits_.diskCacheBytes);
        network.setCache(cache);
    }
    network.setTransferTimeout(limits_.timeoutMs);
    network_ = &network;
    exec();
    // The fetches not begun go with the thread's object, and the replies
    // still open with the manager, here on their own thread: their promises
    // finish unfulfilled.
    delete context_;
    network_ = nullptr;
}

void NetworkImageFetchThread::fetchHere(const QUrl &url, const std::shared_ptr<QImage> &into,
                                        const std::shared_ptr<QPromise<void>> &done)
{
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *reply = network_->get(request);
    const qint64 maximum = limits_.maximumBytes;
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, into, done, maximum] {
        if (reply->error() == QNetworkReply::NoError) {
            const QByteArray bytes = reply->read(maximum + 1);
            if (bytes.size() <= maximum)
                into->loadFromData(bytes);
        }
        reply->deleteLater();
        done->finish();
    });
}

} // namespace tavrin
