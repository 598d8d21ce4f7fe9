/*
 * Puts a back bar over three tabs and passes the debug service to the first two and the WebSocket
 * service to the third. The route's page builder looks both services up and constructs the page
 * with them. Fonts, colours and the back arrow are set in applyTheme, which runs once at the end
 * of the constructor and again from changeEvent when the style, palette or layout direction
 * changes.
 */
#include "app/modules/debug/debug_page.h"

#include "app/dataSdk/ws/web_socket_service.h"
#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/debug/widgets/debug_basic_tab.h"
#include "app/modules/debug/widgets/debug_log_tab.h"
#include "app/modules/debug/widgets/debug_socket_tab.h"
#include "app/services/debug/debug_service.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/widgets/theme/apply_text_style.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavrin {

// The tabs start without a parent; addTab hands them to the tab widget, which then deletes them.
// The service is copied because two tabs share it, while the socket has a single taker and is
// moved.
DebugPage::DebugPage(std::shared_ptr<DebugService> service, std::shared_ptr<WebSocketService> socket, QWidget *parent)
    : QWidget(parent), back_(new QToolButton(this)), title_(new QLabel(fullDesktopText(QStringLiteral("Debug页面")), this)),
      tabs_(new QTabWidget(this)), basic_(new DebugBasicTab(service)), log_(new DebugLogTab(service)),
      socket_(new DebugSocketTab(std::move(socket)))
{
    setObjectName(QStringLiteral("DebugPage"));
    title_->setTextFormat(Qt::PlainText);
    back_->setAutoRaise(true);
    back_->setCursor(Qt::PointingHandCursor);
    // Navigation is looked up at the click, not at construction. With none registered the click
    // does nothing.
    connect(back_, &QToolButton::clicked, this, [] {
        if (const auto navigation = DependencyContainer::instance().tryFind<AppNavigation>())
            navigation->back();
    });

    tabs_->setDocumentMode(true);
    tabs_->setUsesScrollButtons(true);
    // Tabs keep their natural width and their full label; when a translation makes them too wide
    // for the bar, the scroll buttons take over.
    tabs_->tabBar()->setExpanding(false);
    tabs_->tabBar()->setElideMode(Qt::ElideNone);
    tabs_->addTab(basic_, fullDesktopText(QStringLiteral("基础")));
    tabs_->addTab(log_, fullDesktopText(QStringLiteral("日志")));
    tabs_->addTab(socket_, fullDesktopText(QStringLiteral("WebSocket")));

    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(12, 10, 20, 10);
    bar->setSpacing(8);
    bar->addWidget(back_);
    bar->addWidget(title_, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(bar);
    layout->addWidget(tabs_, 1);
    applyTheme();
}

RouteDefinition DebugPage::route()
{
    return RouteDefinition{
        .name = QStringLiteral("DebugPage"),
        .page = [](const QVariant &) -> std::unique_ptr<QWidget> {
            return std::make_unique<DebugPage>(DependencyContainer::instance().find<DebugService>(),
                                               WebSocketService::maybeTo());
        },
        .binding = {},
    };
}

void DebugPage::changeEvent(QEvent *event)
{
    // The layout direction counts here because the back arrow is chosen by hand and does not
    // mirror itself.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange
        || event->type() == QEvent::LayoutDirectionChange)
        applyTheme();
    QWidget::changeEvent(event);
}

void DebugPage::applyTheme()
{
    TextStyle title = TextSchemeExtension::titleMediumTextStyle(this);
    title.color = ColorSchemeExtension::onSurfaceColor(this).rgba();
    applyTextStyle(*title_, title);
    back_->setIcon(style()->standardIcon(layoutDirection() == Qt::RightToLeft ? QStyle::SP_ArrowRight
                                                                              : QStyle::SP_ArrowLeft));
    // No colour is set on this text style: the sheet below gives selected and unselected tabs
    // different ones.
    TextStyle tab = TextSchemeExtension::titleSmallTextStyle(this);
    applyTextStyle(*tabs_->tabBar(), tab);
    const QString sheet = QStringLiteral("QTabBar::tab { padding: 10px 18px; color: %1; background: transparent;"
                                         " border: none; border-radius: 0; border-bottom: 2px solid transparent; }"
                                         "QTabBar::tab:selected { color: %2; border-bottom: 2px solid %2; }")
                              .arg(ColorSchemeExtension::onSurfaceVariantColor(this).name(QColor::HexArgb),
                                   ColorSchemeExtension::primaryColor(this).name(QColor::HexArgb));
    // Setting a sheet makes Qt polish the tab bar again even when the text is unchanged, so equal
    // sheets are skipped.
    if (tabs_->tabBar()->styleSheet() != sheet)
        tabs_->tabBar()->setStyleSheet(sheet);
}

} // namespace tavrin
