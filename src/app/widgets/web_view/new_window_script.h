#pragma once

#include <QString>

namespace tavrin {

// The script run after every finished load of a page that keeps new windows
// in the page: window.open, links with target "_blank" and forms with that
// target all navigate the current window instead. It marks the window, so
// running it twice on one document changes nothing.
QString newWindowScript();

} // namespace tavrin
