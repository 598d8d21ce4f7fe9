#include "app/utils/network/network_threads_at_exit.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QThread>

#include <algorithm>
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
            manager->clearConnectionCache();
    }
}

} // namespace tavrin
