#include "app/quant/market/quant_csv_reader.h"

#include "app/quant/market/quant_data_error.h"

namespace tavrin {

namespace {

[[noreturn]] void fail(const char *code, const char *message)
{
    throw QuantDataError(QString::fromLatin1(code), QString::fromLatin1(message));
}

template <typename Unit>
bool isSpecial(Unit c)
{
    return c == Unit(',') || c == Unit('\n') || c == Unit('\r') || c == Unit('"');
}

// The UTF-16 code units of a piece of text: its size in UTF-16, and for
// UTF-8 one a character, two for one beyond the basic plane (a four-byte
// sequence).
qsizetype utf16Units(QStringView piece)
{
    return piece.size();
}

qsizetype utf16Units(QByteArrayView piece)
{
    qsizetype units = 0;
    for (const char c : piece) {
        const auto byte = static_cast<unsigned char>(c);
        units += (byte & 0xC0) != 0x80;
        units += byte >= 0xF0;
    }
    return units;
}

// Appends UTF-8 bytes that are known to be well formed as UTF-16; a
// sequence cut short (which checked bytes never have) gives U+FFFD.
void appendUtf16(QString &out, QByteArrayView utf8)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(utf8.data());
    const qsizetype n = utf8.size();
    qsizetype i = 0;
    while (i < n) {
        const unsigned char lead = bytes[i];
        if (lead < 0x80) {
            qsizetype end = i + 1;
            while (end < n && bytes[end] < 0x80)
                ++end;
            out.append(QLatin1StringView(utf8.sliced(i, end - i)));
            i = end;
            continue;
        }
        const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        if (i + length > n) {
            out.append(QChar(QChar::ReplacementCharacter));
            break;
        }
        char32_t code = lead & (0x7F >> length);
        for (int k = 1; k < length; ++k)
            code = (code << 6) | (bytes[i + k] & 0x3F);
        if (code > 0xFFFF) {
            out.append(QChar(QChar::highSurrogate(code)));
            out.append(QChar(QChar::lowSurrogate(code)));
        } else {
            out.append(QChar(char16_t(code)));
        }
        i += length;
    }
}

// The fields of one text as spans, each into the text or into the owned
// text that holds the fields that are not one stretch of it.
template <typename Owned>
struct CsvSpans {
    std::vector<QuantCsvTable::Span> fields;
    std::vector<qsizetype> starts{0};
    Owned owned;

    qsizetype recordCount() const noexcept { return qsizetype(starts.size()) - 1; }
};

const char16_t *unitsOf(QStringView text)
{
    return text.utf16();
}

const char *unitsOf(QByteArrayView text)
{
    return text.data();
}

// One pass over the characters. Runs of characters that no state looks at
// are taken at once: a run ends at the next character the states care
// about, so the checks meet the text in the same order as character by
// character, and a field longer than the bound fails before anything after
// its run is read. Text is QStringView (UTF-16) or QByteArrayView (UTF-8);
// the separators and quotes are ASCII, which in UTF-8 never occurs inside
// a longer sequence, so both are read unit by unit alike and only the
// field bound counts differently.
template <typename Text, typename Owned>
class CsvScan {
public:
    CsvSpans<Owned> run(Text text)
    {
        // Spans hold 31 bits of offset.
        if (text.size() >= qsizetype(QuantCsvTable::kOwned))
            fail("DATA_LIMIT", "CSV exceeds byte bounds");
        text_ = text;
        const auto *units = unitsOf(text);
        const qsizetype n = text.size();
        spans_.fields.reserve(size_t(n / 10));
        for (qsizetype i = 0; i < n; ++i) {
            const auto c = units[i];
            if (inQuotes_) {
                if (c != '"') {
                    qsizetype end = i + 1;
                    while (end < n && units[end] != '"')
                        ++end;
                    append(i, end - i);
                    i = end - 1;
                } else if (i + 1 < n && units[i + 1] == '"') {
                    append(i, 1);
                    ++i;
                } else {
                    inQuotes_ = false;
                    closed_ = true;
                }
            } else if (c == ',') {
                endField();
            } else if (c == '\n') {
                endRecord();
            } else if (c == '\r') {
                if (i + 1 >= n || units[i + 1] != '\n')
                    fail("DATA_CSV", "Bare CR is not supported");
                ++i;
                endRecord();
            } else if (closed_) {
                fail("DATA_CSV", "Malformed quoted field");
            } else if (c == '"') {
                if (started_)
                    fail("DATA_CSV", "Malformed quoted field");
                inQuotes_ = true;
                started_ = true;
            } else {
                qsizetype end = i + 1;
                while (end < n && !isSpecial(units[end]))
                    ++end;
                append(i, end - i);
                started_ = true;
                i = end - 1;
            }
        }
        if (inQuotes_)
            fail("DATA_CSV", "Unclosed quoted field");
        if (started_ || closed_ || recordFields_ > 0)
            endRecord();
        return std::move(spans_);
    }

private:
    // Adds text[at, at + size) to the field: a span of the text while the
    // field stays one stretch of it, else of the owned text.
    void append(qsizetype at, qsizetype size)
    {
        const Text piece = text_.sliced(at, size);
        if (owned_) {
            spans_.owned.append(piece);
        } else if (size_ == 0 || at == start_ + size_) {
            if (size_ == 0)
                start_ = at;
            size_ += size;
        } else {
            ownedStart_ = spans_.owned.size();
            spans_.owned.append(text_.sliced(start_, size_));
            spans_.owned.append(piece);
            owned_ = true;
        }
        units_ += utf16Units(piece);
        if (units_ > QuantCsvReader::kMaxFieldUnits)
            fail("DATA_LIMIT", "CSV field exceeds bounds");
    }

