#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <functional>
#include <span>
#include <vector>

namespace tavrin {

// The records of one CSV file read over its UTF-8 bytes, without a UTF-16
// copy of the file: a field that is one stretch of the bytes (plain, or
// quoted without a doubled quote) is a slice of them, any other field a
// slice of bytes the table owns. The slices into the file stay valid while
// its bytes do; moving the table keeps them all.
class QuantCsvTable {
public:
    qsizetype recordCount() const noexcept { return qsizetype(starts_.size()) - 1; }
    qsizetype fieldCount(qsizetype record) const { return starts_[size_t(record) + 1] - starts_[size_t(record)]; }
    // The field's UTF-8 bytes.
    QByteArrayView field(qsizetype record, qsizetype column) const
    {
        const Span span = fields_[size_t(starts_[size_t(record)] + column)];
        const QByteArrayView from = (span.at & kOwned) != 0 ? QByteArrayView(owned_) : source_;
        return from.sliced(qsizetype(span.at & ~kOwned), qsizetype(span.size));
    }
    // Whether the record has exactly these fields.
    bool recordIs(qsizetype record, const QStringList &fields) const;
    QStringList record(qsizetype record) const;

    // Where a field lies: in the file's bytes, or (with kOwned) in owned_.
    // Eight bytes a field: the file is far below 2 GiB.
    struct Span {
        quint32 at = 0;
        quint32 size = 0;
    };
    static constexpr quint32 kOwned = 0x80000000u;

private:
    friend class QuantCsvReader;
    QByteArrayView source_;
    std::vector<Span> fields_;
    std::vector<qsizetype> starts_{0}; // record r is fields_[starts_[r]] up to fields_[starts_[r + 1]]
    QByteArray owned_;                 // the fields that are not one stretch of the file, one after another
};

// One record of a table as UTF-16 texts, decoded into one buffer that the
// next record reuses: the bar checks read texts, and a record at a time
// costs no allocation once the buffer has grown.
class QuantCsvRecordText {
public:
    void read(const QuantCsvTable &table, qsizetype record);
    qsizetype size() const noexcept { return count_; }
    QStringView field(qsizetype column) const
    {
        return QStringView(text_).sliced(spans_[size_t(column)].first, spans_[size_t(column)].second);
    }

private:
    QString text_;
    std::array<std::pair<qsizetype, qsizetype>, 10> spans_{};
    qsizetype count_ = 0;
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
    // The same records handed over one at a time as views of their fields
    // (valid during the call): no text is made for a field.
    static void readEach(QStringView text, const std::function<void(std::span<const QStringView> fields)> &record);
    // The records of UTF-8 bytes that have passed quantIsStrictUtf8; the
    // bytes must outlive the table. A leading byte order mark is dropped,
    // as the text reader drops a leading U+FEFF.
    static QuantCsvTable table(QByteArrayView utf8);
};

} // namespace tavrin
