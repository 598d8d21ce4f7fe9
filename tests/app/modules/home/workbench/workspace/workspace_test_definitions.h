#pragma once

#include "app/modules/home/workbench/workspace/workspace_definition.h"

#include <initializer_list>

namespace tavrin::test {

// A definition "test.workspace" with one instance per id (content type
// "type.<id>") and the given default tree (test tree text, or "none").
WorkspaceDefinition definitionWith(const char *defaultTree, std::initializer_list<const char *> instanceIds);

// The trade workspace with its eight panels, which gets the built-in tree.
WorkspaceDefinition tradeDefinition();

} // namespace tavrin::test
