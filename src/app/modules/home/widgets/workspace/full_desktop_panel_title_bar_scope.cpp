/*
 * Connects panel contents with the frame around them in both directions: of climbs the parents to
 * find a scope, and notifyChanged goes down through the contents so that each looks again.
 */
#include "app/modules/home/widgets/workspace/full_desktop_panel_title_bar_scope.h"

#include "app/modules/home/widgets/workspace/full_desktop_panel_content.h"

namespace tavrin {

const FullDesktopPanelTitleBarScope *FullDesktopPanelTitleBarScope::of(const QWidget *context)
{
    // The search starts at the parent, so a host never finds its own scope.
    for (const QWidget *widget = context ? context->parentWidget() : nullptr; widget;
         widget = widget->parentWidget()) {
        if (const auto *host = dynamic_cast<const FullDesktopPanelTitleBarScopeHost *>(widget))
            return host->titleBarScope();
    }
    return nullptr;
}

void FullDesktopPanelTitleBarScope::notifyChanged(QWidget *content)
{
    if (!content)
        return;
    // findChildren lists descendants only, so the widget itself is handled separately.
    if (auto *own = qobject_cast<FullDesktopPanelContent *>(content))
        own->refreshScope();
    for (FullDesktopPanelContent *inner : content->findChildren<FullDesktopPanelContent *>())
        inner->refreshScope();
}

} // namespace tavrin
