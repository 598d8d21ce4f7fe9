#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <utility>
#include <vector>

namespace tavrin {

// The records of one CSV text as views: a field that is one stretch of the
// text (plain, or quoted without a doubled quote) is a view into the text,
// any other field a view into a text the table owns. The views into the
// text stay valid while the text does; moving the table keeps them all.
class QuantCsvTable {
public:
    qsizetype recordCount() const noexcept { return qsizetype(starts_.size()) - 1; }
    qsizetype fieldCount(qsizetype record) const { return starts_[size_t(record) + 1] - starts_[size_t(record)]; }
    QStringView field(qsizetype record, qsizetype column) const
    {
        return fields_[size_t(starts_[size_t(record)] + column)];
    }
    // Whether the record has exactly these fields.
    bool recordIs(qsizetype record, const QStringList &fields) const;
    QStringList record(qsizetype record) const;

private:
    friend class QuantCsvScan;
    std::vector<QStringView> fields_;
    std::vector<qsizetype> starts_{0}; // record r is fields_[starts_[r]] up to fields_[starts_[r + 1]]
    std::vector<QString> unquoted_;    // fields that are not one stretch of the text
};

// The bounded CSV reader of bar files and of the engine's report tables:
// comma-separated, LF or CRLF record ends, double-quoted fields with ""
// for a quote, nothing trimmed. Bounds: 16,384 UTF-16 code units a field,
// 10 fields a record, 200,001 records. Faults throw QuantDataError
// ("DATA_CSV" for the syntax, "DATA_LIMIT" for the bounds). The whole text
// is read before the caller sees a record.
class QuantCsvReader {
public:
    static constexpr qsizetype kMaxFieldUnits = 16384;
    static constexpr qsizetype kMaxFields = 10;
    static constexpr qsizetype kMaxRecords = 200001;

    static QList<QStringList> read(QStringView text);
    // The same records as views; the text must outlive the table.
    static QuantCsvTable table(QStringView text);
};

} // namespace tavrin
