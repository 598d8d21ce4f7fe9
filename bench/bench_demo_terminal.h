#pragma once

// The real terminal signed in as the demo user against a local back end,
// for the benchmarks that time the product end to end.

#include "app/data/providers/api_provider.h"
#include "app/dataSdk/utils/auth_util.h"
#include "app/config/app_config.h"
#include "app/config/app_config_file.h"
#include "app/services/credentials/memory_credential_store.h"
#include "app/services/global/global_service.h"
#include "app/services/user/user_info_service.h"
#include "app/utils/container/dependency_container.h"
#include "app/widgets/shell/tavrin_desk_app.h"
#include "app/widgets/shell/terminal_startup.h"
#include "backend/demo/terminal_config.h"
#include "backend/server/backend_server.h"

#include <QCoroTask>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QProcess>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>

namespace tavrin::bench {

// Runs the event loop for the wall-clock time, or until the condition holds.
inline bool runFor(int ms, const std::function<bool()> &done = {})
{
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    QTimer poll;
    if (done)
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (done())
                loop.quit();
        });
    limit.start(ms);
    if (done)
        poll.start(20);
    if (!done || !done())
        loop.exec();
    return !done || done();
}

// The task's result once it has ended, nothing when it failed or took over
// 30 seconds.
template <typename T>
std::optional<T> await(QCoro::Task<T> task)
{
    std::optional<T> result;
    bool finished = false;
    auto runner = [](QCoro::Task<T> inner, std::optional<T> *out, bool *over) -> QCoro::Task<void> {
        try {
            *out = co_await std::move(inner);
        } catch (...) {
        }
        *over = true;
    }(std::move(task), &result, &finished);
    runFor(30000, [&] { return finished; });
    return result;
}

// The local back end in a child process, as a remote server would be: its
// work never runs on the terminal's UI thread. The child is this program
// run again with `--serve-backend <ticks per second> <ledger history>
// <calendar events a day> <seeded instruments> <their market>`, which main hands to serveBackendIfAsked before
// anything else; it serves on a free loopback port, prints the port, and
// runs until it is killed.
class BackendProcess {
public:
    static constexpr char kServeOption[] = "--serve-backend";

    // With calendarEventsPerDay, each day of the demo calendars has that
    // many events (0: the demo's own weekly pattern); with seededInstruments,
    // the market of that code lists that many more instruments.
    explicit BackendProcess(int ticksPerSecond, qint64 ledgerHistory = 0, qint64 calendarEventsPerDay = 0,
                            qint64 seededInstruments = 0, qint64 seededInstrumentsMarket = 0)
        : settings_(BackendSettings::inProcess())
    {
        settings_.marketTicksPerSecond = ticksPerSecond;
        settings_.demoLedgerHistory = ledgerHistory;
        settings_.calendarEventsPerDay = calendarEventsPerDay;
        settings_.seededInstruments = seededInstruments;
        settings_.seededInstrumentsMarket = seededInstrumentsMarket;
        child_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child_.start(QCoreApplication::applicationFilePath(),
                     {QString::fromLatin1(kServeOption), QString::number(ticksPerSecond),
                      QString::number(ledgerHistory), QString::number(calendarEventsPerDay),
                      QString::number(seededInstruments), QString::number(seededInstrumentsMarket)});
        if (!child_.waitForStarted(30000))
            return;
        while (!child_.canReadLine() && child_.waitForReadyRead(30000)) {
        }
        const uint port = QString::fromLatin1(child_.readLine()).trimmed().toUInt();
        if (port != 0)
            origin_ = QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port));
    }
    ~BackendProcess()
    {
        child_.kill();
        child_.waitForFinished(30000);
    }
    BackendProcess(const BackendProcess &) = delete;
    BackendProcess &operator=(const BackendProcess &) = delete;

    bool listening() const { return !origin_.isEmpty(); }
    const QUrl &origin() const { return origin_; }
    // The child's settings: the in-process defaults at its rate and ledger.
    const BackendSettings &settings() const { return settings_; }

    // In the child: serves and answers its exit code; nothing in any other
    // process.
    static std::optional<int> serveIfAsked(int argc, char **argv)
    {
        if (argc != 7 || std::strcmp(argv[1], kServeOption) != 0)
            return std::nullopt;
        QCoreApplication application(argc, argv);
        BackendSettings settings = BackendSettings::inProcess();
        settings.marketTicksPerSecond = std::atoi(argv[2]);
        settings.demoLedgerHistory = std::atoll(argv[3]);
        settings.calendarEventsPerDay = std::atoll(argv[4]);
        settings.seededInstruments = std::atoll(argv[5]);
        settings.seededInstrumentsMarket = std::atoll(argv[6]);
        BackendServer server(settings);
        const quint16 port = server.listenOnLoopback();
        std::printf("%u\n", unsigned(port));
        std::fflush(stdout);
        return port == 0 ? 1 : application.exec();
    }

private:
    BackendSettings settings_;
    QProcess child_;
    QUrl origin_;
};

// The terminal's root window opened over the back end's settings file, as
// `make run` opens it, and signed in as the demo user. Nothing, with the
// reason on standard error, when a step fails.
inline std::unique_ptr<TavrinDeskApp> openSignedInTerminal(const QUrl &origin, const BackendSettings &backendSettings,
                                                           const QTemporaryDir &dir, const char *who)
{
    const QString configFile = dir.filePath(QStringLiteral("terminal.json"));
    if (!TerminalConfig::write(configFile, origin, backendSettings).isEmpty())
        return nullptr;
    const AppConfigFile settings = AppConfigFile::load(configFile);
    settings.install();
    AppConfig::setEndpoints(settings.endpoints());

    TerminalStartup::Options options;
    options.credentials = std::make_shared<MemoryCredentialStore>();
    options.storeFile = dir.filePath(QStringLiteral("store.json"));
    options.documentsFolder = dir.path();
    options.companyName = QStringLiteral("Bench Markets");
    std::optional<std::unique_ptr<TavrinDeskApp>> opened = await(TerminalStartup::openRootWindow(std::move(options)));
    if (!opened || !*opened) {
        std::fprintf(stderr, "%s: the terminal did not open\n", who);
        return nullptr;
    }
    auto &container = DependencyContainer::instance();
    LoginDTO login;
    login.username = backendSettings.demoUser.username;
    login.password = backendSettings.demoUser.password;
    login.grantType = QStringLiteral("password");
    const auto token = await(AuthUtil::instance().getLoginToken(login));
    if (!token || token->data.accessToken.isEmpty()) {
        std::fprintf(stderr, "%s: the demo user could not sign in\n", who);
        return nullptr;
    }
    const auto users = container.find<UserInfoService>();
    users->setToken(token->data.accessToken, token->data.tokenType, token->data.refreshToken, token->data.expiresIn);
    const auto record = await(container.find<ApiProvider>()->publicGetLoginInfo());
    if (!record) {
        std::fprintf(stderr, "%s: the demo user's record did not load\n", who);
        return nullptr;
    }
    users->saveUserInfo(record->data.toJson());
    container.find<GlobalService>()->setSignedIn(true);
    return std::move(*opened);
}

} // namespace tavrin::bench
