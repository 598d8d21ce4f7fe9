#pragma once

#include <QString>

namespace tavrin {

// The page layout type.
enum class AppLayoutType { card, traditional };

class AppLayoutTypeHelper {
public:
    // The stored value: "card" or "traditional".
    static QString value(AppLayoutType type);
    // The translation key of the type's label.
    static QString labelKey(AppLayoutType type);
    // traditional for "compact" (an earlier installation's name); otherwise
    // the member whose stored value is text; card when none.
    static AppLayoutType getType(const QString &text);
};

} // namespace tavrin
