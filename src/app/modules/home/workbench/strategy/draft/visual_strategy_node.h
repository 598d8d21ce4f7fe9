#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

enum class VisualNodeKind { bars, ema, sma, rsi, macd, boll, condition, risk, signal, order };

// The stored name of a kind, and the kind of a stored name.
QString visualNodeKindName(VisualNodeKind kind);
std::optional<VisualNodeKind> visualNodeKindFromName(QStringView name);
// The five indicator kinds (ema, sma, rsi, macd, boll).
bool isVisualIndicatorKind(VisualNodeKind kind);
// The kind's title on the canvas and in the issue texts.
QString visualNodeKindTitle(VisualNodeKind kind);

// A canvas point of the legacy graph (drawing coordinates, not money).
struct VisualPoint {
    double x = 0;
    double y = 0;
    friend bool operator==(const VisualPoint &, const VisualPoint &) = default;
};

// One node of the legacy visual graph. Parameter values are texts,
// numbers (integers stay integers) or booleans; numbers compare by value.
struct VisualStrategyNode {
    QString id;
    VisualNodeKind kind = VisualNodeKind::bars;
    VisualPoint position;
    JsonObject parameters;

    // A new map of the kind's default parameters.
    static JsonObject defaults(VisualNodeKind kind);
    JsonObject toJson() const;
    // The number under the key (nothing when it is not a number).
    std::optional<double> number(QStringView key) const;
};

struct VisualStrategyEdge {
    QString from;
    QString to;
    JsonObject toJson() const;
};

// A parameter value as the expressions and the editors print it: integers
// without a point, other numbers with one (20, 2.0, 1.5), texts as they
// are, truth values as true or false, anything else as "null".
QString visualParameterText(const JsonValue &value);

// Whether two parameter values are the same: numbers by value (20 equals
// 20.0), everything else exactly.
bool visualParameterValuesEqual(const JsonValue &a, const JsonValue &b);

} // namespace tavrin
