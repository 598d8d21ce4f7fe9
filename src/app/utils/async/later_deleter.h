#pragma once

#include <QObject>

#include <memory>

namespace tavrin {

// Owns a QObject that must outlive the signal delivery it was awaited
// through. A coroutine awaiting a network reply resumes inside the reply's
// own finished() emission; deleting the reply there frees it while Qt still
// has work queued for it, so it is handed to the event loop instead.
struct LaterDeleter {
    void operator()(QObject *object) const
    {
        if (object)
            object->deleteLater();
    }
};

template <typename T>
using LaterOwned = std::unique_ptr<T, LaterDeleter>;

} // namespace tavrin
