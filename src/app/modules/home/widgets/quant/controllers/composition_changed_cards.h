#pragma once

#include "app/modules/home/workbench/strategy/document/composition_content.h"

#include <QSet>
#include <QString>

#include <optional>

namespace tavrin {

// The nodes whose card texts read the same in the content now as in the
// content before. A card shows its node and describes what feeds it (its
// inputs, and theirs in turn), and some cards list the outputs that are
// wired: a node's card changes when the node is new, when anything of it
// but its place differs, or when a wire into or out of it differs, and so
// does the card of every node fed by a changed one. Nothing kept (no set)
// when the parameters, functions or context are other lists than before.
std::optional<QSet<QString>> compositionKeptCards(const CompositionContent &before, const CompositionContent &now);

} // namespace tavrin
