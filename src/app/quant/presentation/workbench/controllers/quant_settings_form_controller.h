#pragma once

#include <QList>

#include <functional>

namespace tavrin {

// The registry through which the owner of one settings form asks the
// editors inside it whether they hold unwritten edits, and makes them all
// write before the form is saved. The owner keeps one per form.
class QuantSettingsFormController {
public:
    using Dirty = std::function<bool()>;
    // Writes the pending edits, or checks that the current values would be
    // accepted; fails by throwing.
    using Flush = std::function<void()>;

    // Replaces an earlier record of the same editor in its place.
    void registerEditor(const void *editor, Dirty dirty, Flush flush);
    void unregisterEditor(const void *editor);
    bool registered(const void *editor) const;

    // Asks in registration order; the first yes ends the question.
    bool hasPendingChanges() const;
    // Flushes every editor registered when it starts, in order; a failure
    // leaves at once (earlier editors keep what they wrote).
    void flush();

private:
    struct Entry {
        const void *editor;
        Dirty dirty;
        Flush flush;
    };
    QList<Entry> entries_;
};

} // namespace tavrin
