#include "app/quant/ziv/pipe_client.h"

#include "app/quant/ziv/ziv_process_wait.h"
#include "app/quant/ziv/ziv_protocol.h"
#include "app/utils/clock/clock.h"
#include "app/utils/errors/exceptions.h"

#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>

#include <algorithm>

namespace tavrin {

namespace {

constexpr std::size_t kMaxPending = 16;
constexpr qint64 kMaxStderrBytes = 65536;
constexpr std::chrono::milliseconds kCallDeadline{5000};
constexpr std::chrono::milliseconds kGracefulClose{1500};
constexpr std::chrono::milliseconds kExitWait{500};

std::exception_ptr stateError(const QString &message)
{
    return std::make_exception_ptr(StateError(message));
}

} // namespace

void PipeClient::ProcessDeleter::operator()(QProcess *process) const
{
    // Never deleted inside one of its own signals, and never left to its
    // destructor's blocking wait: a peer still running is killed and the
    // object goes once the child has been reaped.
    QObject::disconnect(process, nullptr, nullptr, nullptr);
    if (process->state() == QProcess::NotRunning) {
        process->deleteLater();
        return;
    }
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    process->kill();
}

QString PipeClient::idPrefix()
{
    return QStringLiteral("desk");
}

PipeClient::PipeClient(Process process) : process_(std::move(process)) {}

PipeClient::~PipeClient()
{
    fail(stateError(QStringLiteral("disconnected")));
    unsubscribe();
}

PipeClient::Process PipeClient::newProcess(const QString &peerPath)
{
    if (!QDir::isAbsolutePath(peerPath))
        throw ArgumentError(QStringLiteral("absolute peer required"));
    Process process(new QProcess);
    process->setProgram(peerPath);
    process->setArguments({});
    // Empty, not the parent's: nothing of this process's environment
    // reaches the engine.
    process->setProcessEnvironment(QProcessEnvironment());
    process->setWorkingDirectory(QFileInfo(peerPath).absolutePath());
    process->setProcessChannelMode(QProcess::SeparateChannels);
    process->setInputChannelMode(QProcess::ManagedInputChannel);
    return process;
}

QCoro::Task<std::shared_ptr<PipeClient>> PipeClient::start(QString peerPath)
{
    auto launched = launch(newProcess(peerPath));
    co_return co_await std::move(launched);
}

QCoro::Task<std::shared_ptr<PipeClient>> PipeClient::start(VerifiedExecutable executable)
{
    Process process = newProcess(executable.path());
    executable.prepare(*process);
    auto launched = launch(std::move(process));
    co_return co_await std::move(launched);
}

QCoro::Task<std::shared_ptr<PipeClient>> PipeClient::launch(Process process)
{
    std::shared_ptr<PipeClient> client(new PipeClient(std::move(process)));
    client->subscribe();
    QProcess &peer = *client->process_;
    peer.start(QIODevice::ReadWrite);
    auto started = processStarted(peer);
    if (!co_await std::move(started)) {
        client->closed_ = true;
        throw StateError(QStringLiteral("stdio is not connected"));
    }
    co_return client;
}

void PipeClient::subscribe()
{
    QProcess *peer = process_.get();
    streams_.push_back(QObject::connect(peer, &QProcess::readyReadStandardOutput, peer, [this] { readOutput(); }));
    streams_.push_back(QObject::connect(peer, &QProcess::readyReadStandardError, peer, [this] { readErrors(); }));
    // The end of standard output (the peer closed it or died).
    const auto ended = [this] {
        readOutput();
        failWith(QStringLiteral("disconnected"));
    };
    streams_.push_back(QObject::connect(peer, &QProcess::readChannelFinished, peer, ended));
    streams_.push_back(QObject::connect(peer, &QProcess::finished, peer, ended));
    streams_.push_back(QObject::connect(peer, &QProcess::errorOccurred, peer, [this](QProcess::ProcessError error) {
        // A crash shows as the end of the output; a failed start is the
        // start's own failure. A write fails only once the peer's input is
        // closed, which is the peer gone as much as the end of its output
        // is: whichever the kernel reports first, the calls fail alike.
        if (error == QProcess::WriteError)
            failWith(QStringLiteral("disconnected"));
        else if (error == QProcess::ReadError || error == QProcess::UnknownError)
            failWith(process_->errorString());
    }));
}

void PipeClient::unsubscribe()
{
    for (const QMetaObject::Connection &connection : std::exchange(streams_, {}))
        QObject::disconnect(connection);
}

QCoro::Task<JsonObject> PipeClient::call(QString method, JsonObject params)
{
    if (closed_)
        throw StateError(QStringLiteral("disconnected"));
    if (pending_.size() >= kMaxPending)
        throw StateError(QStringLiteral("pending quota"));
    const QString id = idPrefix() + u'.' + QString::number(++nextId_);
    const QByteArray body = Json::compact(request(id, method, params));
    if (body.size() > kZivMaxRequestBytes)
        throw StateError(QStringLiteral("request quota"));

    const ZivPendingCall pending;
    const std::weak_ptr<PipeClient> guard = weak_from_this();
    Timer deadline = Clock::current().singleShot(kCallDeadline, [guard] {
        if (const auto client = guard.lock())
            client->fail(std::make_exception_ptr(TimeoutException(QStringLiteral("engine deadline"))));
    });
    pending_.push_back(Pending{id, pending, std::move(deadline)});

    // One write per frame: QProcess sends its buffer in order, so frames
    // leave in the order of the calls and never interleave.
    if (process_->write(ZivFrameReader::frame(body)) < 0)
        failWith(QStringLiteral("stdio is not connected"));

    // Only the call's own completion is read after the wait: the client
    // may be gone by then.
    co_return co_await pending;
}

void PipeClient::readOutput()
{
    const QByteArray chunk = process_->readAllStandardOutput();
    if (closed_ || chunk.isEmpty())
        return;
    reader_.append(chunk);
    while (!closed_) {
        std::optional<QByteArray> frame;
        try {
            frame = reader_.next();
        } catch (const StateError &) {
            fail(std::current_exception());
            return;
        }
        if (!frame)
            return;
        handleFrame(*frame);
    }
}

void PipeClient::handleFrame(const QByteArray &bytes)
{
    JsonValue envelope;
    try {
        envelope = decodeZivFrame(bytes);
    } catch (const FormatException &) {
        fail(std::current_exception());
        return;
    }
    const JsonValue *id = envelope.isObject() ? envelope.asObject().find(u"id") : nullptr;
    const auto match = std::find_if(pending_.begin(), pending_.end(), [id](const Pending &pending) {
        return id && id->isString() && pending.id == id->asString();
    });
    if (match == pending_.end()) {
        failWith(QStringLiteral("unknown/duplicate response"));
        return;
    }
    const ZivPendingCall call = match->call;
    const QString callId = match->id;
    pending_.erase(match);
    try {
        call.complete(responseBody(envelope, callId));
    } catch (const StateError &) {
        call.fail(std::current_exception());
    }
}

void PipeClient::readErrors()
{
    // Counted, never kept.
    const qint64 count = process_->readAllStandardError().size();
    if (closed_)
        return;
    stderrBytes_ += count;
    if (stderrBytes_ > kMaxStderrBytes)
        failWith(QStringLiteral("stderr quota"));
}

void PipeClient::failWith(const QString &stateMessage)
{
    if (!closed_)
        fail(stateError(stateMessage));
}

void PipeClient::fail(std::exception_ptr error)
{
    if (closed_)
        return;
    closed_ = true;
    if (process_->state() != QProcess::NotRunning)
        process_->kill();
    for (Pending &pending : std::exchange(pending_, {}))
        pending.call.fail(error);
    reader_.clear();
}

QCoro::Task<void> PipeClient::close()
{
    // The client stays until its peer has ended.
    const std::shared_ptr<PipeClient> self = shared_from_this();
    if (!closed_) {
        if (pending_.empty()) {
            closed_ = true;
            // Closed once everything queued has been written.
            process_->closeWriteChannel();
            auto gentle = processExited(*process_, kGracefulClose);
            if (!co_await std::move(gentle))
                process_->kill();
        } else {
            fail(stateError(QStringLiteral("closed")));
        }
    }
    auto exit = processExited(*process_, kExitWait);
    const bool exited = co_await std::move(exit);
    unsubscribe();
    process_->closeWriteChannel();
    if (!exited)
        throw TimeoutException(QStringLiteral("engine exit"));
}

} // namespace tavrin
