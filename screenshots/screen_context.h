#pragma once

#include <QUrl>

namespace tavrin {

class BackendServer;

// What a screen may use to show demo data: the local back end running in
// this process.
struct ScreenContext {
    QUrl backendOrigin;
    // The same back end, for screens that set what it answers.
    BackendServer *backend = nullptr;
};

} // namespace tavrin
