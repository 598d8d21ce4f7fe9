#pragma once

#include <QStringList>
#include <QStringView>

namespace tavrin {

// The value types that flow along wires. Numbers of different types never
// mix: a wire joins two ports only when both resolve to the same type.
class CompositionValueTypes {
public:
    // "price", "quantity", "money", "ratio", "integer", "bool".
    static const QStringList &all();
    static bool isValueType(QStringView type);
    // The numeric types: every value type but "bool".
    static bool isNumeric(QStringView type);
};

} // namespace tavrin
