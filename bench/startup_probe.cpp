// The terminal's start-up as the benchmark runs it: the program's own
// start-up, which prints "painted" once the start screen has painted its
// first frame and then quits.

#include "app/widgets/shell/terminal_startup.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication::setOrganizationName(QStringLiteral("Tavrin"));
    QCoreApplication::setApplicationName(QStringLiteral("tavrin-trader"));
    QApplication app(argc, argv);
    tavrin::TerminalStartup::Options options;
    options.startScreenPainted = [] {
        std::puts("painted");
        std::fflush(stdout);
        QCoreApplication::exit(0);
    };
    return tavrin::TerminalStartup::run(app, std::move(options));
}
