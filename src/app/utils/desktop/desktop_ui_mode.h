#pragma once

#include <QString>

namespace tavrin {

// Full-desktop workbench or framed pages.
enum class DesktopUiMode { simple, full };

class DesktopUiModeHelper {
public:
    // The stored value: "simple" or "full".
    static QString value(DesktopUiMode mode);
    // The translation key of the mode's label.
    static QString labelKey(DesktopUiMode mode);
    // The member whose stored value is text (compared exactly); full when none.
    static DesktopUiMode getType(const QString &text);
};

} // namespace tavrin
