#pragma once

#include "app/modules/home/widgets/shortcut_editor/controllers/shortcut_table_lines.h"
#include "app/utils/async/alive_token.h"
#include "app/utils/desktop/shortcuts/desktop_shortcut_bindings.h"
#include "app/utils/desktop/shortcuts/desktop_shortcut_command.h"
#include "app/utils/reactive/observable.h"

#include <QCoroTask>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace tavrin {

class DesktopShortcutRegistry;
class ShortcutFilePicker;
class ShortcutSearch;

// The state and the actions of the shortcut editor. It never saves: every
// edit copies the draft it was given, changes the copy and hands it to
// onChanged; the owner keeps it and gives it back through setDraft.
class ShortcutEditorLogic {
public:
    using Chords = QList<DesktopKeyChord>;

    // What the editor asks of its surroundings.
    struct Hooks {
        // Each new draft.
        std::function<void(DesktopShortcutBindings)> onChanged;
        // A short notice, already in the application's language.
        std::function<void(QString)> message;
        // Asks before every binding goes back to its default.
        std::function<QCoro::Task<bool>()> confirmRestore;
        // The chords the user picked for the command (one, or none for
        // "unbound"), or nothing when the capture was cancelled.
        std::function<QCoro::Task<std::optional<Chords>>(const DesktopShortcutCommand &)> capture;
    };

    ShortcutEditorLogic(const DesktopShortcutRegistry &registry, DesktopShortcutBindings draft,
                        ShortcutFilePicker &picker, Hooks hooks);
    ~ShortcutEditorLogic();
    ShortcutEditorLogic(const ShortcutEditorLogic &) = delete;
    ShortcutEditorLogic &operator=(const ShortcutEditorLogic &) = delete;

    // Below this width, or above this text scale, the editor is compact.
    static constexpr int compactBelowWidth = 800;
    static constexpr double compactAboveTextScale = 1.3;
    static bool isCompact(int availableWidth, double textScale);

    const DesktopShortcutRegistry &registry() const noexcept { return registry_; }
    const Observable<DesktopShortcutBindings> &draft() const noexcept { return draft_; }
    void setDraft(DesktopShortcutBindings draft) { draft_.set(std::move(draft)); }

    const Observable<QString> &searchText() const noexcept { return searchText_; }
    void setSearchText(QString text) { searchText_.set(std::move(text)); }
    const Observable<QString> &selectedCategory() const noexcept { return selectedCategory_; }
    void selectCategory(QString name) { selectedCategory_.set(std::move(name)); }
    const Observable<QSet<QString>> &collapsedGroups() const noexcept { return collapsedGroups_; }
    void toggleGroup(const QString &name);
    // True while an export or an import runs.
    const Observable<bool> &busy() const noexcept { return busy_; }

    ShortcutSearch search() const;
    QList<ShortcutTableLine> lines() const;
    // The search field's hint, with the platform's name of the command key.
    QString searchHint() const;
    // "tavrin-desk-shortcuts-windows.json" and the like.
    QString exportFileName() const;

    // Whether the draft holds an entry of the command.
    bool canReset(const QString &id) const { return draft_().find(id) != nullptr; }
    // The command back on its defaults, unless they would break a rule.
    void reset(const QString &id);
    QCoro::Task<void> edit(QString id);
    QCoro::Task<void> restoreDefaults();
    QCoro::Task<void> exportBindings();
    QCoro::Task<void> importBindings();

private:
    void changed(DesktopShortcutBindings next);
    void say(const QString &sourceText);

    const DesktopShortcutRegistry &registry_;
    ShortcutFilePicker &picker_;
    Hooks hooks_;
    Observable<DesktopShortcutBindings> draft_;
    Observable<QString> searchText_;
    Observable<QString> selectedCategory_;
    Observable<QSet<QString>> collapsedGroups_;
    Observable<bool> busy_{false};
    // Waits resume on the editor only while it lives.
    AliveToken alive_;
};

} // namespace tavrin
