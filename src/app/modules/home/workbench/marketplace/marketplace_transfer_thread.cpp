#include "app/modules/home/workbench/marketplace/marketplace_transfer_thread.h"

#include "app/modules/home/workbench/marketplace/http_marketplace_api.h"
#include "app/utils/clock/clock.h"
#include "app/utils/network/network_threads_at_exit.h"

#include <QCoreApplication>
#include <QHash>
#include <QMetaObject>
#include <QMutex>
#include <QMutexLocker>
#include <QNetworkAccessManager>
#include <QThread>

#include <algorithm>
#include <utility>

namespace tavrin {

struct MarketplaceTransfer::State : std::enable_shared_from_this<State> {
    // Shared by both threads, under the mutex.
    mutable QMutex mutex;
    Progress progress;
    bool cancelled = false;
    bool wakePosted = false;
    MarketplaceTransferResult result;

    // Set once before the transfer starts; alive until `closed` is set.
    MarketplaceTransferHost *host = nullptr;
    // The transfer thread's alone.
    QNetworkReply *reply = nullptr;

    // The caller's thread's alone.
    std::coroutine_handle<> waiting;
    quint64 waitSeen = 0;
    Timer timer;
    bool timedOut = false;
    // The body's silence watch: the bytes at the last check that saw new
    // ones, and when that was on the clock.
    qsizetype quietBytes = 0;
    qint64 quietSinceMs = 0;

    // After a change made under the mutex, from either thread: one wake
    // posted to the caller's thread until that wake has run.
    void changed()
    {
        {
            QMutexLocker lock(&mutex);
            ++progress.version;
            if (wakePosted)
                return;
            wakePosted = true;
        }
        const std::weak_ptr<State> weak = weak_from_this();
        post([weak] {
            if (const auto live = weak.lock())
                live->deliver();
        });
    }

    void deliver()
    {
        quint64 now = 0;
        {
            QMutexLocker lock(&mutex);
            wakePosted = false;
            now = progress.version;
        }
        // A turn of its own already: the caller resumes here.
        if (waiting && now != waitSeen)
            stopWaiting(false).resume();
    }

    std::coroutine_handle<> stopWaiting(bool ranOut)
    {
        timer.cancel();
        timedOut = ranOut;
        return std::exchange(waiting, {});
    }

    // From the clock's callback: the caller resumes in a later turn, never
    // inside the clock's own call.
    void runOut()
    {
        const std::coroutine_handle<> handle = stopWaiting(true);
        post([handle] { handle.resume(); });
    }

    // One check of the body's silence.
    void checkSilence(std::chrono::milliseconds limit)
    {
        qsizetype held = 0;
        {
            QMutexLocker lock(&mutex);
            held = progress.received;
        }
        const qint64 now = Clock::current().nowMs();
        if (held != quietBytes) {
            quietBytes = held;
            quietSinceMs = now;
        } else if (now - quietSinceMs >= limit.count()) {
            runOut();
        }
    }

    // To the caller's (UI) thread; nothing once the application is gone.
    template <typename Function>
    static void post(Function function)
    {
        if (QCoreApplication *application = QCoreApplication::instance())
            QMetaObject::invokeMethod(application, std::move(function), Qt::QueuedConnection);
    }

    void close()
    {
        {
            QMutexLocker lock(&mutex);
            progress.closed = true;
        }
        changed();
    }
};

// Lives on the transfer thread: the manager, its replies and everything
// done with them.
class MarketplaceTransferHost : public QObject {
public:
    using State = MarketplaceTransfer::State;

    void open()
    {
        manager_ = new QNetworkAccessManager(this);
        manager_->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
        // No cookie jar: the marketplace is authorised by its header alone.
        manager_->setCookieJar(nullptr);
        manager_->setAutoDeleteReplies(false);
        stopNetworkThreadAtExit(*manager_);
    }

