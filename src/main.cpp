// Entry point of the desktop terminal: names the application (its data and
// settings folders follow from the names), states its version and hands over
// to the terminal's composition.

#include "app/terminal/terminal_composition.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QCoreApplication::setOrganizationName(QStringLiteral("Tavrin"));
    QCoreApplication::setApplicationName(QStringLiteral("tavrin-trader"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TAVRIN_VERSION_TEXT));
    QApplication app(argc, argv);
    return tavrin::TerminalComposition::run(app);
}
