#pragma once

#include <QWidget>

#include <memory>

namespace tavrin {

// The desktop kit, the animated numbers and the count badges on the
// desktop backdrop: a workspace header with its actions, counters mid-count
// and settled, signed changes, badges and empty states.
std::unique_ptr<QWidget> desktopKitGallery();

} // namespace tavrin
