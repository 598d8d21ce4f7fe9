#pragma once

#include "app/dataSdk/enums/api_enum.h"

#include <QString>

#include <optional>

namespace tavrin {

// A code field of the wire decoded into its enum where the model is read.
// The wire number is kept as it came, so a code this terminal does not
// know survives a read and a write unchanged and each screen shows it as
// its own rule says (usually a dash); member() gives the enum member, none
// for an unknown code (the first member with that number, as getByValue
// finds it, also for the enums that offer no getByValue of their own).
template <ApiEnum E>
    requires requires(E e) { qint64(enumEntry(e).value); }
class WireEnum {
public:
    explicit constexpr WireEnum(qint64 wire) noexcept : wire_(wire) {}
    constexpr WireEnum(E code) noexcept : wire_(qint64(value(code))) {}

    constexpr qint64 wire() const noexcept { return wire_; }
    constexpr std::optional<E> member() const
    {
        for (const auto &entry : EnumTraits<E>::members) {
            if (qint64(entry.value) == wire_)
                return entry.member;
        }
        return std::nullopt;
    }
    constexpr bool isKnown() const { return member().has_value(); }
    constexpr bool is(E code) const { return wire_ == qint64(value(code)); }

    friend constexpr bool operator==(const WireEnum &, const WireEnum &) = default;
    friend constexpr bool operator==(const WireEnum &code, E other) { return code.is(other); }
    // A code equals the wire number it came as.
    friend constexpr bool operator==(const WireEnum &code, qint64 wire) { return code.wire_ == wire; }

private:
    qint64 wire_;
};

// Whether an optional code holds that member: false without a code and for
// an unknown one.
template <ApiEnum E>
constexpr bool holds(const std::optional<WireEnum<E>> &code, E member)
{
    return code && code->is(member);
}

// The member of an optional code: none without a code and for an unknown one.
template <ApiEnum E>
constexpr std::optional<E> memberOf(const std::optional<WireEnum<E>> &code)
{
    return code ? code->member() : std::nullopt;
}

// The wire number of an optional code, for the places that still compare
// with a plain number from another source (a quote's market code).
template <ApiEnum E>
constexpr std::optional<qint64> wireOf(const std::optional<WireEnum<E>> &code)
{
    return code ? std::optional<qint64>(code->wire()) : std::nullopt;
}

// An optional wire number as an optional code.
template <ApiEnum E>
constexpr std::optional<WireEnum<E>> wireEnumOf(const std::optional<qint64> &wire)
{
    return wire ? std::optional<WireEnum<E>>(WireEnum<E>(*wire)) : std::nullopt;
}

} // namespace tavrin
