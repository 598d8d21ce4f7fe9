/*
 * Runs a strategy in a spawned Python process and talks to it in JSON lines over one socket pair,
 * which is the worker's standard input and output; its standard error goes to a separate pipe. The
 * constructor spawns the worker, the first callback greets it, and then the requests it makes for
 * a callback are answered until its "done". Waits for the channel go through pump(), under a
 * deadline. Faults in this exchange go through fail(), which kills the process group and throws;
 * release() reaps what was killed.
 */
#include "app/quant/adapters/run/quant_python_program.h"

#include "app/quant/adapters/run/process_descendants.h"

#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_writer.h"

#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace tavrin {

using namespace std::chrono_literals;

namespace {

constexpr int protocolMajor = 1;
constexpr int strategyApiMajor = 1;

void closeFd(int &fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

// Workers that a strategy forked outlive the worker: they come back to
// this process to be reaped, not to a PID 1 that may never reap them.
void adoptOrphans()
{
    static std::once_flag once;
    std::call_once(once, [] { ::prctl(PR_SET_CHILD_SUBREAPER, 1); });
}

QByteArray local(const QString &path)
{
    return QFile::encodeName(path);
}

} // namespace

// A count below 1 is raised to 1, as onCallbacks() advances by it and would never end at 0. A
// constructor that throws gets no destructor call, so the failing paths close their descriptors by
// hand.
QuantPythonProgram::QuantPythonProgram(const QuantPythonPlan &plan, qsizetype callbacksPerMessage)
    : plan_(plan), callbacksPerMessage_(std::max<qsizetype>(1, callbacksPerMessage))
{
    if (!QDir().mkpath(plan_.runDirectory))
        throw StateError(QStringLiteral("无法创建运行目录"));
    QSaveFile source(plan_.runDirectory + QStringLiteral("/strategy.py"));
    if (!source.open(QIODevice::WriteOnly) || source.write(plan_.source) != plan_.source.size() || !source.commit())
        throw StateError(QStringLiteral("无法写入 strategy.py"));
    // Set before the spawn, so that a process orphaned by the worker is reparented here from the
    // start and waitpid() in release() can collect it.
    adoptOrphans();

    int channel[2] = {-1, -1};
    int output[2] = {-1, -1};
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, channel) != 0)
        throw StateError(QStringLiteral("Python 启动失败：无法建立通道"));
    if (::pipe2(output, O_CLOEXEC) != 0) {
        ::close(channel[0]);
        ::close(channel[1]);
        throw StateError(QStringLiteral("Python 启动失败：无法建立输出"));
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child runs these actions in the order they are added: the channel becomes descriptors 0
    // and 1 and the pipe 2 before everything from 3 up is closed, the originals included.
    posix_spawn_file_actions_adddup2(&actions, channel[1], 0);
    posix_spawn_file_actions_adddup2(&actions, channel[1], 1);
    posix_spawn_file_actions_adddup2(&actions, output[1], 2);
    const QByteArray directory = local(plan_.runDirectory);
    posix_spawn_file_actions_addchdir_np(&actions, directory.constData());
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // The signal mask and ignored signals pass through exec, so the worker is given an empty mask
    // and default handling instead of whatever the spawning thread has.
    sigset_t none;
    sigemptyset(&none);
    sigset_t all;
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    // A session of its own: the worker's pid is its process group's id.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    const QByteArray python = local(plan_.python);
    const QByteArray worker = local(plan_.worker);
    char isolated[] = "-I";
    char noBytecode[] = "-B";
    char *argv[] = {const_cast<char *>(python.constData()), isolated, noBytecode, const_cast<char *>(worker.constData()),
                    nullptr};
    char *environment[] = {nullptr};
    const int spawned = ::posix_spawn(&pid_, python.constData(), &actions, &attributes, argv, environment);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(channel[1]);
    ::close(output[1]);
    if (spawned != 0) {
        ::close(channel[0]);
        ::close(output[0]);
        pid_ = 0;
        throw StateError(QStringLiteral("Python 启动失败：%1").arg(QString::fromLocal8Bit(::strerror(spawned))));
    }
    toWorker_ = channel[0];
    fromWorker_ = channel[0];
    output_ = output[0];
    ::fcntl(toWorker_, F_SETFL, ::fcntl(toWorker_, F_GETFL) | O_NONBLOCK);
    ::fcntl(output_, F_SETFL, ::fcntl(output_, F_GETFL) | O_NONBLOCK);
}

