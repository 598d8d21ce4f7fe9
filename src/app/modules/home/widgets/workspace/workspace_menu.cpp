/*
 * Builds workspace menus from a list of entries and reports the value picked through a callback.
 * buildWorkspaceMenu does all the setup, and popupWorkspaceMenu adds only the opening. The menu is
 * a child of the owner and deletes itself on close, so a pointer to it must not be used after
 * that.
 */
#include "app/modules/home/widgets/workspace/workspace_menu.h"

#include "app/widgets/desktop_dialog/full_desktop_menu_style.h"

#include <QFontMetrics>
#include <QMenu>
#include <QPointer>

namespace tavrin {

QMenu *buildWorkspaceMenu(QWidget *owner, const QList<WorkspaceMenuItem> &items, WorkspaceMenuLook look,
                          std::function<void(const QString &value)> onChosen)
{
    auto *menu = new QMenu(owner);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QFont font = menu->font();
    font.setPixelSize(12);
    menu->setFont(font);
    FullDesktopMenuStyle::apply(*menu, look.itemHeight);
    if (look.minimumWidth > 0)
        menu->setMinimumWidth(look.minimumWidth);
    if (look.maximumWidth > 0)
        menu->setMaximumWidth(look.maximumWidth);
    const QFontMetrics metrics(font);
    for (const WorkspaceMenuItem &item : items) {
        // With a maximum width of 200, labels are cut to fit 152 pixels.
        const QString label = look.maximumWidth > 0
                                  ? metrics.elidedText(item.label, Qt::ElideRight, look.maximumWidth - 48)
                                  : item.label;
        QAction *action = menu->addAction(label);
        // The action carries the value because its text may have been shortened.
        action->setData(item.value);
    }
    // The guarded pointer turns null when the owner is destroyed, so a late pick calls nothing.
    QPointer<QWidget> alive(owner);
    QObject::connect(menu, &QMenu::triggered, menu, [alive, onChosen = std::move(onChosen)](QAction *action) {
        if (alive && onChosen)
            onChosen(action->data().toString());
    });
    return menu;
}

QMenu *popupWorkspaceMenu(QWidget *owner, const QList<WorkspaceMenuItem> &items, const QPoint &global,
                          WorkspaceMenuLook look, std::function<void(const QString &value)> onChosen)
{
    QMenu *menu = buildWorkspaceMenu(owner, items, look, std::move(onChosen));
    menu->popup(global);
    return menu;
}

} // namespace tavrin