    void begin(const std::shared_ptr<State> &state, const QByteArray &method, const QNetworkRequest &request,
               const QByteArray &payload)
    {
        {
            QMutexLocker lock(&state->mutex);
            if (state->cancelled || state->progress.closed)
                return;
        }
        QNetworkReply *reply = method == "GET" ? manager_->get(request) : manager_->post(request, payload);
        // Qt's own buffer stays small; what was read is kept as its chunks.
        reply->setReadBufferSize(256 * 1024);
        state->reply = reply;
        states_.insert(reply, state);
        connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply] { noteHead(reply); });
        connect(reply, &QNetworkReply::readyRead, this, [this, reply] { read(reply); });
        connect(reply, &QNetworkReply::finished, this, [this, reply] { finish(reply); });
    }

    void stop(const std::shared_ptr<State> &state)
    {
        if (state->reply)
            drop(state->reply);
    }

    // Every reply stops and goes with the manager; then the thread ends.
    void shutdown()
    {
        for (auto entry = states_.cbegin(); entry != states_.cend(); ++entry) {
            disconnect(entry.key(), nullptr, this, nullptr);
            discardBody(*entry.value());
            entry.key()->abort();
        }
        states_.clear();
        if (manager_) {
            stopRegisteredNetworkThreads();
            delete manager_;
            manager_ = nullptr;
        }
        thread()->quit();
    }

private:
    static bool hasHead(const QNetworkReply &reply)
    {
        return reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    }

    void noteHead(QNetworkReply *reply)
    {
        const std::shared_ptr<State> state = states_.value(reply);
        if (!state || !hasHead(*reply))
            return;
        {
            QMutexLocker lock(&state->mutex);
            if (state->progress.headArrived)
                return;
            state->progress.headArrived = true;
        }
        state->changed();
    }

    // Keeps what arrived, chunk by chunk, in the body as long as it fits
    // under the cap; false when the reply was stopped over it. The body
    // is the transfer thread's until the transfer is finished.
    bool read(QNetworkReply *reply)
    {
        const std::shared_ptr<State> state = states_.value(reply);
        if (!state)
            return false;
        QByteArray &body = state->result.body;
        while (const qint64 available = reply->bytesAvailable()) {
            const qsizetype held = body.size();
            if (held + available > HttpMarketplaceApi::maxBodyBytes) {
                {
                    QMutexLocker lock(&state->mutex);
                    state->progress.tooLarge = true;
                }
                drop(reply);
                state->changed();
                return false;
            }
            if (body.capacity() == 0)
                body.reserve(expectedLength(*reply));
            body.resize(held + available);
            const qint64 read = reply->read(body.data() + held, available);
            body.resize(held + std::max<qint64>(read, 0));
            if (read <= 0)
                break;
            QMutexLocker lock(&state->mutex);
            state->progress.received = body.size();
        }
        return true;
    }

    // The announced length, within the cap: room for the whole body at once.
    static qsizetype expectedLength(const QNetworkReply &reply)
    {
        const qlonglong announced = reply.header(QNetworkRequest::ContentLengthHeader).toLongLong();
        return qsizetype(std::clamp<qlonglong>(announced, 0, HttpMarketplaceApi::maxBodyBytes));
    }

    void finish(QNetworkReply *reply)
    {
        if (!read(reply))
            return;
        const std::shared_ptr<State> state = states_.take(reply);
        disconnect(reply, nullptr, this, nullptr);
        state->reply = nullptr;
        {
            QMutexLocker lock(&state->mutex);
            state->result.headArrived = hasHead(*reply);
            state->result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            state->result.error = reply->error();
            state->result.errorText = reply->errorString();
            state->progress.finished = true;
        }
        reply->deleteLater();
        state->changed();
    }

    // A transfer that will not finish: what it read is nobody's, and goes
    // here rather than with the caller's last reference on its thread.
    static void discardBody(State &state)
    {
        state.reply = nullptr;
        QMutexLocker lock(&state.mutex);
        state.result.body = QByteArray();
    }

    void drop(QNetworkReply *reply)
    {
        if (const std::shared_ptr<State> state = states_.take(reply))
            discardBody(*state);
        disconnect(reply, nullptr, this, nullptr);
        reply->abort();
        reply->deleteLater();
    }

    QNetworkAccessManager *manager_ = nullptr;
    QHash<QNetworkReply *, std::shared_ptr<State>> states_;
};

