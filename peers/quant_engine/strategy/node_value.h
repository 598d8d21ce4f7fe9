#pragma once

#include <gmpxx.h>

#include <QString>
#include <QtGlobal>

namespace tavrin {

// The value of one output port at one bar: absent (warm-up, a missing
// input, a division by zero), a scaled decimal, or a truth value.
struct NodeValue {
    enum class State : quint8 { Absent, Number, Bool };
    State state = State::Absent;
    bool flag = false;
    mpz_class number;

    bool present() const noexcept { return state != State::Absent; }
    bool isTrue() const noexcept { return state == State::Bool && flag; }
    void clear() noexcept { state = State::Absent; }
    void setNumber(const mpz_class &value)
    {
        state = State::Number;
        number = value;
    }
    void setBool(bool value) noexcept
    {
        state = State::Bool;
        flag = value;
    }
};

// Exact arithmetic of the engine's scaled decimals (units of 10^-18): a
// product or a quotient is cut toward zero at the working scale.
struct Scaled {
    static void multiply(mpz_class &out, const mpz_class &a, const mpz_class &b);
    static void divide(mpz_class &out, const mpz_class &a, const mpz_class &b); // b must not be 0
    // The whole part of a scaled value (toward zero), as a scaled value.
    static void floorWhole(mpz_class &out, const mpz_class &value);
    static mpz_class integer(long value);
    // The exact text ("12.5", "-3").
    static QString text(const mpz_class &value);
};

} // namespace tavrin