QuantPythonProgram::~QuantPythonProgram()
{
    kill();
    closeFd(toWorker_);
    // The same descriptor as toWorker_, so it is only forgotten; closing it again could hit an
    // unrelated descriptor.
    fromWorker_ = -1;
    closeFd(output_);
    // release() throws when the group is not confirmed gone within 5 seconds, and an exception
    // leaving a destructor would terminate the program.
    try {
        release();
    } catch (const TavrinException &) {
        // What cannot be confirmed here was reported by the clean-up.
    }
}

QuantPythonProgram::Deadline QuantPythonProgram::deadline() const
{
    return std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(1, plan_.callbackTimeoutMs));
}

// Can be called repeatedly: until the worker is reaped it signals again, afterwards it only sets
// the flag that makes ready() refuse callbacks. The lock keeps release() from reaping between the
// check and the signal, when the pid could already name another process.
void QuantPythonProgram::kill()
{
    const std::lock_guard lock(lifecycle_);
    // Only while the worker is not reaped does its pid still name its group.
    if (pid_ > 0 && !reaped_) {
        // A process the strategy moved to a group or session of its own is
        // still the worker's descendant while the worker lives: it is found
        // in the children lists and killed too, and comes back to this process
        // to be reaped once the worker is gone.
        for (const pid_t descendant : processDescendants(pid_)) {
            if (::getpgid(descendant) != pid_ && ::kill(descendant, SIGKILL) == 0)
                escaped_.push_back(descendant);
        }
        ::kill(-pid_, SIGKILL);
    }
    killed_ = true;
}

void QuantPythonProgram::release()
{
    if (pid_ <= 0)
        return;
    // Called before the lock is taken, as kill() locks the same non-recursive mutex.
    kill();
    {
        const std::lock_guard lock(lifecycle_);
        if (!reaped_) {
            while (::waitpid(pid_, &exitStatus_, 0) < 0 && errno == EINTR) {
            }
            reaped_ = true;
        }
    }
    // The group's other members were killed with it; they come back to
    // this process (it adopts orphans) and are reaped here.
    const auto until = std::chrono::steady_clock::now() + 5s;
    for (;;) {
        while (::waitpid(-pid_, nullptr, WNOHANG) > 0) {
        }
        // waitpid() collects the process only once it is a child of this one. Signal 0 sends
        // nothing and just tests for existence; a zombie still exists, so it stays listed until
        // reaped.
        std::erase_if(escaped_, [](pid_t escaped) {
            ::waitpid(escaped, nullptr, WNOHANG);
            return ::kill(escaped, 0) != 0 && errno == ESRCH;
        });
        if (::kill(-pid_, 0) != 0 && errno == ESRCH && escaped_.empty())
            return;
        if (std::chrono::steady_clock::now() >= until)
            throw StateError(QStringLiteral("Python 进程组未确认退出（%1）").arg(pid_));
        std::this_thread::sleep_for(10ms);
    }
}

void QuantPythonProgram::fail(const QString &reason)
{
    // Whatever the worker said last is output worth keeping.
    drainOutput();
    failed_ = true;
    kill();
    throw StateError(reason);
}

void QuantPythonProgram::drainOutput()
{
    if (output_ >= 0)
        readOutput();
}

