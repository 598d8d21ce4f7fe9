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
};

// Every screen the program takes pictures of; each new screen adds a row.
const QList<ScreenEntry> &screenTable();

} // namespace tavrin
