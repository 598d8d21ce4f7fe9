#include "screenshots/debug_console_gallery.h"

#include "app/config/app_config_file.h"
#include "app/data/chat_store/chat_database.h"
#include "app/data/chat_store/chat_sync_service.h"
#include "app/dataSdk/ws/notification_count_service.h"
#include "app/dataSdk/ws/web_socket_service.h"
#include "app/modules/debug/debug_page.h"
#include "app/modules/debug/debug_password_dialog.h"
#include "app/modules/debug/widgets/debug_socket_actions.h"
#include "app/modules/debug/widgets/debug_socket_tab.h"
#include "app/services/credentials/memory_credential_store.h"
#include "app/services/debug/debug_service.h"
#include "app/services/user/user_info_service.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/storage/key_value_store.h"
#include "screenshots/local_backend_hosts.h"

#include <QCoroTask>
#include <QDir>
#include <QGridLayout>
#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>

#include <algorithm>

namespace tavrin {

namespace {

// A WebSocket service as it is right after sign-in, not started: nothing
// connects, so every picture shows the same state.
std::shared_ptr<WebSocketService> signedInService(const ScreenContext &context)
{
    // The console's switch reads the development set of the shipped
    // settings; the hosts go back to the local back end at once, or every
    // later service would ask the shipped ones, which do not resolve here.
    AppConfigFile::load(QString()).install();
    useLocalBackendHosts(context);
    DependencyContainer &container = DependencyContainer::instance();
    if (!container.isRegistered<UserInfoService>()) {
        static const std::unique_ptr<KeyValueStore> store =
            QCoro::waitFor(KeyValueStore::open(QDir::temp().filePath(QStringLiteral("debug-gallery-store.json"))));
        container.put<UserInfoService>(std::make_shared<UserInfoService>(*store, std::make_shared<MemoryCredentialStore>()));
    }
    container.put<ChatDatabase>(
        std::make_shared<ChatDatabase>(QDir::temp().filePath(QStringLiteral("debug-gallery-chat.sqlite"))));
    container.put<NotificationCountService>(std::make_shared<NotificationCountService>());
    container.put<ChatSyncService>(std::make_shared<ChatSyncService>());
    return std::make_shared<WebSocketService>();
}

DebugPage *pageOn(int tab, std::shared_ptr<DebugService> service, std::shared_ptr<WebSocketService> socket)
{
    auto *page = new DebugPage(std::move(service), std::move(socket));
    page->tabs()->setCurrentIndex(tab);
    return page;
}

// The dialog laid on a page as a panel, as it shows over the window.
class DialogPane : public QWidget {
public:
    DialogPane() : dialog_(new DebugPasswordDialog(this))
    {
        dialog_->setWindowFlags(Qt::Widget);
        dialog_->setAutoFillBackground(true);
        dialog_->show();
    }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        dialog_->adjustSize();
        dialog_->move((width() - dialog_->width()) / 2, (height() - dialog_->height()) / 3);
    }

private:
    DebugPasswordDialog *dialog_;
};

// The page held at its WebSocket tab's test buttons, their card at the top
// edge so that no row is cut: room is added below the last card when the
// tab does not scroll that far.
DebugPage *scrolledToTests(DebugPage *page)
{
    auto *scroll = page->socketTab()->findChild<QScrollArea *>();
    QWidget *content = scroll->widget();
    QWidget *card = page->socketTab()->actions()->parentWidget();
    QScrollBar *bar = scroll->verticalScrollBar();
    QObject::connect(bar, &QScrollBar::rangeChanged, bar, [bar, card, content](int, int maximum) {
        const int wanted = card->y() - 8;
        if (wanted > maximum) {
            QMargins margins = content->layout()->contentsMargins();
            margins.setBottom(margins.bottom() + wanted - maximum);
            content->layout()->setContentsMargins(margins);
            return;
        }
        bar->setValue(wanted);
    });
    return page;
}

} // namespace

std::unique_ptr<QWidget> debugConsoleGallery(const ScreenContext &context)
{
    // Not started: the switches show their defaults.
    const auto service = std::make_shared<DebugService>();
    auto gallery = std::make_unique<QWidget>();
    auto *grid = new QGridLayout(gallery.get());
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(1);
    grid->addWidget(pageOn(0, service, nullptr), 0, 0);
    grid->addWidget(pageOn(2, service, nullptr), 1, 0);
    const std::shared_ptr<WebSocketService> socket = signedInService(context);
    grid->addWidget(pageOn(2, service, socket), 0, 1, 2, 1);
    grid->addWidget(new DialogPane, 0, 2);
    grid->addWidget(scrolledToTests(pageOn(2, service, socket)), 1, 2);
    for (int column = 0; column < 3; ++column)
        grid->setColumnStretch(column, 1);
    return gallery;
}

} // namespace tavrin