// Reads on past the limit, because a full pipe would block the worker at its next print. With
// 60,000 bytes already counted, a read of 10,000 passes on 5,536 and drops the rest.
void QuantPythonProgram::readOutput()
{
    char chunk[65536];
    for (;;) {
        const ssize_t count = ::read(output_, chunk, sizeof chunk);
        if (count == 0) {
            closeFd(output_);
            return;
        }
        if (count < 0)
            return;
        const qint64 room = std::max<qint64>(0, maxOutputBytes - outputBytes_);
        const qint64 kept = std::min<qint64>(room, count);
        outputBytes_ += kept;
        if (kept == 0 || !plan_.onOutput)
            continue;
        // The decoder keeps state between reads: a character split across two chunks comes out
        // whole with the second, and a chunk holding only its first part gives empty text.
        const QString text = outputDecoder_(QByteArrayView(chunk, kept));
        if (text.isEmpty())
            continue;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [deliver = plan_.onOutput, text] { deliver(text); }, Qt::QueuedConnection);
    }
}

// Must directly follow the recv it judges, as it reads errno. Zero means the other end is closed,
// which fails the run; EAGAIN and EINTR mean nothing came and are ignored.
void QuantPythonProgram::take(ssize_t count, const char *bytes)
{
    if (count > 0) {
        lines_.append(QByteArrayView(bytes, count));
        return;
    }
    if (count == 0 || (errno != EAGAIN && errno != EINTR))
        fail(QStringLiteral("Python 进程意外结束"));
}

bool QuantPythonProgram::spin()
{
    // A worker usually answers within a strategy's few lines of Python; a
    // driver that sleeps meanwhile has to be woken, which costs more than
    // the rest of the round trip. It reads for a while before it sleeps.
    // A wait that outlasts the spin (a slow strategy, or a worker waiting
    // for this very processor, where it was woken) spins no more for the
    // next waits, twice as many each time it happens again.
    if (quietWaits_ > 0) {
        --quietWaits_;
        return false;
    }
    const auto until = std::chrono::steady_clock::now() + spinTime;
    char chunk[65536];
    do {
        const ssize_t count = ::recv(fromWorker_, chunk, sizeof chunk, MSG_DONTWAIT);
        if (count >= 0 || (errno != EAGAIN && errno != EINTR)) {
            quietSpan_ = minQuietWaits;
            take(count, chunk);
            return true;
        }
    } while (std::chrono::steady_clock::now() < until);
    // The first fruitless spin makes the next 16 waits sleep at once, the one after that 32, then
    // 64, up to 1024; one successful spin sets the span back to 16.
    quietWaits_ = quietSpan_;
    quietSpan_ = std::min(quietSpan_ * 2, maxQuietWaits);
    return false;
}

// One wait step, not a promise of progress: true can mean a partial line, output alone, or an
// interrupted or expired poll, so callers check their own condition and call again.
bool QuantPythonProgram::pump(Deadline deadline, bool wantWrite)
{
    if (!wantWrite && spin())
        return true;
    pollfd watched[2] = {{fromWorker_, short(POLLIN | (wantWrite ? POLLOUT : 0)), 0}, {output_, POLLIN, 0}};
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0)
        return false;
    // The time left was rounded down to whole milliseconds, so 1 is added to avoid waking just
    // short of the deadline. A single sleep is capped at 60,000 ms; the callers' loops cover
    // longer limits.
    const int ready = ::poll(watched, output_ >= 0 ? 2 : 1, int(std::min<qint64>(left.count() + 1, 60000)));
    if (ready < 0 && errno != EINTR)
        fail(QStringLiteral("Python 通道出错"));
    if (output_ >= 0 && (watched[1].revents & (POLLIN | POLLHUP)))
        readOutput();
    if (watched[0].revents & (POLLIN | POLLHUP | POLLERR)) {
        char chunk[65536];
        take(::recv(fromWorker_, chunk, sizeof chunk, MSG_DONTWAIT), chunk);
    }
    return true;
}

