#pragma once

#include "screenshots/screen_context.h"

#include <QList>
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
};

// Every screen the program takes pictures of; each new screen adds a row.
const QList<ScreenEntry> &screenTable();

} // namespace tavrin
