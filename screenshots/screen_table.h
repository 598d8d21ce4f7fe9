#pragma once

#include "screenshots/screen_context.h"

#include <QList>
#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

namespace tavrin {

// One screen of the screenshots: its name in the file names and how to
// open it.
struct ScreenEntry {
    QString name;
    std::function<std::unique_ptr<QWidget>(const ScreenContext &)> open;
    // Window sizes this screen is also taken at, after the standard ones
    // (a layout that only a smaller window shows).
    QList<QSize> extraSizes = {};
    // What to take the picture of once the screen is shown and laid out,
    // when it is not the screen itself: a dialog the screen opened as a
    // window of its own, or the screen after a load it waits for. None
    // leaves that size out (a form the window's width does not show).
    std::function<QWidget *(QWidget &shown)> picture = {};
};

// Every screen the program takes pictures of; each new screen adds a row.
const QList<ScreenEntry> &screenTable();

} // namespace tavrin
