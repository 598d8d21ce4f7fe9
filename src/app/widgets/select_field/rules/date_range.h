#pragma once

#include <QDate>
#include <QString>

namespace tavrin {

// A range of whole days, start and end included.
struct DateRange {
    QDate start;
    QDate end;

    // The days the range picker offers.
    static QDate earliest() { return {2024, 1, 1}; }
    static QDate latest() { return {2100, 1, 1}; }

    // Day first, digits and slashes: 03/03/2024.
    static QString text(const QDate &date) { return date.toString(QStringLiteral("dd/MM/yyyy")); }

    friend bool operator==(const DateRange &, const DateRange &) = default;
};

} // namespace tavrin
