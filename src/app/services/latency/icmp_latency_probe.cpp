#include "app/services/latency/icmp_latency_probe.h"

#include "app/utils/clock/clock.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSysInfo>
#include <QUrl>

#include <coroutine>

namespace tavrin {

struct IcmpLatencyProbe::State {
    bool disposed = false;
    bool running = false;
    std::shared_ptr<QProcess> process;
};

namespace {

void killAndForget(const std::shared_ptr<QProcess> &process)
{
    if (process && process->state() != QProcess::NotRunning)
        process->kill();
}

// Suspends until the process ends or fails to start, or until the bound
// passes on the clock (then timedOut). Resumes once. The coroutine library
// copies awaiters, so the connections live in one shared waiting state.
class ProcessEndAwaiter {
public:
    ProcessEndAwaiter(QProcess &process, std::chrono::milliseconds bound)
        : waiting_(std::make_shared<Waiting>(process, bound))
    {
    }

    bool await_ready() const noexcept { return waiting_->process.state() == QProcess::NotRunning; }
    void await_suspend(std::coroutine_handle<> handle) { waiting_->begin(handle); }
    bool await_resume() const noexcept { return waiting_->timedOut; }

private:
    struct Waiting {
        Waiting(QProcess &running, std::chrono::milliseconds limit) : process(running), bound(limit) {}
        Waiting(const Waiting &) = delete;
        Waiting &operator=(const Waiting &) = delete;
        ~Waiting() { stop(); }

        void begin(std::coroutine_handle<> handle)
        {
            waiting = handle;
            finished = QObject::connect(&process, &QProcess::finished, &process, [this] { end(false); });
            failed = QObject::connect(&process, &QProcess::errorOccurred, &process,
                                      [this](QProcess::ProcessError error) {
                                          if (error == QProcess::FailedToStart)
                                              end(false);
                                      });
            timer = Clock::current().singleShot(bound, [this] { end(true); });
        }
        void end(bool byBound)
        {
            if (!waiting)
                return;
            timedOut = byBound;
            stop();
            std::exchange(waiting, {}).resume();
        }
        void stop()
        {
            QObject::disconnect(finished);
            QObject::disconnect(failed);
            timer.cancel();
        }

        QProcess &process;
        std::chrono::milliseconds bound;
        std::coroutine_handle<> waiting;
        QMetaObject::Connection finished;
        QMetaObject::Connection failed;
        Timer timer;
        bool timedOut = false;
    };

    std::shared_ptr<Waiting> waiting_;
};

// Clears the measurement however it ends, failures included.
class MeasurementEnd {
public:
    explicit MeasurementEnd(std::function<void()> end) : end_(std::move(end)) {}
    MeasurementEnd(const MeasurementEnd &) = delete;
    MeasurementEnd &operator=(const MeasurementEnd &) = delete;
    ~MeasurementEnd() { end_(); }

private:
    std::function<void()> end_;
};

} // namespace

std::shared_ptr<QProcess> IcmpLatencyProbe::startProgram(const QString &program, const QStringList &arguments)
{
    // Deleted later, never inside one of its own signals: the measurement
    // resumes from its finished signal.
    std::shared_ptr<QProcess> process(new QProcess, [](QProcess *running) { running->deleteLater(); });
    process->setProgram(program);
    process->setArguments(arguments);
    process->start(QIODevice::ReadOnly);
    return process;
}

IcmpLatencyProbe::IcmpLatencyProbe() : IcmpLatencyProbe(Options{}) {}

IcmpLatencyProbe::IcmpLatencyProbe(Options options)
    : platform_(options.platform.isEmpty() ? currentPlatform() : options.platform),
      timeout_(options.timeout),
      startProcess_(options.startProcess ? std::move(options.startProcess) : StartProcess(&startProgram)),
      state_(std::make_shared<State>())
{
}

IcmpLatencyProbe::~IcmpLatencyProbe()
{
    dispose();
}

bool IcmpLatencyProbe::isDisposed() const
{
    return state_->disposed;
}

bool IcmpLatencyProbe::isRunning() const
{
    return state_->running;
}

void IcmpLatencyProbe::dispose()
{
    state_->disposed = true;
    killAndForget(state_->process);
}

QString IcmpLatencyProbe::currentPlatform()
{
#if defined(Q_OS_WIN)
    return QStringLiteral("windows");
#elif defined(Q_OS_MACOS)
    return QStringLiteral("macos");
#elif defined(Q_OS_LINUX)
    return QStringLiteral("linux");
#else
    return QSysInfo::productType();
#endif
}

QString IcmpLatencyProbe::probeHost(const QUrl &url)
{
    // What QUrl accepts as a host and encodes as ASCII: a name (IDN as its
    // ASCII form), an IPv4 literal, or an IPv6 literal without brackets.
    static const QRegularExpression plainHost(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9._:-]+")));
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        return {};
    const QString host = url.host(QUrl::FullyEncoded);
    if (host.isEmpty() || host.startsWith(QLatin1Char('-')) || !plainHost.match(host).hasMatch())
        return {};
    return host;
}

std::optional<IcmpLatencyProbe::CommandLine> IcmpLatencyProbe::commandLine(const QString &platform,
                                                                         const QString &host)
{
    if (platform == QLatin1String("macos")) {
        const QString program = host.contains(QLatin1Char(':')) ? QStringLiteral("/sbin/ping6")
                                                                : QStringLiteral("/sbin/ping");
        return CommandLine{program, {QStringLiteral("-n"), QStringLiteral("-c"), QStringLiteral("1"), host}};
    }
    if (platform == QLatin1String("linux")) {
        return CommandLine{QStringLiteral("/bin/ping"),
                           {QStringLiteral("-n"), QStringLiteral("-c"), QStringLiteral("1"), QStringLiteral("-W"),
                            QStringLiteral("2"), host}};
    }
    if (platform == QLatin1String("windows")) {
        QString root = qEnvironmentVariable("SystemRoot");
        if (root.isEmpty())
            root = QStringLiteral("C:\\Windows");
        return CommandLine{root + QStringLiteral("\\System32\\PING.EXE"),
                           {QStringLiteral("-n"), QStringLiteral("1"), QStringLiteral("-w"), QStringLiteral("2000"),
                            host}};
    }
    return std::nullopt;
}

QCoro::Task<std::optional<IcmpLatency>> IcmpLatencyProbe::measure(QString url)
{
    const std::shared_ptr<State> state = state_;
    if (state->disposed || state->running)
        co_return std::nullopt;
    const QString host = probeHost(QUrl(url, QUrl::TolerantMode));
    if (host.isEmpty())
        co_return std::nullopt;
    const std::optional<CommandLine> command = commandLine(platform_, host);
    if (!command)
        co_return std::nullopt;

    state->running = true;
    // The guard holds the state, not the probe: the probe may be gone when
    // the wait ends.
    const MeasurementEnd end([state] {
        killAndForget(state->process);
        state->process.reset();
        state->running = false;
    });
    const std::shared_ptr<QProcess> process = startProcess_(command->program, command->arguments);
    if (!process)
        co_return std::nullopt;
    state->process = process;
    if (state->disposed)
        killAndForget(process);

    const bool timedOut = co_await ProcessEndAwaiter(*process, timeout_);
    if (timedOut || state->disposed || process->error() == QProcess::FailedToStart
        || process->exitStatus() != QProcess::NormalExit || process->exitCode() != 0)
        co_return std::nullopt;
    // Malformed bytes become replacement characters rather than failing.
    const QString output = QString::fromUtf8(process->readAllStandardOutput());
    co_return IcmpLatency::fromOutput(output);
}

} // namespace tavrin
