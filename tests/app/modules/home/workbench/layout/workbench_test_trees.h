#pragma once

#include "app/modules/home/workbench/layout/dock_node.h"
#include "app/utils/json/json_value.h"
#include "support/json_literals.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <string>

namespace tavrin::test {

// A compact text form of dock trees for tests:
//   leaf            A
//   split           s:H0.78(A, B)     (H horizontal, V vertical; the ratio as
//                                      its shortest round-trip decimal)
//   tab group       g:T[A, *B]        (* marks the active tab)
// Ids made by createDockNodeId ("dock-...") are written as "~".
std::string describe(const DockNodePtr &tree);

// Builds a tree from the same text (a "~" id becomes a fresh one); fails
// the test on a syntax error.
DockNodePtr tree(const char *text);

QSet<QString> ids(std::initializer_list<const char *> values);

// Compact text with every "dock-<digits>-<digits>" id replaced by "~".
std::string compactMasked(const JsonValue &value);

} // namespace tavrin::test
