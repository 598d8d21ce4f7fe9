#pragma once

#include "app/utils/desktop/shortcuts/desktop_shortcut_activator.h"

#include <QList>
#include <QString>

#include <memory>

namespace tavrin {

class DesktopShortcutSettings;

// One customizable editor operation against the live bindings: the user's
// entry, read at each key press, so that a saved change acts at the next
// press without rebuilding the editor. Without an entry the editor's own
// default activators decide.
class LiveEditorShortcutActivator final : public DesktopShortcutActivator {
public:
    using Activators = QList<std::shared_ptr<const DesktopShortcutActivator>>;

    LiveEditorShortcutActivator(QString operation, const DesktopShortcutSettings &settings, Activators editorDefaults);

    const QString &operation() const noexcept { return operation_; }
    bool accepts(const QKeyEvent &event) const override;

private:
    QString operation_;
    QString commandId_;
    const DesktopShortcutSettings &settings_;
    Activators editorDefaults_;
};

} // namespace tavrin
