#pragma once

#include "app/utils/json/json_value.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tavrin {

class StrategyComposition;
class VisualStrategyDocument;

// The local research draft that works without a trading account: where it
// is kept, its stages, the height of its dialog and the two halves of one
// save (what is written, and what is marked saved once it is written).
struct ZivOfflineResearchDraft {
    static const QString storageKey;
    // In display order; the first is where the dialog opens.
    static const QStringList stages;
    static const QString dataStage;
    static const QString backtestStage;

    // The workspace's height in a window of that height.
    static int bodyHeight(int windowHeight);

    // What a save notes before it writes: the draft's revision, its
    // composition with that composition's revision, and the JSON to store
    // (the composition's "savedRevision" set to the noted revision).
    struct Save {
        qint64 revision = 0;
        const StrategyComposition *composition = nullptr;
        std::optional<qint64> compositionRevision;
        JsonObject json;
    };
    static Save begin(const VisualStrategyDocument &document);
    // After the write: the draft is saved at the noted revision, and its
    // composition only when it is the same one, unchanged since; edits made
    // meanwhile stay unsaved.
    static void finish(VisualStrategyDocument &document, const Save &save);
};

} // namespace tavrin
