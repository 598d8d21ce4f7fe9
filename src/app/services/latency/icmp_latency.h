#pragma once

#include <QString>

#include <optional>

namespace tavrin {

// One round-trip time read from the ping program's output. The time is a
// measurement shown to the user, not money, so it is a double.
class IcmpLatency {
public:
    IcmpLatency(double milliseconds, bool below) : milliseconds_(milliseconds), below_(below) {}

    double milliseconds() const noexcept { return milliseconds_; }
    // The output gave the time as an upper bound (time<1ms).
    bool below() const noexcept { return below_; }

    // "23 ms", or "<1 ms" for an upper bound; halves round away from zero.
    QString label() const;

    // The first reply line of the standard output that carries a time: the
    // English "time=23.6 ms" / "time<1ms" form, or on a line with "TTL=" the
    // localised Windows form where only "=12ms" remains. A decimal comma is
    // read as a point. Nothing when no line gives a finite time of 0 or more.
    static std::optional<IcmpLatency> fromOutput(const QString &output);

    friend bool operator==(const IcmpLatency &, const IcmpLatency &) = default;

private:
    double milliseconds_;
    bool below_;
};

} // namespace tavrin
