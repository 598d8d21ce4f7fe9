#pragma once

#include <QStringView>

#include <initializer_list>

namespace tavrin {

// Whether a setting's text is one of a fixed list of choices.
inline bool isOneOf(QStringView value, std::initializer_list<const char16_t *> choices)
{
    for (const char16_t *choice : choices) {
        if (value == QStringView(choice))
            return true;
    }
    return false;
}

} // namespace tavrin
