#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace tavrin {

// The one written form of bar times inside a dataset: UTC with
// milliseconds, and microseconds only when they are not zero
// ("2026-01-01T00:01:00.000Z", "2026-01-01T00:01:00.000250Z"), so that the
// same instant always gives the same text and therefore the same digest.
class QuantMarketTime {
public:
    // Room for the longest form of a year of four digits.
    static constexpr qsizetype kMaxWrittenSize = 27;

    // Microseconds since 1970-01-01T00:00:00Z in the normalised form.
    static QString normalised(qint64 micros);
    // The same form as ASCII at out, which has room for kMaxWrittenSize
    // characters, for instants in the years 1 to 9999; its length, or 0
    // (nothing written) for any other instant.
    static qsizetype write(qint64 micros, char *out);
    // The instant of a contract timestamp (it must carry its zone), or
    // nothing when the text is not one.
    static std::optional<qint64> instant(QStringView text);
};

} // namespace tavrin