bool MarketplaceTransfer::Activity::await_ready() const
{
    QMutexLocker lock(&state_->mutex);
    return state_->progress.version != seen_;
}

void MarketplaceTransfer::Activity::await_suspend(std::coroutine_handle<> waiting)
{
    State *state = state_.get();
    state->waiting = waiting;
    state->waitSeen = seen_;
    state->timedOut = false;
    const std::weak_ptr<State> weak = state_;
    if (!watchBody_) {
        state->timer = Clock::current().singleShot(limit_, [weak] {
            if (const auto live = weak.lock(); live && live->waiting)
                live->runOut();
        });
        return;
    }
    {
        QMutexLocker lock(&state->mutex);
        state->quietBytes = state->progress.received;
    }
    state->quietSinceMs = Clock::current().nowMs();
    const std::chrono::milliseconds limit = limit_;
    state->timer = Clock::current().repeating(std::min(silenceCheck, limit), [weak, limit] {
        if (const auto live = weak.lock(); live && live->waiting)
            live->checkSilence(limit);
    });
}

bool MarketplaceTransfer::Activity::await_resume() const
{
    return !state_->timedOut;
}

MarketplaceTransfer::Progress MarketplaceTransfer::progress() const
{
    QMutexLocker lock(&state_->mutex);
    return state_->progress;
}

MarketplaceTransferResult MarketplaceTransfer::take() const
{
    QMutexLocker lock(&state_->mutex);
    return std::exchange(state_->result, {});
}

void MarketplaceTransfer::cancel() const
{
    {
        QMutexLocker lock(&state_->mutex);
        if (state_->progress.closed || state_->cancelled)
            return;
        state_->cancelled = true;
    }
    MarketplaceTransferHost *host = state_->host;
    QMetaObject::invokeMethod(host, [host, state = state_] { host->stop(state); }, Qt::QueuedConnection);
}

MarketplaceTransferThread::MarketplaceTransferThread() : thread_(std::make_unique<QThread>())
{
    thread_->setObjectName(QStringLiteral("marketplace-transfers"));
    host_ = new MarketplaceTransferHost;
    host_->moveToThread(thread_.get());
    thread_->start();
    QMetaObject::invokeMethod(host_, [host = host_] { host->open(); }, Qt::QueuedConnection);
}

MarketplaceTransferThread::~MarketplaceTransferThread()
{
    // Every waiting caller learns of the close in its next turn; no
    // transfer touches the host after this.
    for (const std::weak_ptr<MarketplaceTransfer::State> &weak : running_) {
        if (const auto state = weak.lock())
            state->close();
    }
    QMetaObject::invokeMethod(host_, [host = host_] { host->shutdown(); }, Qt::QueuedConnection);
    thread_->wait();
    delete host_;
}

MarketplaceTransfer MarketplaceTransferThread::start(const QByteArray &method, const QNetworkRequest &request,
                                                     const QByteArray &payload)
{
    std::erase_if(running_, [](const std::weak_ptr<MarketplaceTransfer::State> &weak) { return weak.expired(); });
    auto state = std::make_shared<MarketplaceTransfer::State>();
    state->host = host_;
    running_.push_back(state);
    QMetaObject::invokeMethod(
        host_, [host = host_, state, method, request, payload] { host->begin(state, method, request, payload); },
        Qt::QueuedConnection);
    return MarketplaceTransfer(std::move(state));
}

} // namespace tavrin
