#pragma once

#include <QFuture>
#include <QImage>
#include <QMutex>
#include <QString>
#include <QThread>
#include <QUrl>

#include <memory>

class QNetworkAccessManager;

namespace tavrin {

// The thread that fetches and decodes network images. Opening a request
// costs its caller a disk-cache lookup (files opened and read) and the
// setting up of Qt's HTTP machinery: a list of cards scrolling new logos
// into view paid that on the UI thread, inside its paint. Here the
// thread's own network manager (with the disk cache) takes the request,
// reads a bounded body and decodes it; the caller only waits on a future.
// The thread starts with the first fetch and stops when the application
// object goes (or with this object); a fetch after that starts it again.
class NetworkImageFetchThread : public QThread {
public:
    struct Limits {
        qint64 maximumBytes = 0;
        qint64 diskCacheBytes = 0;
        int timeoutMs = 0;
    };

    NetworkImageFetchThread(QString diskCacheFolder, Limits limits);
    ~NetworkImageFetchThread() override;

    // Fetches the image at the address on the thread. The future finishes
    // with `into` holding the decoded image, or left null on any failure
    // (refused, network error, too large, not an image) or when the thread
    // stops first.
    QFuture<void> fetch(const QUrl &url, std::shared_ptr<QImage> into);

    // Ends the thread and whatever it still has under way.
    void stop();

protected:
    void run() override;

private:
    void fetchHere(const QUrl &url, const std::shared_ptr<QImage> &into, const std::shared_ptr<QPromise<void>> &done);

    const QString diskCacheFolder_;
    const Limits limits_;
    QMutex starting_;
    // The object the thread's work is queued on, made with each start and
    // deleted on the thread as it ends.
    QObject *context_ = nullptr;
    // Set and used on the thread only.
    QNetworkAccessManager *network_ = nullptr;
};

} // namespace tavrin
