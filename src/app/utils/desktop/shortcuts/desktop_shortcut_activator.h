#pragma once

class QKeyEvent;

namespace tavrin {

// Decides whether a key event triggers one operation now.
class DesktopShortcutActivator {
public:
    virtual ~DesktopShortcutActivator() = default;
    virtual bool accepts(const QKeyEvent &event) const = 0;
};

} // namespace tavrin
