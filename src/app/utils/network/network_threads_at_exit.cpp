#include "app/utils/network/network_threads_at_exit.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

namespace tavrin {

namespace {

struct Registry {
    QMutex mutex;
    std::vector<QPointer<QNetworkAccessManager>> managers;
    // Qt forgets its exit routines once it has run them, so a later
    // application object needs the routine added again.
    bool routineAdded = false;
};

Registry &registry()
{
    // Never destroyed: managers may register and go during static
    // destruction.
    static Registry *const instance = new Registry;
    return *instance;
}

void atApplicationExit()
{
    {
        QMutexLocker lock(&registry().mutex);
        registry().routineAdded = false;
    }
    stopRegisteredNetworkThreads();
}

// Stops the manager's network thread. That thread calls back into the
// replies' thread for some steps and waits for the answer (rewinding a
// request body to send it again on a new connection, say); with the main
// thread waiting for the network thread to stop, neither would move. So while
// it waits, a helper drops the events posted to the manager's replies, which
// answers such a call at once; nothing delivers those events any more.
void stopThreadOf(QNetworkAccessManager &manager)
{
    const QList<QNetworkReply *> replies = manager.findChildren<QNetworkReply *>(Qt::FindDirectChildrenOnly);
    if (replies.isEmpty()) {
        manager.clearConnectionCache();
        return;
    }
    std::atomic<bool> stopped = false;
    const std::unique_ptr<QThread> releaser(QThread::create([&replies, &stopped] {
        while (!stopped.load()) {
            for (QNetworkReply *reply : replies)
                QCoreApplication::removePostedEvents(reply);
            QThread::msleep(1);
        }
    }));
    releaser->start();
    manager.clearConnectionCache();
    stopped = true;
    releaser->wait();
}

} // namespace

void stopNetworkThreadAtExit(QNetworkAccessManager &manager)
{
    Registry &shared = registry();
    QMutexLocker lock(&shared.mutex);
    std::erase_if(shared.managers, [](const QPointer<QNetworkAccessManager> &entry) { return entry.isNull(); });
    shared.managers.emplace_back(&manager);
    if (!shared.routineAdded) {
        shared.routineAdded = true;
        qAddPostRoutine(atApplicationExit);
    }
}

void stopRegisteredNetworkThreads()
{
    std::vector<QPointer<QNetworkAccessManager>> managers;
    {
        QMutexLocker lock(&registry().mutex);
        managers = registry().managers;
    }
    // Outside the lock: stopping a thread waits for it, and a manager of
    // another thread may register meanwhile.
    for (const QPointer<QNetworkAccessManager> &manager : managers) {
        if (manager && manager->thread() == QThread::currentThread())
            stopThreadOf(*manager);
    }
}

} // namespace tavrin
