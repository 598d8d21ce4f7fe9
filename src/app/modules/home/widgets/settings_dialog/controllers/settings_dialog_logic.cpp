/*
 * Keeps the dialog's section choice and shortcut draft, and decides when the dialog may end.
 * save() and close() are coroutines that can outlast a wait during which this object is destroyed,
 * so both check an alive watch before touching members again. A successful save, a clean close and
 * a confirmed discard all meet in finishClose(). The constructor suspends the live shortcuts and
 * the destructor resumes them.
 */
#include "app/modules/home/widgets/settings_dialog/controllers/settings_dialog_logic.h"

#include "app/utils/desktop/shortcuts/desktop_shortcut_settings.h"

#include <algorithm>

namespace tavrin {

namespace {

// Taken off the whole width and height, so a centred panel keeps 24 px on each side.
constexpr int windowMargin = 48;

} // namespace

SettingsDialogLogic::SettingsDialogLogic(DesktopShortcutSettings &shortcuts, int initialSection, Hooks hooks)
    : shortcuts_(shortcuts), hooks_(std::move(hooks)), sectionIndex_(std::clamp(initialSection, 0, sectionCount - 1)),
      draft_(shortcuts.draft())
{
    shortcuts_.suspend();
}

SettingsDialogLogic::~SettingsDialogLogic()
{
    shortcuts_.resume();
}

QSize SettingsDialogLogic::dialogSize(QSize window, int section)
{
    const bool large = section == shortcutsSection;
    // A 1200 x 700 window gives 980 x 652, or 1152 x 652 for shortcuts. A window under 48 px gives
    // 0, not a negative size.
    return {std::clamp(window.width() - windowMargin, 0, large ? 1280 : 980),
            std::clamp(window.height() - windowMargin, 0, large ? 826 : 720)};
}

void SettingsDialogLogic::selectSection(int index)
{
    if (index >= 0 && index < sectionCount)
        sectionIndex_.set(index);
}

void SettingsDialogLogic::setShortcutDraft(DesktopShortcutBindings draft)
{
    draft_.set(std::move(draft));
    saveError_.set(std::nullopt);
}

bool SettingsDialogLogic::dirty() const
{
    const DesktopShortcutRegistry &registry = shortcuts_.registry();
    return registry.encode(draft_()) != registry.encode(shortcuts_.value()());
}

QCoro::Task<void> SettingsDialogLogic::save()
{
    if (saving_())
        co_return;
    const AliveToken::Watch alive = alive_.watch();
    saving_.set(true);
    saveError_.set(std::nullopt);
    bool failed = false;
    if (dirty()) {
        try {
            co_await shortcuts_.save(draft_());
        } catch (const std::exception &) {
            failed = true;
        }
    }
    if (alive.expired())
        co_return;
    // On success saving_ stays true, which turns away a further save() or close() while the dialog
    // ends.
    if (!failed) {
        finishClose();
        co_return;
    }
    saving_.set(false);
    saveError_.set(QStringLiteral("快捷键保存失败，请重试"));
}

QCoro::Task<void> SettingsDialogLogic::close()
{
    if (saving_() || confirmingDiscard_())
        co_return;
    if (!dirty()) {
        finishClose();
        co_return;
    }
    const AliveToken::Watch alive = alive_.watch();
    confirmingDiscard_.set(true);
    bool discard = false;
    // Without a hook nobody can agree to the loss, so discard stays false and the dialog stays
    // open.
    if (hooks_.confirmDiscard) {
        try {
            discard = co_await hooks_.confirmDiscard();
        } catch (...) {
            if (!alive.expired())
                confirmingDiscard_.set(false);
            throw;
        }
    }
    if (alive.expired())
        co_return;
    confirmingDiscard_.set(false);
    if (discard)
        finishClose();
}

void SettingsDialogLogic::finishClose()
{
    allowPop_ = true;
    if (hooks_.finishClose)
        hooks_.finishClose();
}

} // namespace tavrin
