/*
 * Keeps a list of editors, identified by address, with one callback that reports pending edits and
 * one that writes them. Both walks over the callbacks use a copy of the list, so a callback may
 * register or unregister editors meanwhile.
 */
#include "app/quant/presentation/workbench/controllers/quant_settings_form_controller.h"

#include <algorithm>

namespace tavrin {

void QuantSettingsFormController::registerEditor(const void *editor, Dirty dirty, Flush flush)
{
    for (Entry &entry : entries_)
        if (entry.editor == editor) {
            entry.dirty = std::move(dirty);
            entry.flush = std::move(flush);
            return;
        }
    entries_.append({editor, std::move(dirty), std::move(flush)});
}

void QuantSettingsFormController::unregisterEditor(const void *editor)
{
    // An editor that was not registered is ignored.
    entries_.removeIf([editor](const Entry &entry) { return entry.editor == editor; });
}

bool QuantSettingsFormController::registered(const void *editor) const
{
    return std::any_of(entries_.begin(), entries_.end(), [editor](const Entry &entry) { return entry.editor == editor; });
}

bool QuantSettingsFormController::hasPendingChanges() const
{
    const QList<Entry> entries = entries_;
    return std::any_of(entries.begin(), entries.end(), [](const Entry &entry) { return entry.dirty && entry.dirty(); });
}

void QuantSettingsFormController::flush()
{
    // An editor unregistered by an earlier callback is still flushed from this copy.
    const QList<Entry> entries = entries_;
    for (const Entry &entry : entries)
        if (entry.flush)
            entry.flush();
}

} // namespace tavrin
