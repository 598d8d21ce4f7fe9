#pragma once

#include <QByteArray>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QString>

#include <chrono>
#include <coroutine>
#include <memory>
#include <vector>

class QThread;

namespace tavrin {

class MarketplaceTransferHost;

// What a finished transfer leaves behind: the reply's head and error, and
// its body, never looked at here.
struct MarketplaceTransferResult {
    bool headArrived = false;
    int status = 0;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QString errorText;
    QByteArray body;
};

// One request running on the transfer thread, as its caller's thread sees
// it. The transfer thread reads the reply straight into one body buffer
// (the copy out of Qt's buffer and the faulting of fresh pages happen
// there), checks the size cap before each chunk is kept and stops the
// reply over it. The caller is woken only for the steps it acts on (the
// head, the end, the cap, the close), never per chunk: every wake costs
// its thread a turn. Its waits are on the clock service; the silence
// between chunks is checked once a clock second against the bytes held.
class MarketplaceTransfer {
public:
    struct State;

    static constexpr std::chrono::milliseconds silenceCheck{1000};

    struct Progress {
        quint64 version = 0;
        bool headArrived = false;
        bool finished = false;
        bool tooLarge = false;
        // The client was closed under the transfer.
        bool closed = false;
        // Body bytes held so far (no wake of their own).
        qsizetype received = 0;
    };

    // Resumes the waiting caller once the progress has moved past the
    // version it saw, or (awaited value false) when the wait ran out on
    // the clock: `limit` after the wait began, or, watching the body,
    // `limit` without a new byte, as seen at the checks.
    class Activity {
    public:
        Activity(std::shared_ptr<State> state, quint64 seen, std::chrono::milliseconds limit, bool watchBody)
            : state_(std::move(state)), seen_(seen), limit_(limit), watchBody_(watchBody)
        {
        }
        bool await_ready() const;
        void await_suspend(std::coroutine_handle<> waiting);
        bool await_resume() const;

    private:
        std::shared_ptr<State> state_;
        quint64 seen_;
        std::chrono::milliseconds limit_;
        bool watchBody_;
    };

    explicit MarketplaceTransfer(std::shared_ptr<State> state) : state_(std::move(state)) {}

    Progress progress() const;
    // Until the head: `limit` on the clock. After it: `limit` of silence.
    Activity activity(const Progress &seen, std::chrono::milliseconds limit) const
    {
        return {state_, seen.version, limit, seen.headArrived};
    }
    // The outcome of a finished transfer; its body moves out.
    MarketplaceTransferResult take() const;
    // Stops the reply (on the transfer thread); nothing more is reported.
    void cancel() const;

private:
    std::shared_ptr<State> state_;
};

// A thread of its own that owns the marketplace's network manager and all
// its replies. Created and destroyed on the caller's (UI) thread; the
// destructor ends every running transfer at once (each reports `closed`)
// and returns only when the manager and its replies are gone.
class MarketplaceTransferThread {
public:
    MarketplaceTransferThread();
    ~MarketplaceTransferThread();
    MarketplaceTransferThread(const MarketplaceTransferThread &) = delete;
    MarketplaceTransferThread &operator=(const MarketplaceTransferThread &) = delete;

    // Sends the request with its payload ("GET" sends none).
    MarketplaceTransfer start(const QByteArray &method, const QNetworkRequest &request, const QByteArray &payload);

private:
    std::unique_ptr<QThread> thread_;
    MarketplaceTransferHost *host_ = nullptr;
    std::vector<std::weak_ptr<MarketplaceTransfer::State>> running_;
};

} // namespace tavrin
