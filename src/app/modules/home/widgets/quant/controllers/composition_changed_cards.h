#pragma once

#include "app/modules/home/workbench/strategy/document/composition_content.h"

#include <QSet>
#include <QString>

#include <optional>

namespace tavrin {

// The nodes whose card texts may read differently in the content now than
// in the content before: a card shows its node and describes what feeds it
// (its inputs, and theirs in turn), and some cards list the outputs that
// are wired. A node is changed when it is new, when anything of it but its
// place differs, or when a wire into or out of it differs; every node fed
// by a changed one is changed too. Nothing (every card) when the
// parameters, functions or context are other lists than before.
std::optional<QSet<QString>> compositionChangedCards(const CompositionContent &before, const CompositionContent &now);

} // namespace tavrin