    void endField()
    {
        if (owned_)
            spans_.fields.push_back({quint32(ownedStart_) | QuantCsvTable::kOwned,
                                     quint32(spans_.owned.size() - ownedStart_)});
        else
            spans_.fields.push_back({quint32(start_), quint32(size_)});
        start_ = 0;
        size_ = 0;
        units_ = 0;
        owned_ = false;
        started_ = false;
        closed_ = false;
        if (++recordFields_ > QuantCsvReader::kMaxFields)
            fail("DATA_CSV", "Too many columns");
    }

    void endRecord()
    {
        endField();
        spans_.starts.push_back(qsizetype(spans_.fields.size()));
        recordFields_ = 0;
        if (spans_.recordCount() > QuantCsvReader::kMaxRecords)
            fail("DATA_LIMIT", "Too many CSV rows");
    }

    Text text_;
    CsvSpans<Owned> spans_;
    qsizetype start_ = 0;
    qsizetype size_ = 0;
    qsizetype units_ = 0; // of the field, in UTF-16
    qsizetype ownedStart_ = 0;
    bool owned_ = false;
    qsizetype recordFields_ = 0;
    bool inQuotes_ = false;
    bool closed_ = false;  // the field's closing quote has been read
    bool started_ = false; // the field has a character or an opening quote
};

} // namespace

bool QuantCsvTable::recordIs(qsizetype record, const QStringList &fields) const
{
    if (fieldCount(record) != fields.size())
        return false;
    QString text;
    for (qsizetype column = 0; column < fields.size(); ++column) {
        text.clear();
        appendUtf16(text, field(record, column));
        if (text != fields.at(column))
            return false;
    }
    return true;
}

QStringList QuantCsvTable::record(qsizetype record) const
{
    QStringList fields;
    fields.reserve(fieldCount(record));
    for (qsizetype column = 0; column < fieldCount(record); ++column) {
        QString text;
        appendUtf16(text, field(record, column));
        fields.append(std::move(text));
    }
    return fields;
}

void QuantCsvRecordText::read(const QuantCsvTable &table, qsizetype record)
{
    // Emptied, not cleared: the buffer stays for the next record.
    text_.resize(0);
    count_ = std::min<qsizetype>(table.fieldCount(record), qsizetype(spans_.size()));
    for (qsizetype column = 0; column < count_; ++column) {
        const qsizetype at = text_.size();
        appendUtf16(text_, table.field(record, column));
        spans_[size_t(column)] = {at, text_.size() - at};
    }
}

QList<QStringList> QuantCsvReader::read(QStringView text)
{
    if (text.startsWith(QChar(0xFEFF)))
        text = text.mid(1);
    const CsvSpans<QString> spans = CsvScan<QStringView, QString>().run(text);
    QList<QStringList> rows;
    rows.reserve(spans.recordCount());
    for (qsizetype record = 0; record < spans.recordCount(); ++record) {
        QStringList fields;
        for (qsizetype at = spans.starts[size_t(record)]; at < spans.starts[size_t(record) + 1]; ++at) {
            const QuantCsvTable::Span span = spans.fields[size_t(at)];
            const QStringView from = (span.at & QuantCsvTable::kOwned) != 0 ? QStringView(spans.owned) : text;
            fields.append(from.sliced(qsizetype(span.at & ~QuantCsvTable::kOwned), qsizetype(span.size)).toString());
        }
        rows.append(std::move(fields));
    }
    return rows;
}

void QuantCsvReader::readEach(QStringView text, const std::function<void(std::span<const QStringView> fields)> &record)
{
    if (text.startsWith(QChar(0xFEFF)))
        text = text.mid(1);
    const CsvSpans<QString> spans = CsvScan<QStringView, QString>().run(text);
    std::array<QStringView, kMaxFields> fields;
    for (qsizetype at = 0; at < spans.recordCount(); ++at) {
        const qsizetype first = spans.starts[size_t(at)];
        const qsizetype count = spans.starts[size_t(at) + 1] - first;
        for (qsizetype f = 0; f < count; ++f) {
            const QuantCsvTable::Span span = spans.fields[size_t(first + f)];
            const QStringView from = (span.at & QuantCsvTable::kOwned) != 0 ? QStringView(spans.owned) : text;
            fields[size_t(f)] = from.sliced(qsizetype(span.at & ~QuantCsvTable::kOwned), qsizetype(span.size));
        }
        record(std::span<const QStringView>(fields.data(), size_t(count)));
    }
}

QuantCsvTable QuantCsvReader::table(QByteArrayView utf8)
{
    if (utf8.startsWith("\xEF\xBB\xBF"))
        utf8 = utf8.sliced(3);
    CsvSpans<QByteArray> spans = CsvScan<QByteArrayView, QByteArray>().run(utf8);
    QuantCsvTable table;
    table.source_ = utf8;
    table.fields_ = std::move(spans.fields);
    table.starts_ = std::move(spans.starts);
    table.owned_ = std::move(spans.owned);
    return table;
}

} // namespace tavrin
