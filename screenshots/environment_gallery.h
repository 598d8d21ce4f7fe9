#pragma once

#include <QList>

namespace tavrin {

struct ScreenEntry;

// The environment screens over the demo account's quant host with the
// bundle's runtime: the page "环境与设置" ready (after a real set-up and
// release check against the local back end), after a real SDK export and
// with a catalog error; the environment bar not ready, setting up and
// with an error; the replay set-up's environment dialog.
QList<ScreenEntry> environmentScreens();

} // namespace tavrin
