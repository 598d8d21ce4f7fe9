// tavrin-backend: the local back end as a process, for `make run`.
//   tavrin-backend [--port N] [--terminal-config PATH] [--ticks-per-second N]
//                  [--run-folder PATH] [--public-origin URL]
// Listens on 127.0.0.1 (port 18080 by default, 0 for any free port), the
// realtime socket on the same port, prints the address it listens on and,
// with --terminal-config, writes the terminal's settings file pointing at
// itself. The demo prices move N steps a second (2 by default, 0 to hold
// them still). Uploaded files are kept in the run folder (a temporary one
// by default) and linked under the public origin (its own by default).

#include "backend/demo/terminal_config.h"
#include "backend/server/backend_server.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QUrl>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tavrin-backend"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Local stand-in for the operator's services."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"),
                                        QStringLiteral("Loopback port (0: any free port)."),
                                        QStringLiteral("N"), QStringLiteral("18080"));
    const QCommandLineOption configOption(QStringLiteral("terminal-config"),
                                          QStringLiteral("Write the terminal's settings file here."),
                                          QStringLiteral("PATH"));
    const QCommandLineOption ticksOption(QStringLiteral("ticks-per-second"),
                                         QStringLiteral("Steps of the demo prices a second (0: still)."),
                                         QStringLiteral("N"), QStringLiteral("2"));
    const QCommandLineOption runFolderOption(QStringLiteral("run-folder"),
                                             QStringLiteral("Keep uploaded files here."), QStringLiteral("PATH"));
    const QCommandLineOption originOption(QStringLiteral("public-origin"),
                                          QStringLiteral("Link uploaded files under this http(s) origin."),
                                          QStringLiteral("URL"));
    parser.addOption(runFolderOption);
    parser.addOption(originOption);
    parser.addOption(portOption);
    parser.addOption(configOption);
    parser.addOption(ticksOption);
    parser.process(app);

    bool portOk = false;
    const uint port = parser.value(portOption).toUInt(&portOk);
    if (!portOk || port > 65535) {
        std::fprintf(stderr, "tavrin-backend: --port must be a number from 0 to 65535\n");
        return 2;
    }

    bool ticksOk = false;
    const int ticks = parser.value(ticksOption).toInt(&ticksOk);
    if (!ticksOk || ticks < 0 || ticks > 1000) {
        std::fprintf(stderr, "tavrin-backend: --ticks-per-second must be a number from 0 to 1000\n");
        return 2;
    }

    tavrin::BackendSettings settings = tavrin::BackendSettings::demo();
    settings.marketTicksPerSecond = ticks;
    settings.runFolder = parser.value(runFolderOption);
    if (parser.isSet(originOption)) {
        const QUrl origin(parser.value(originOption), QUrl::StrictMode);
        if (!origin.isValid() || (origin.scheme() != QLatin1String("http") && origin.scheme() != QLatin1String("https"))
            || origin.host().isEmpty() || !(origin.path().isEmpty() || origin.path() == QLatin1String("/"))) {
            std::fprintf(stderr, "tavrin-backend: --public-origin must be an http or https origin\n");
            return 2;
        }
        settings.publicOrigin = origin.adjusted(QUrl::RemovePath);
    }
    tavrin::BackendServer server(settings);
    if (server.listenOnLoopback(static_cast<quint16>(port)) == 0) {
        std::fprintf(stderr, "tavrin-backend: cannot listen on 127.0.0.1:%u\n", port);
        return 1;
    }
    if (parser.isSet(configOption)) {
        const QString error = tavrin::TerminalConfig::write(parser.value(configOption),
                                                            server.origin(), server.settings());
        if (!error.isEmpty()) {
            std::fprintf(stderr, "tavrin-backend: cannot write the terminal config: %s\n",
                         qPrintable(error));
            return 1;
        }
    }
    std::printf("tavrin-backend listening on %s\n",
                qPrintable(server.origin().toString(QUrl::FullyEncoded)));
    std::printf("realtime socket %s, prices moving %d times a second\n",
                qPrintable(server.webSocketUrl().toString(QUrl::FullyEncoded)), ticks);
    std::printf("demo sign-in: %s / %s\n", qPrintable(server.settings().demoUser.username),
                qPrintable(server.settings().demoUser.password));
    std::fflush(stdout);
    return app.exec();
}
