#include "app/quant/market/quant_csv_reader.h"

#include "app/quant/market/quant_data_error.h"

namespace tavrin {

namespace {

[[noreturn]] void fail(const char *code, const char *message)
{
    throw QuantDataError(QString::fromLatin1(code), QString::fromLatin1(message));
}

bool isSpecial(char16_t c)
{
    return c == u',' || c == u'\n' || c == u'\r' || c == u'"';
}

} // namespace

// One pass over the characters. Runs of characters that no state looks at
// are taken at once: a run ends at the next character the states care
// about, so the checks meet the text in the same order as character by
// character, and a field longer than the bound fails before anything after
// its run is read.
class QuantCsvScan {
public:
    QuantCsvTable run(QStringView text)
    {
        if (text.startsWith(QChar(0xFEFF)))
            text = text.mid(1);
        const char16_t *units = text.utf16();
        const qsizetype n = text.size();
        table_.fields_.reserve(size_t(n / 10));
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t c = units[i];
            if (inQuotes_) {
                if (c != u'"') {
                    qsizetype end = i + 1;
                    while (end < n && units[end] != u'"')
                        ++end;
                    append(text, i, end - i);
                    i = end - 1;
                } else if (i + 1 < n && units[i + 1] == u'"') {
                    append(text, i, 1);
                    ++i;
                } else {
                    inQuotes_ = false;
                    closed_ = true;
                }
            } else if (c == u',') {
                endField();
            } else if (c == u'\n') {
                endRecord();
            } else if (c == u'\r') {
                if (i + 1 >= n || units[i + 1] != u'\n')
                    fail("DATA_CSV", "Bare CR is not supported");
                ++i;
                endRecord();
            } else if (closed_) {
                fail("DATA_CSV", "Malformed quoted field");
            } else if (c == u'"') {
                if (started_)
                    fail("DATA_CSV", "Malformed quoted field");
                inQuotes_ = true;
                started_ = true;
            } else {
                qsizetype end = i + 1;
                while (end < n && !isSpecial(units[end]))
                    ++end;
                append(text, i, end - i);
                started_ = true;
                i = end - 1;
            }
        }
        if (inQuotes_)
            fail("DATA_CSV", "Unclosed quoted field");
        if (started_ || closed_ || recordFields_ > 0)
            endRecord();
        return std::move(table_);
    }

private:
    // Adds text[at, at + size) to the field: a view while the field stays
    // one stretch of the text, else a text of its own.
    void append(QStringView text, qsizetype at, qsizetype size)
    {
        if (owned_) {
            ownedText_.append(text.sliced(at, size));
        } else if (size_ == 0 || at == start_ + size_) {
            if (size_ == 0)
                start_ = at;
            size_ += size;
            source_ = text;
        } else {
            ownedText_ = source_.sliced(start_, size_).toString();
            ownedText_.append(text.sliced(at, size));
            owned_ = true;
        }
        if ((owned_ ? ownedText_.size() : size_) > QuantCsvReader::kMaxFieldUnits)
            fail("DATA_LIMIT", "CSV field exceeds bounds");
    }

    void endField()
    {
        if (owned_) {
            table_.unquoted_.push_back(std::move(ownedText_));
            table_.fields_.push_back(QStringView(table_.unquoted_.back()));
            ownedText_ = QString();
            owned_ = false;
        } else {
            table_.fields_.push_back(source_.sliced(start_, size_));
        }
        start_ = 0;
        size_ = 0;
        started_ = false;
        closed_ = false;
        if (++recordFields_ > QuantCsvReader::kMaxFields)
            fail("DATA_CSV", "Too many columns");
    }

    void endRecord()
    {
        endField();
        table_.starts_.push_back(qsizetype(table_.fields_.size()));
        recordFields_ = 0;
        if (table_.recordCount() > QuantCsvReader::kMaxRecords)
            fail("DATA_LIMIT", "Too many CSV rows");
    }

    QuantCsvTable table_;
    QStringView source_;
    qsizetype start_ = 0;
    qsizetype size_ = 0;
    QString ownedText_;
    bool owned_ = false;
    qsizetype recordFields_ = 0;
    bool inQuotes_ = false;
    bool closed_ = false;  // the field's closing quote has been read
    bool started_ = false; // the field has a character or an opening quote
};

bool QuantCsvTable::recordIs(qsizetype record, const QStringList &fields) const
{
    if (fieldCount(record) != fields.size())
        return false;
    for (qsizetype column = 0; column < fields.size(); ++column)
        if (field(record, column) != fields.at(column))
            return false;
    return true;
}

QStringList QuantCsvTable::record(qsizetype record) const
{
    QStringList fields;
    fields.reserve(fieldCount(record));
    for (qsizetype column = 0; column < fieldCount(record); ++column)
        fields.append(field(record, column).toString());
    return fields;
}

QList<QStringList> QuantCsvReader::read(QStringView text)
{
    const QuantCsvTable records = table(text);
    QList<QStringList> rows;
    rows.reserve(records.recordCount());
    for (qsizetype record = 0; record < records.recordCount(); ++record)
        rows.append(records.record(record));
    return rows;
}

QuantCsvTable QuantCsvReader::table(QStringView text)
{
    return QuantCsvScan().run(text);
}

} // namespace tavrin
