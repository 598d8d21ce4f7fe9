#include "app/modules/home/views/face_settings_shortcut.h"

#include "app/modules/home/views/desktop_application_shortcuts.h"

#include <QPointer>
#include <QWidget>

namespace tavrin {

// Returns null without creating anything when the slots have no settings callback.
DesktopApplicationShortcuts *bindFaceSettingsShortcut(QWidget *face, const HomePageSlots &pageSlots)
{
    if (!pageSlots.openSettings)
        return nullptr;
    // The callback is copied, and the QPointer turns null if the face is destroyed first.
    return new DesktopApplicationShortcuts(
        face, [face = QPointer<QWidget>(face), open = pageSlots.openSettings](const QString &commandId) {
            if (face && commandId == u"app.settings")
                open(face);
        });
}

} // namespace tavrin
