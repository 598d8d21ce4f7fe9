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
// reply over it; the caller only learns
// that something moved, at most one wake per turn of its event loop
// however many chunks arrived meanwhile, and waits on the clock service.
class MarketplaceTransfer {
public:
    struct State;

    struct Progress {
        quint64 version = 0;
        bool headArrived = false;
        bool finished = false;
        bool tooLarge = false;
        // The client was closed under the transfer.
        bool closed = false;
    };

    // Resumes the waiting caller, always in a later turn of its event loop,
    // once the progress has moved past the version it saw or when the wait
    // ran out on the clock (the awaited value is then false).
    class Activity {
    public:
        Activity(std::shared_ptr<State> state, quint64 seen, std::chrono::milliseconds limit)
            : state_(std::move(state)), seen_(seen), limit_(limit)
        {
        }
        bool await_ready() const;
        void await_suspend(std::coroutine_handle<> waiting);
        bool await_resume() const;

    private:
        std::shared_ptr<State> state_;
        quint64 seen_;
        std::chrono::milliseconds limit_;
    };

    explicit MarketplaceTransfer(std::shared_ptr<State> state) : state_(std::move(state)) {}

    Progress progress() const;
    Activity activity(quint64 seen, std::chrono::milliseconds limit) const { return {state_, seen, limit}; }
    // The outcome of a finished transfer; its chunks move out.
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
