#pragma once

#include "app/quant/ziv/desktop_client.h"
#include "app/quant/ziv/verified_executable.h"
#include "app/quant/ziv/ziv_frame_reader.h"
#include "app/quant/ziv/ziv_pending_call.h"
#include "app/utils/clock/timer.h"

#include <QCoroTask>
#include <QProcess>
#include <QString>

#include <exception>
#include <memory>
#include <utility>
#include <vector>

namespace tavrin {

// The engine peer as a child process, spoken to in length-prefixed JSON
// frames over its standard input and output. Up to 16 calls may wait at
// once, each bounded by a 5 s deadline on Clock::current(); answers may come
// in any order and are matched by id.
//
// Fails closed: a fault of the stream (a bad frame, an unknown id, more
// than 64 KiB on standard error, the peer going away, a missed deadline)
// kills the peer and fails every waiting call with one and the same error;
// the client is then closed for good. A failure the engine reports in a
// well-formed answer fails only its call. Owners that need the engine again
// start a new client.
//
// Everything runs on the thread that started it (the UI thread); nothing
// blocks. Destroying the client kills a peer that still runs and fails the
// waiting calls with StateError "disconnected".
class PipeClient final : public DesktopClient, public std::enable_shared_from_this<PipeClient> {
public:
    // The peer id's fixed prefix: ids read "desk.1", "desk.2", ...
    static QString idPrefix();

    // Starts the program at the path (absolute, else ArgumentError "absolute
    // peer required") with no arguments, an empty environment and its own
    // folder as working directory. Fails with StateError "stdio is not
    // connected" when it cannot be started.
    static QCoro::Task<std::shared_ptr<PipeClient>> start(QString peerPath);
    // The same for the checked file: runs the bytes that were checked, held
    // open since, whatever the path names now.
    static QCoro::Task<std::shared_ptr<PipeClient>> start(VerifiedExecutable executable);

    ~PipeClient() override;
    PipeClient(const PipeClient &) = delete;
    PipeClient &operator=(const PipeClient &) = delete;

    QCoro::Task<JsonObject> call(QString method, JsonObject params) override;
    // Ends the peer: with nothing waiting, lets it exit by the end of its
    // input (killed after 1,500 ms); with calls waiting, fails them with
    // StateError "closed". Then waits at most 500 ms for the exit
    // (TimeoutException "engine exit" after that).
    QCoro::Task<void> close();
    bool isClosed() const noexcept { return closed_; }

private:
    struct ProcessDeleter {
        void operator()(QProcess *process) const;
    };
    using Process = std::unique_ptr<QProcess, ProcessDeleter>;
    struct Pending {
        QString id;
        ZivPendingCall call;
        Timer deadline;
    };

    explicit PipeClient(Process process);
    static Process newProcess(const QString &peerPath);
    static QCoro::Task<std::shared_ptr<PipeClient>> launch(Process process);

    void subscribe();
    void unsubscribe();
    void readOutput();
    void readErrors();
    void handleFrame(const QByteArray &bytes);
    void fail(std::exception_ptr error);
    void failWith(const QString &stateMessage);

    Process process_;
    std::vector<Pending> pending_;
    ZivFrameReader reader_;
    qint64 nextId_ = 0;
    qint64 stderrBytes_ = 0;
    bool closed_ = false;
    std::vector<QMetaObject::Connection> streams_;
};

} // namespace tavrin
