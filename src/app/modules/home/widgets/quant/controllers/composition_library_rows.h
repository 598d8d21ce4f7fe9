#pragma once

#include "app/modules/home/workbench/strategy/document/strategy_composition.h"

#include <QList>
#include <QString>

namespace tavrin {

// One row of the node library.
struct CompositionLibraryRow {
    enum class Kind { functionLibrary, addDataSource, preset, function, category, entry };
    Kind kind;
    // The preset key, function id, category or node kind.
    QString value;
    // A source text (translated when shown), except a function's name.
    QString label;
    // The catalogue category of an entry.
    QString category;
};

// The library rows for a search text (as typed): the two buttons always,
// the presets whose label holds the text exactly, the user functions and
// catalogue entries whose lower-cased name (or kind) holds the lower-cased
// text, and every category header.
QList<CompositionLibraryRow> compositionLibraryRows(const StrategyComposition &composition, const QString &search);

} // namespace tavrin
