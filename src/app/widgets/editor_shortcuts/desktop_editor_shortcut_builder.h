#pragma once

#include "app/utils/desktop/shortcuts/desktop_shortcut_activator.h"

#include <QList>
#include <QStringList>
#include <QStringView>

#include <memory>

namespace tavrin {

class DesktopShortcutSettings;

// The key activators that the code editors are given, per editor
// operation ("save", "cursorMoveUp", ...; the command id without
// "editor."). The customizable operations get one live activator over the
// settings; every other operation gets the editor's own defaults, the
// catalogue's chords, which also fire on key repeat.
class DesktopEditorShortcutBuilder {
public:
    using Activators = QList<std::shared_ptr<const DesktopShortcutActivator>>;

    explicit DesktopEditorShortcutBuilder(const DesktopShortcutSettings &settings);

    // The editor's operations, in the catalogue's order.
    QStringList operations() const;
    Activators activators(QStringView operation) const;
    // The editor's own default activators of the operation.
    Activators editorDefaults(QStringView operation) const;

private:
    const DesktopShortcutSettings &settings_;
};

} // namespace tavrin
