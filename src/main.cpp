// Entry point of the desktop terminal: names the application (its data and
// settings folders follow from the names) and hands over to the start-up.

#include "app/widgets/shell/terminal_startup.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QCoreApplication::setOrganizationName(QStringLiteral("Tavrin"));
    QCoreApplication::setApplicationName(QStringLiteral("tavrin-trader"));
    QApplication app(argc, argv);
    // Docks match the window to its launcher entry (and its badge) by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("tavrin-trader"));
    return tavrin::TerminalStartup::run(app);
}
