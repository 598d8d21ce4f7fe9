#pragma once

namespace tavrin {

// Where a shortcut command acts. No command acts in `system`: it stands for
// the keys the operating system keeps, and only takes part in the overlap
// rule.
enum class DesktopShortcutScope { application, editor, chart, system };

// Two scopes can see the same key press when they are equal, or when either
// of them is seen everywhere.
constexpr bool scopesOverlap(DesktopShortcutScope a, DesktopShortcutScope b)
{
    const auto everywhere = [](DesktopShortcutScope scope) {
        return scope == DesktopShortcutScope::application || scope == DesktopShortcutScope::system;
    };
    return a == b || everywhere(a) || everywhere(b);
}

} // namespace tavrin
