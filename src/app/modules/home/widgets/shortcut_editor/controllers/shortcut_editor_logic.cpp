/*
 * Runs the actions of the shortcut editor and derives its table from observable state. An edit
 * travels in a circle: a copy of the draft is changed and passed to onChanged, and draft_ itself
 * moves only when the owner calls setDraft. Actions that wait for a dialog or a file are
 * coroutines, which take a watch on alive_ before the first wait and check it before they touch
 * members for the result. Export and import share busy_, so only one of them runs at a time.
 */
#include "app/modules/home/widgets/shortcut_editor/controllers/shortcut_editor_logic.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/widgets/shortcut_editor/controllers/shortcut_error_text.h"
#include "app/modules/home/widgets/shortcut_editor/controllers/shortcut_file_picker.h"
#include "app/modules/home/widgets/shortcut_editor/controllers/shortcut_file_transfer.h"
#include "app/modules/home/widgets/shortcut_editor/controllers/shortcut_search.h"
#include "app/utils/desktop/shortcuts/desktop_shortcut_registry.h"
#include "app/utils/errors/exceptions.h"

namespace tavrin {

namespace {

const QString jsonExtension = QStringLiteral("json");

} // namespace

ShortcutEditorLogic::ShortcutEditorLogic(const DesktopShortcutRegistry &registry, DesktopShortcutBindings draft,
                                         ShortcutFilePicker &picker, Hooks hooks)
    : registry_(registry), picker_(picker), hooks_(std::move(hooks)), draft_(std::move(draft)),
      selectedCategory_(ShortcutCategories::all())
{
}

ShortcutEditorLogic::~ShortcutEditorLogic() = default;

// Both limits are exclusive: 800 wide at scale 1.3 is still the full layout, while 799 at 1.0 or
// 1200 at 1.4 is compact.
bool ShortcutEditorLogic::isCompact(int availableWidth, double textScale)
{
    return availableWidth < compactBelowWidth || textScale > compactAboveTextScale;
}

void ShortcutEditorLogic::toggleGroup(const QString &name)
{
    QSet<QString> next = collapsedGroups_();
    // remove returns false when the group was not folded, and that is the case in which it has to
    // be added.
    if (!next.remove(name))
        next.insert(name);
    collapsedGroups_.set(std::move(next));
}

ShortcutSearch ShortcutEditorLogic::search() const
{
    return ShortcutSearch(registry_, draft_(), searchText_());
}

QList<ShortcutTableLine> ShortcutEditorLogic::lines() const
{
    // The raw search text goes along with the matches, because the table opens folded groups while
    // a search runs.
    return shortcutTableLines(search(), selectedCategory_(), collapsedGroups_(), searchText_());
}

QString ShortcutEditorLogic::searchHint() const
{
    QString hint = fullDesktopText(QStringLiteral("搜索快捷键（如：保存、图表、Cmd + K）"));
    // The replacement comes after the translation, so it works on the translated hint and the
    // catalogue needs only one entry.
    if (registry_.platform() != QStringLiteral("macos"))
        hint.replace(QStringLiteral("Cmd"), QStringLiteral("Ctrl"));
    return hint;
}

QString ShortcutEditorLogic::exportFileName() const
{
    return QStringLiteral("tavrin-desk-shortcuts-") + registry_.platform() + QStringLiteral(".json");
}

void ShortcutEditorLogic::changed(DesktopShortcutBindings next)
{
    if (hooks_.onChanged)
        hooks_.onChanged(std::move(next));
}

void ShortcutEditorLogic::say(const QString &text)
{
    if (hooks_.message)
        hooks_.message(text);
}

// Without an entry in the draft there is nothing to reset and onChanged is not called. Validation
// is needed because a default may have been taken since: if one command was moved off Ctrl + K and
// another was given it, resetting the first would make them collide, so the draft stays and the
// reason is shown.
void ShortcutEditorLogic::reset(const QString &id)
{
    DesktopShortcutBindings next = draft_();
    if (!next.remove(id))
        return;
    if (const std::optional<QString> failure = registry_.validate(next)) {
        say(shortcutErrorText(*failure));
        return;
    }
    changed(std::move(next));
}

// The id is taken by value because the coroutine uses it again after the wait, when a caller's
// string could be gone.
QCoro::Task<void> ShortcutEditorLogic::edit(QString id)
{
    if (!hooks_.capture)
        co_return;
    const AliveToken::Watch alive = alive_.watch();
    const std::optional<Chords> picked = co_await hooks_.capture(registry_.command(id));
    // Only a missing result means cancelled; an empty list goes on and leaves the command without
    // a key.
    if (!picked || alive.expired())
        co_return;
    // The draft of this moment: other edits may have landed during the wait.
    DesktopShortcutBindings next = draft_();
    next.set(id, *picked);
    changed(std::move(next));
}

QCoro::Task<void> ShortcutEditorLogic::restoreDefaults()
{
    if (!hooks_.confirmRestore)
        co_return;
    const AliveToken::Watch alive = alive_.watch();
    const bool confirmed = co_await hooks_.confirmRestore();
    // An empty set of bindings holds no entries, so each command falls back to its default.
    if (confirmed && !alive.expired())
        changed(DesktopShortcutBindings());
}

QCoro::Task<void> ShortcutEditorLogic::exportBindings()
{
    if (busy_())
        co_return;
    const AliveToken::Watch alive = alive_.watch();
    // Nothing suspends between the check and this line, so a second call on the same thread finds
    // the flag set.
    busy_.set(true);
    bool failed = false;
    bool written = false;
    try {
        // The text is encoded before the dialog opens, so edits made while it is open are not in
        // the file.
        const QString text = registry_.encode(draft_());
        const std::optional<QString> path =
            co_await picker_.pickSavePath(fullDesktopText(QStringLiteral("导出快捷键")), exportFileName(), jsonExtension);
        if (path && !path->isEmpty()) {
            co_await ShortcutFileTransfer::write(*path, text);
            written = true;
        }
    } catch (const std::exception &) {
        failed = true;
    }
    // Failure and success are kept in locals, which belong to the coroutine, so they can be set
    // before it is known whether the editor still lives. A cancelled dialog sets neither and ends
    // without a notice.
    if (alive.expired())
        co_return;
    if (failed)
        say(fullDesktopText(QStringLiteral("无法导出快捷键文件")));
    else if (written)
        say(fullDesktopText(QStringLiteral("快捷键已导出")));
    busy_.set(false);
}

QCoro::Task<void> ShortcutEditorLogic::importBindings()
{
    if (busy_())
        co_return;
    const AliveToken::Watch alive = alive_.watch();
    busy_.set(true);
    std::optional<DesktopShortcutBindings> imported;
    std::optional<QString> failure;
    try {
        const std::optional<QString> path =
            co_await picker_.pickOpenPath(fullDesktopText(QStringLiteral("导入快捷键")), jsonExtension);
        if (path && !path->isEmpty() && !alive.expired()) {
            const QString text = co_await ShortcutFileTransfer::read(*path);
            imported = registry_.decode(text);
        }
    } catch (const FormatException &error) {
        failure = shortcutErrorText(error.message());
    } catch (const std::exception &) {
        failure = fullDesktopText(QStringLiteral("无法读取快捷键文件"));
    }
    if (alive.expired())
        co_return;
    if (failure) {
        say(*failure);
    } else if (imported) {
        // The file replaces the draft whole: what it lacks returns to its default.
        changed(std::move(*imported));
        say(fullDesktopText(QStringLiteral("已导入草稿，点击完成后生效")));
    }
    busy_.set(false);
}

} // namespace tavrin
