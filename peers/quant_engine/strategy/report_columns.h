#pragma once

#include "quant_engine/arithmetic/fixed_decimal.h"
#include "quant_engine/arithmetic/series.h"
#include "quant_engine/arithmetic/trailing_values.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

#include <gmpxx.h>

namespace tavrin {

// The per-bar tables of a report (the equity curve, the indicator trace)
// in their column form, written straight as JSON text: a report of 200,000
// bars would otherwise hold a million JSON values. The form, which the
// client expands into one row object per bar:
//   {"form": "columns", "rows": N, "columns": {KEY: COLUMN, ...}}
//   COLUMN: [v0, ..., vN-1]           one value per row
//         | {"from": K}               the integers K, K + 1, ...
//         | {"changes": [[r, v], ...]} v from row r until the next change
//         | {"lists": [COLUMN, ...]}  a list per row, one entry per column
class ReportColumn {
public:
    // Values of a full column, one per row.
    void decimal(const mpz_class &value);
    void text(QByteArrayView value);
    void null();
    // A value of a change column, written only when it differs from the
    // last one (row is the table's row).
    void changedDecimal(qsizetype row, const mpz_class &value);
    void changedState(qsizetype row, int state); // 0 null, 1 false, 2 true

    // Appends the column's JSON text: the array of a full column, the
    // change form of a change column.
    void appendJson(QByteArray &out) const;
    // Room for about this many bytes of values.
    void reserve(qsizetype bytes) { values_.reserve(bytes); }

private:
    QByteArray values_;
    bool changes_ = false;
    bool hasLast_ = false;
    mpz_class lastDecimal_;
    int lastState_ = -1;
    void beginChange(qsizetype row);
};

// Full columns read straight from values the run keeps anyway, written once
// when the report is: the values at indices first to first + count - 1.
// A series' values as decimal texts or null, a long column written in up to
// `parts` parts side by side; times as integer texts.
void appendSeriesColumn(QByteArray &out, const Series &series, qsizetype first, qsizetype count, int parts = 1);
// The same values without the list's brackets, added to values already in
// out (after a comma when out holds some): a column written in steps.
void appendSeriesValues(QByteArray &out, const Series &series, qsizetype first, qsizetype count);
void appendTimesColumn(QByteArray &out, const TrailingValues<qint64> &times, qsizetype first, qsizetype count);

// Appends "KEY": to out (keys are plain ASCII).
void appendKey(QByteArray &out, QByteArrayView key);
// Appends value as a JSON string (escaping quotes, backslashes, control
// characters).
void appendJsonString(QByteArray &out, QStringView value);
void appendDecimalString(QByteArray &out, const mpz_class &value);

} // namespace tavrin
