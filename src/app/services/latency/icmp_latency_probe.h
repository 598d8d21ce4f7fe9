#pragma once

#include "app/services/latency/icmp_latency.h"

#include <QString>
#include <QStringList>


#include <QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QProcess;
class QUrl;

namespace tavrin {

// Measures the round trip to a server by running the system's ping program
// once against the host of a URL. The program is started with an argument
// list, never through a shell, and only a host name or IP literal reaches
// the arguments. One measurement at a time; the wait is bounded on the
// clock service and the child is killed however the measurement ends.
class IcmpLatencyProbe {
public:
    // Starts the program with the arguments and gives the process (started
    // or failing to start), whose last owner must delete it later
    // (deleteLater), as startProgram's does.
    using StartProcess = std::function<std::shared_ptr<QProcess>(const QString &program, const QStringList &arguments)>;

    struct CommandLine {
        QString program;
        QStringList arguments;
        friend bool operator==(const CommandLine &, const CommandLine &) = default;
    };

    struct Options {
        // "windows", "linux" or "macos"; empty means the running system's.
        QString platform = {};
        std::chrono::milliseconds timeout = std::chrono::seconds(4);
        StartProcess startProcess = {};
    };

    IcmpLatencyProbe();
    explicit IcmpLatencyProbe(Options options);
    // Disposes.
    ~IcmpLatencyProbe();
    IcmpLatencyProbe(const IcmpLatencyProbe &) = delete;
    IcmpLatencyProbe &operator=(const IcmpLatencyProbe &) = delete;

    // The round trip to the host of the URL (parsed leniently), or nothing: while disposed or
    // measuring already, for a URL that is not http(s) with a plain host,
    // on an unknown platform, when the program cannot start, ends with
    // another code than 0, prints no time, or outlasts the time-out.
    QCoro::Task<std::optional<IcmpLatency>> measure(QString url);
    // Measures no more and kills a running ping.
    void dispose();

    bool isDisposed() const;
    bool isRunning() const;
    const QString &platform() const noexcept { return platform_; }

    // The default start: the program directly, no shell, the inherited
    // environment.
    static std::shared_ptr<QProcess> startProgram(const QString &program, const QStringList &arguments);
    // The running system: "windows", "linux", "macos" or its own name.
    static QString currentPlatform();
    // The program and arguments for the host on the platform; none for an
    // unknown platform.
    static std::optional<CommandLine> commandLine(const QString &platform, const QString &host);
    // The host of an http(s) URL when it may be handed to ping: not empty,
    // not starting with "-", and a name or IP literal only. Empty otherwise.
    static QString probeHost(const QUrl &url);

private:
    struct State;

    QString platform_;
    std::chrono::milliseconds timeout_;
    StartProcess startProcess_;
    std::shared_ptr<State> state_;
};

} // namespace tavrin
