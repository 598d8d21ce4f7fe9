#include "app/quant/market/quant_csv_reader.h"

#include "app/quant/market/quant_data_error.h"

#include <utility>

namespace tavrin {

namespace {

[[noreturn]] void fail(const char *code, const char *message)
{
    throw QuantDataError(QString::fromLatin1(code), QString::fromLatin1(message));
}

bool isSpecial(QChar c)
{
    return c == u',' || c == u'\n' || c == u'\r' || c == u'"';
}

class CsvScan {
public:
    QList<QStringList> run(QStringView text)
    {
        if (text.startsWith(QChar(0xFEFF)))
            text = text.mid(1);
        const qsizetype n = text.size();
        for (qsizetype i = 0; i < n; ++i) {
            const QChar c = text[i];
            if (inQuotes_) {
                if (c != u'"') {
                    // Quoted data runs to the next quote.
                    qsizetype end = i + 1;
                    while (end < n && text[end] != u'"')
                        ++end;
                    field_.append(text.sliced(i, end - i));
                    i = end - 1;
                } else if (i + 1 < n && text[i + 1] == u'"') {
                    field_.append(c);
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
                if (i + 1 >= n || text[i + 1] != u'\n')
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
                // A run of plain characters is taken at once: it ends at the
                // next character the states care about, so the checks meet
                // it in the same order as character by character.
                qsizetype end = i + 1;
                while (end < n && !isSpecial(text[end]))
                    ++end;
                if (field_.isEmpty())
                    field_ = text.sliced(i, end - i).toString();
                else
                    field_.append(text.sliced(i, end - i));
                started_ = true;
                i = end - 1;
            }
            checkField();
        }
        if (inQuotes_)
            fail("DATA_CSV", "Unclosed quoted field");
        if (started_ || closed_ || !record_.isEmpty())
            endRecord();
        return std::move(rows_);
    }

private:
    void checkField() const
    {
        if (field_.size() > QuantCsvReader::kMaxFieldUnits)
            fail("DATA_LIMIT", "CSV field exceeds bounds");
    }

    void endField()
    {
        checkField();
        // The field's text moves into the record; the next field starts
        // with a fresh one.
        record_.append(std::exchange(field_, QString()));
        started_ = false;
        closed_ = false;
        if (record_.size() > QuantCsvReader::kMaxFields)
            fail("DATA_CSV", "Too many columns");
    }

    void endRecord()
    {
        endField();
        rows_.append(std::exchange(record_, QStringList()));
        record_.reserve(QuantCsvReader::kMaxFields);
        if (rows_.size() > QuantCsvReader::kMaxRecords)
            fail("DATA_LIMIT", "Too many CSV rows");
    }

    QList<QStringList> rows_;
    QStringList record_;
    QString field_;
    bool inQuotes_ = false;
    bool closed_ = false;  // the field's closing quote has been read
    bool started_ = false; // the field has a character or an opening quote
};

} // namespace

QList<QStringList> QuantCsvReader::read(QStringView text)
{
    return CsvScan().run(text);
}

} // namespace tavrin
