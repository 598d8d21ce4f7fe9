/*
 * Gives the draft tests a running count of change signals, a snapshot to compare before and after
 * an operation, and a shorthand for JSON written in a test.
 */
#pragma once

#include "app/modules/home/workbench/strategy/draft/visual_strategy_document.h"
#include "app/modules/home/workbench/strategy/strategy_test_support.h"

namespace tavrin::test {

// Counts the draft's change signals.
struct ChangeCounter {
    // The lambda writes through this, so the counter must stay at one address while connected;
    // that is why copying is deleted.
    explicit ChangeCounter(VisualStrategyDocument &draft)
        : connection(QObject::connect(&draft, &VisualStrategyDocument::changed, [this] { ++count; }))
    {
    }
    // A draft may outlive its counter, and a later signal would then write to a destroyed object.
    ~ChangeCounter() { QObject::disconnect(connection); }
    ChangeCounter(const ChangeCounter &) = delete;
    ChangeCounter &operator=(const ChangeCounter &) = delete;
    QMetaObject::Connection connection;
    int count = 0;
};

// What a refused operation must leave as it was.
struct DraftState {
    // Revision, histories and pending source are compared apart from the JSON, so a refusal that
    // only leaves an undo step behind shows too.
    explicit DraftState(const VisualStrategyDocument &draft)
        : json(compactText(draft.toJson())), revision(draft.revision()), undo(draft.undoHistory()),
          redo(draft.redoHistory()), pending(draft.pendingConnectionSource())
    {
    }
    friend bool operator==(const DraftState &, const DraftState &) = default;
    std::string json;
    qint64 revision;
    QList<QByteArray> undo;
    QList<QByteArray> redo;
    std::optional<QString> pending;
};

inline JsonObject parsedJson(const char *text)
{
    return Json::parse(QByteArrayView(text)).asObject();
}

} // namespace tavrin::test
