#include "app/terminal/terminal_composition.h"

#include "app/modules/home/widgets/dialogs/embedded_web_page_factory.h"
#include "app/utils/container/dependency_container.h"
#include "app/widgets/shell/terminal_startup.h"
#include "app/widgets/web_view/web_view_page.h"
#include "app/widgets/web_view/web_view_page_opener.h"

#include <QApplication>

namespace tavrin {

void TerminalComposition::installWebPages()
{
    // Docks match the window to its launcher entry (and its badge) by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("tavrin-trader"));
    // The account pages open their web pages through it (terms, privacy).
    DependencyContainer::instance().put<WebPageOpener>(std::make_shared<WebViewPageOpener>(), {.permanent = true});
    // The funding dialog shows the broker's page inside itself; the page
    // never navigates the application back, the dialog closes itself.
    DependencyContainer::instance().put<EmbeddedWebPageFactory>(
        std::make_shared<EmbeddedWebPageFactory>(EmbeddedWebPageFactory{
            [](const QString &address, QWidget *parent) -> QWidget * {
                WebViewPageServices services = WebViewPageServices::standard();
                services.back = {};
                return new WebViewPage({.url = address, .withSession = true}, std::move(services), parent);
            }}),
        {.permanent = true});
}

int TerminalComposition::run(QApplication &app)
{
    installWebPages();
    return TerminalStartup::run(app);
}

} // namespace tavrin
