/*
 * Fills a QMenu with one widget action per item and pops it up without waiting, so the caller gets
 * the menu back while it is still open. A click on an entry closes the menu first and posts the
 * pick to the anchor, and the callback runs from there.
 */
#include "app/widgets/chart/chart_popup_menu.h"

#include "app/widgets/desktop_dialog/full_desktop_menu_style.h"

#include <QMenu>
#include <QWidgetAction>

namespace tavrin {

namespace {

constexpr int minimumWidth = 112;
constexpr int maximumWidth = 160;
constexpr int maximumHeight = 260;

} // namespace

QMenu *openChartMenu(QWidget &anchor, const std::vector<ChartMenuItem> &items, const ChartMenuEntryLook &look,
                     std::function<void(int)> onPick, int offsetY)
{
    auto *menu = new QMenu(&anchor);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    FullDesktopMenuStyle::apply(*menu);
    menu->setMinimumWidth(minimumWidth);
    menu->setMaximumWidth(maximumWidth);
    menu->setMaximumHeight(maximumHeight);
    // The entries' handlers and the posted call share one callback, so it is still there when the
    // closed menu and its handlers have been deleted.
    auto pick = std::make_shared<std::function<void(int)>>(std::move(onPick));
    for (int index = 0; index < int(items.size()); ++index) {
        const ChartMenuItem &item = items[std::size_t(index)];
        auto *action = new QWidgetAction(menu);
        action->setObjectName(item.key);
        auto *entry = new ChartMenuEntry(item.label, item.current, look);
        entry->setObjectName(item.key);
        action->setDefaultWidget(entry);
        QObject::connect(entry, &QAbstractButton::clicked, menu, [&anchor, menu, pick, index] {
            menu->close();
            // In a later turn: the host may rebuild, and so delete, the
            // anchor with its menu when it hears the pick.
            QMetaObject::invokeMethod(&anchor, [pick, index] { (*pick)(index); }, Qt::QueuedConnection);
        });
        menu->addAction(action);
    }
    menu->popup(anchor.mapToGlobal(QPoint(0, anchor.height() + offsetY)));
    return menu;
}

} // namespace tavrin