// While the socket is full it keeps reading through pump(): the worker may itself be blocked
// writing, and two full directions would leave both stuck until the deadline. What arrives stays
// in lines_ for the next receive().
void QuantPythonProgram::send(const JsonObject &message, Deadline deadline)
{
    // One buffer for every message of the run: a line costs no allocation.
    QByteArray &line = outgoing_;
    line.truncate(0);
    Json::appendCompact(line, message);
    line.append('\n');
    qsizetype sent = 0;
    while (sent < line.size()) {
        // MSG_NOSIGNAL turns a write to a closed channel into an error return instead of a
        // SIGPIPE, which by default would end this process.
        const ssize_t count = ::send(toWorker_, line.constData() + sent, size_t(line.size() - sent),
                                     MSG_NOSIGNAL | MSG_DONTWAIT);
        if (count > 0) {
            sent += count;
            continue;
        }
        if (count < 0 && errno != EAGAIN && errno != EINTR)
            fail(QStringLiteral("Python 进程意外结束"));
        if (!pump(deadline, true))
            fail(QStringLiteral("策略回调超时（%1 ms）").arg(plan_.callbackTimeoutMs));
    }
}

JsonObject QuantPythonProgram::receive(Deadline deadline)
{
    for (;;) {
        std::optional<JsonObject> message;
        try {
            message = lines_.next();
        } catch (const StateError &fault) {
            fail(fault.message());
        }
        if (message)
            return *std::move(message);
        if (!pump(deadline, false))
            fail(QStringLiteral("策略回调超时（%1 ms）").arg(plan_.callbackTimeoutMs));
    }
}

void QuantPythonProgram::hello()
{
    // The greeting also has to cover the interpreter's start, so it gets at least 10 seconds: a
    // callback limit of 2,000 ms gives 10,000 here, one of 30,000 stays as it is.
    const Deadline until = std::chrono::steady_clock::now() + std::max(10000ms, std::chrono::milliseconds(plan_.callbackTimeoutMs));
    send(JsonObject{{QStringLiteral("type"), "hello"},
                    {QStringLiteral("protocol_major"), protocolMajor},
                    {QStringLiteral("strategy_api_major"), strategyApiMajor},
                    {QStringLiteral("sdk_root"), plan_.sdkRoot},
                    {QStringLiteral("run_id"), plan_.runId},
                    {QStringLiteral("class_name"), plan_.className},
                    {QStringLiteral("parameters"), plan_.parameters},
                    {QStringLiteral("instrument"), plan_.instrument},
                    {QStringLiteral("timeframe"), plan_.timeframe}},
         until);
    const JsonObject answer = receive(until);
    const QString type = answer.value(u"type").asString();
    if (type == u"failed")
        fail(QStringLiteral("策略加载失败：") + answer.value(u"error").toString());
    if (type != u"hello" || answer.value(u"protocol_major") != JsonValue(protocolMajor) ||
        answer.value(u"strategy_api_major") != JsonValue(strategyApiMajor))
        fail(QStringLiteral("Python 工作进程版本不符"));
    greeted_ = true;
}

JsonObject QuantPythonProgram::callbackMessage(const QuantStrategyCall &call, const QString &callbackId)
{
    JsonObject callback{{QStringLiteral("callback_id"), callbackId}, {QStringLiteral("phase"), call.phase}};
    if (!call.bar.isEmpty())
        callback.append(QStringLiteral("bar"), call.bar);
    return callback;
}

void QuantPythonProgram::ready()
{
    if (failed_ || killed_)
        throw StateError(QStringLiteral("Python 进程已结束"));
    if (!greeted_)
        hello();
}

void QuantPythonProgram::onCallback(const QuantStrategyCall &call, QuantStrategyContext &context)
{
    ready();
    const QString callbackId = QStringLiteral("callback:%1").arg(++callbacks_);
    const Deadline until = deadline();
    send(JsonObject{{QStringLiteral("type"), "bars"}, {QStringLiteral("callbacks"), JsonArray{callbackMessage(call, callbackId)}}},
         until);
    answer(callbackId, context, until);
    drainOutput();
    // Nothing more can be sent after the stop phase: the half-close gives the worker end of file
    // on its input, while this side can still read.
    if (call.phase == u"stop") {
        send(JsonObject{{QStringLiteral("type"), "stop"}}, until);
        ::shutdown(toWorker_, SHUT_WR);
    }
}

