#pragma once

#include "app/utils/decimal/decimal.h"

#include <QString>
#include <QStringView>

#include <compare>
#include <optional>
#include <type_traits>

namespace tavrin {

// The common face of the values that are one exact decimal with a meaning
// (a price, a quantity): made from a decimal or its text, compared and
// added only with their own kind, so a quantity can never be passed where
// a price is asked for. `Self` is the value's own class.
template <class Self>
class DecimalValue {
public:
    constexpr DecimalValue() = default; // zero
    explicit DecimalValue(Decimal value) : value_(std::move(value)) {}

    // Throws FormatException for a text that is no decimal (Decimal::parse).
    static Self parse(QStringView text) { return Self(Decimal::parse(text)); }
    static std::optional<Self> tryParse(QStringView text)
    {
        if (std::optional<Decimal> value = Decimal::tryParse(text))
            return Self(std::move(*value));
        return std::nullopt;
    }

    const Decimal &decimal() const noexcept { return value_; }
    // The shortest exact text: 1.10 is "1.1", 3 is "3".
    QString toString() const { return value_.toString(); }
    bool isZero() const noexcept { return value_.isZero(); }
    int sign() const noexcept { return value_.sign(); }

    friend Self operator+(const Self &a, const Self &b) { return Self(a.value_ + b.value_); }
    friend Self operator-(const Self &a, const Self &b) { return Self(a.value_ - b.value_); }
    friend bool operator==(const Self &a, const Self &b) { return a.value_ == b.value_; }
    // A value equals the plain decimal it was made from (a check against a
    // figure read elsewhere); this makes nothing of that decimal, so a
    // price still cannot stand where a quantity is asked for.
    friend bool operator==(const Self &a, const Decimal &b) { return a.value_ == b; }
    friend std::strong_ordering operator<=>(const Self &a, const Self &b) { return a.value_ <=> b.value_; }

private:
    Decimal value_;
};

// An optional value and a plain decimal are equal when the value is there
// and equals it (std::optional's own comparison does not see the friend).
template <class V>
    requires std::is_base_of_v<DecimalValue<V>, V>
bool operator==(const std::optional<V> &a, const Decimal &b)
{
    return a && *a == b;
}

// An optional decimal as an optional typed value, and back: for the edges
// where a typed model meets a text field or a computation.
template <class V>
std::optional<V> typedOf(const std::optional<Decimal> &value)
{
    return value ? std::optional<V>(V(*value)) : std::nullopt;
}

template <class V>
    requires requires(const V &v) { v.decimal(); }
std::optional<Decimal> untypedOf(const std::optional<V> &value)
{
    return value ? std::optional<Decimal>(value->decimal()) : std::nullopt;
}

} // namespace tavrin
