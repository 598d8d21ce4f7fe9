// Entry point of the desktop terminal: names the application (its data and
// settings folders follow from the names), states its version and hands over
// to the start-up.

#include "app/modules/home/widgets/dialogs/embedded_web_page_factory.h"
#include "app/utils/container/dependency_container.h"
#include "app/widgets/shell/terminal_startup.h"
#include "app/widgets/web_view/web_view_page.h"
#include "app/widgets/web_view/web_view_page_opener.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QCoreApplication::setOrganizationName(QStringLiteral("Tavrin"));
    QCoreApplication::setApplicationName(QStringLiteral("tavrin-trader"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TAVRIN_VERSION_TEXT));
    QApplication app(argc, argv);
    // Docks match the window to its launcher entry (and its badge) by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("tavrin-trader"));
    // The account pages open their web pages through it (terms, privacy).
    tavrin::DependencyContainer::instance().put<tavrin::WebPageOpener>(std::make_shared<tavrin::WebViewPageOpener>(),
                                                                       {.permanent = true});
    // The funding dialog shows the broker's page inside itself; the page
    // never navigates the application back, the dialog closes itself.
    tavrin::DependencyContainer::instance().put<tavrin::EmbeddedWebPageFactory>(
        std::make_shared<tavrin::EmbeddedWebPageFactory>(tavrin::EmbeddedWebPageFactory{
            [](const QString &address, QWidget *parent) -> QWidget * {
                tavrin::WebViewPageServices services = tavrin::WebViewPageServices::standard();
                services.back = {};
                return new tavrin::WebViewPage({.url = address, .withSession = true}, std::move(services), parent);
            }}),
        {.permanent = true});
    return tavrin::TerminalStartup::run(app);
}
