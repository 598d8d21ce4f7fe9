#pragma once

#include <sys/types.h>

#include <vector>

namespace tavrin {

// The living descendants of a process, by their parent links in /proc:
// children, their children and so on, whatever group or session they moved
// to. A snapshot; empty where /proc cannot be read.
std::vector<pid_t> processDescendants(pid_t root);

} // namespace tavrin
