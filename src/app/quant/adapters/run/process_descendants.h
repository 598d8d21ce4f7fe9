#pragma once

#include <sys/types.h>

#include <vector>

namespace tavrin {

// The living descendants of a process, by the children lists of /proc
// (each thread's own children): children, their children and so on,
// whatever group or session they moved to. Only the family's own files are
// read, so it costs little on the UI thread. A snapshot; empty where the
// kernel keeps no children lists.
std::vector<pid_t> processDescendants(pid_t root);

} // namespace tavrin
