#pragma once

#include <QUrl>

namespace tavrin {

// What a screen may use to show demo data: the local back end running in
// this process.
struct ScreenContext {
    QUrl backendOrigin;
};

} // namespace tavrin
