#include "app/widgets/web_view/web_view_page_opener.h"

#include "app/modules/account/flow/views/widget_account_flow_navigation.h"
#include "app/widgets/web_view/web_view_page.h"

#include <QDialog>
#include <QPointer>
#include <QVBoxLayout>

#include <QCoroSignal>

namespace tavrin {

QCoro::Task<void> WebViewPageOpener::open(QString address)
{
    QWidget *window = WidgetAccountFlowNavigation::mainWindow();
    // Deleted here, not on close: the signal wait resumes in a queued call.
    const QPointer<QDialog> host = new QDialog(window, Qt::Dialog | Qt::FramelessWindowHint);
    host->setModal(true);
    WebViewPageServices services = WebViewPageServices::standard();
    services.back = [host] {
        if (host)
            host->reject();
    };
    auto *page = new WebViewPage({.url = std::move(address),
                                  .withSession = false,
                                  .preferExternalBrowser = false,
                                  .showTitleBar = true,
                                  .keepNewWindowsInPage = true},
                                 std::move(services), host);
    auto *column = new QVBoxLayout(host);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(page);
    if (window)
        host->setGeometry(window->geometry());
    host->open();
    co_await qCoro(host.data(), &QDialog::finished);
    if (host)
        host->deleteLater();
}

} // namespace tavrin