void QuantPythonProgram::onCallbacks(const QList<QuantStrategyCall> &calls, QuantStrategyContext &context,
                                     const std::function<void(qsizetype)> &begin,
                                     const std::function<void(qsizetype)> &end)
{
    ready();
    // The worker runs the calls of one message one after the other; it
    // starts the next only after it has sent the "done" of the one before,
    // and this side stages the next call before it reads on.
    for (qsizetype first = 0; first < calls.size(); first += callbacksPerMessage_) {
        // With 128 per message, 300 calls go out as 128, 128 and 44.
        const qsizetype count = std::min(callbacksPerMessage_, calls.size() - first);
        // Numbers run on across messages and single callbacks: with callbacks_ at 1, a batch of 3
        // gets callback:2 to callback:4.
        const qint64 firstNumber = callbacks_ + 1;
        JsonArray callbacks;
        callbacks.reserve(count);
        for (qsizetype k = 0; k < count; ++k)
            callbacks.append(callbackMessage(calls.at(first + k), QStringLiteral("callback:%1").arg(firstNumber + k)));
        callbacks_ += count;
        // Comes before the send, because the worker can start on the call, and make requests, as
        // soon as the message reaches it.
        begin(first);
        Deadline until = deadline();
        send(JsonObject{{QStringLiteral("type"), "bars"}, {QStringLiteral("callbacks"), std::move(callbacks)}}, until);
        for (qsizetype k = 0; k < count; ++k) {
            if (k > 0) {
                begin(first + k);
                // A later call in the batch gets the full time limit from its own start; what
                // earlier calls used does not count against it.
                until = deadline();
            }
            answer(QStringLiteral("callback:%1").arg(firstNumber + k), context, until);
            end(first + k);
        }
        drainOutput();
    }
}

void QuantPythonProgram::answer(const QString &callbackId, QuantStrategyContext &context, Deadline until)
{
    for (;;) {
        const JsonObject message = receive(until);
        const QString type = message.value(u"type").asString();
        if (type == u"failed")
            fail(QStringLiteral("策略出错：") + message.value(u"error").toString());
        if (message.value(u"callback_id") != JsonValue(callbackId))
            fail(QStringLiteral("Python 协议消息无效：回调不符"));
        if (type == u"done")
            return;
        const JsonValue id = message.value(u"id");
        const JsonValue method = message.value(u"method");
        const JsonValue payload = message.value(u"payload");
        if (type != u"request" || !id.isInteger() || !method.isString() || !payload.isObject())
            fail(QStringLiteral("Python 协议消息无效：") + type);
        // After 4 accepted requests only id 5 passes; a repeated or skipped number ends the run
        // before the context sees the request.
        if (id.asNumber().toInt64() != requests_ + 1)
            fail(QStringLiteral("Python 协议消息无效：请求编号不符"));
        ++requests_;
        JsonObject result{{QStringLiteral("type"), "result"}, {QStringLiteral("id"), id}};
        for (const JsonMember &member : context.request(method.asString(), payload.asObject()))
            result.append(member.key, member.value);
        send(result, until);
    }
}

std::shared_ptr<QuantPythonRuntime> createQuantPythonRuntime(qsizetype callbacksPerMessage)
{
    // The batch size is captured by value because the runtime keeps this factory and calls it at
    // later launches, after this function has returned.
    return std::make_shared<QuantProgramRuntime>([callbacksPerMessage](const QuantPythonPlan &plan) {
        return std::make_unique<QuantPythonProgram>(plan, callbacksPerMessage);
    });
}

} // namespace tavrin
