/*
 * Turns JSON columns of bars into typed values, feeds them to the running studies and writes the
 * results back as JSON text. The constructor and update follow one path: read the input into a
 * temporary list, check the size of the answer, store the bars, then run the studies from the
 * first changed index. Because reading and checking come before storing, a failure there leaves
 * the stored bars untouched. writeRows changes nothing in the session and covers the bars from a
 * given index to the end.
 */
#include "quant_engine/chart/chart_session.h"

#include "quant_engine/engine_failure.h"
#include "quant_engine/protocol/calculate_method.h"
#include "quant_engine/protocol/parameter_reader.h"

#include <array>

namespace tavrin {

namespace {

// Times further than 100,000,000 days from the epoch are no bar times.
constexpr qint64 kFarthestBarTimeMs = 8640000000000000;

// readBars relies on this order: entry 0 is the time, and entries 1 to 5 go to ReadBar::values at
// 0 to 4.
const QStringList &columnKeys()
{
    static const QStringList keys = {QStringLiteral("time"), QStringLiteral("open"),  QStringLiteral("high"),
                                     QStringLiteral("low"),  QStringLiteral("close"), QStringLiteral("volume")};
    return keys;
}

struct ReadBar {
    std::array<mpz_class, 5> values;
    qint64 timeMs = 0;
    QString timeText;
};

// The failure names the entry by its column and zero-based row, such as bars.close.3.
[[noreturn]] void invalid(const QString &code, const QString &key, qsizetype index)
{
    throw EngineFailure(code, QStringLiteral("bars.") + key + u'.' + QString::number(index));
}

// The text of a column entry; parsed plain texts are read from their bytes
// without making a string.
template <typename Use>
void withText(const JsonValue &value, const QString &key, qsizetype index, Use use)
{
    if (!value.isString())
        invalid(QStringLiteral("invalid_type"), key, index);
    if (const std::optional<QByteArrayView> bytes = value.textBytes(); bytes && bytes->size() <= 64) {
        char16_t units[64];
        // Going through uchar keeps bytes above 127 from being sign-extended, so each unit lies
        // between 0 and 255.
        for (qsizetype i = 0; i < bytes->size(); ++i)
            units[i] = char16_t(uchar((*bytes)[i]));
        // The view points into the local buffer, so use must not keep it beyond the call.
        use(QStringView(units, bytes->size()));
        return;
    }
    use(QStringView(value.asString()));
}

std::vector<ReadBar> readBars(const JsonObject &bars)
{
    const QString path = QStringLiteral("bars");
    ParameterReader::onlyKeys(bars, columnKeys(), path);
    std::array<const JsonArray *, 6> columns{};
    for (int field = 0; field < 6; ++field) {
        const QString &key = columnKeys().at(field);
        columns[size_t(field)] = &ParameterReader::array(ParameterReader::required(bars, key, path),
                                                         ParameterReader::join(path, key));
        // Column 0 is compared with itself first and so sets the length that the other five must
        // match.
        if (columns[size_t(field)]->size() != columns[0]->size())
            throw EngineFailure(QStringLiteral("invalid_bars"), path);
    }
    const qsizetype count = columns[0]->size();
    if (count == 0)
        throw EngineFailure(QStringLiteral("invalid_bars"), path);
    std::vector<ReadBar> read(static_cast<std::size_t>(count));
    for (qsizetype i = 0; i < count; ++i) {
        ReadBar &bar = read[size_t(i)];
        withText(columns[0]->at(i), columnKeys().at(0), i, [&](QStringView text) {
            bool ok = false;
            // ok turns false for text that is no number and for one that does not fit 64 bits; the
            // range check below then covers the rest.
            bar.timeMs = text.toLongLong(&ok);
            // Only plain digits (with an optional minus) count as a time.
            if (!ok || text.isEmpty() || text.startsWith(u'+') || text.contains(u' ') || bar.timeMs > kFarthestBarTimeMs
                || bar.timeMs < -kFarthestBarTimeMs)
                invalid(QStringLiteral("invalid_value"), columnKeys().at(0), i);
            // A copy is needed here, since text may point into the buffer of withText, which is
            // gone after the call.
            bar.timeText = text.toString();
        });
        for (int field = 1; field < 6; ++field) {
            withText(columns[size_t(field)]->at(i), columnKeys().at(field), i, [&](QStringView text) {
                if (!FixedDecimal::parse(text, bar.values[size_t(field - 1)]))
                    invalid(QStringLiteral("invalid_value"), columnKeys().at(field), i);
            });
        }
    }
    return read;
}

} // namespace

ChartSession::ChartSession(const JsonArray &studies, const JsonObject &bars)
{
    // The studies are checked before the bars, so when both are wrong the failure is the one about
    // the studies.
    const std::vector<CalculateMethod::Study> prepared = CalculateMethod::studies(studies);
    columns_ = CalculateMethod::columns(prepared);
    std::vector<ReadBar> read = readBars(bars);
    CalculateMethod::checkAnswerSize(columns_.size(), qsizetype(read.size()));
    studies_.emplace(prepared);
    for (ReadBar &bar : read)
        bars_.set(bars_.size(), bar.values, bar.timeMs, std::move(bar.timeText));
    run(0);
}

void ChartSession::update(qsizetype from, const JsonObject &bars)
{
    // With 100 bars, from may be 99 or 100. The constructor refuses an empty list of bars, so
    // size() - 1 is never negative.
    if (from != size() && from != size() - 1)
        throw EngineFailure(QStringLiteral("invalid_value"), QStringLiteral("from"));
    std::vector<ReadBar> read = readBars(bars);
    // The check takes the bar count after the change, not just the bars sent: from 99 with 2 bars
    // counts 101.
    CalculateMethod::checkAnswerSize(columns_.size(), from + qsizetype(read.size()));
    qsizetype index = from;
    for (ReadBar &bar : read)
        bars_.set(index++, bar.values, bar.timeMs, std::move(bar.timeText));
    // Bars before from are unchanged, so the studies start again only there.
    run(from);
}

void ChartSession::run(qsizetype from)
{
    studies_->run(bars_, from);
}

void ChartSession::writeRows(QByteArray &out, qsizetype since) const
{
    // since must not exceed size(); when equal to it, the times and every column come out as empty
    // lists.
    const qsizetype rows = size() - since;
    // An estimate that saves reallocations, not a limit: the loops below still grow out when the
    // texts need more.
    out.reserve(out.size() + 64 + rows * (24 + columns_.size() * 26));
    out.append("\"from\":");
    out.append(QByteArray::number(since));
    out.append(",\"times\":[");
    for (qsizetype bar = since; bar < size(); ++bar) {
        if (bar > since)
            out.append(',');
        Json::appendCompact(out, JsonValue(bars_.timeText(bar)));
    }
    out.append("],\"values\":[");
    bool firstColumn = true;
    studies_->forEachOutput([&](const Series &series) {
        out.append(firstColumn ? "[" : ",[");
        firstColumn = false;
        for (qsizetype bar = since; bar < size(); ++bar) {
            const qsizetype used = out.size();
            // Opens room for the longest possible text and a comma. The cursor is taken only after
            // this, because growing may move the buffer.
            out.resize(used + series.jsonRoom(bar) + 1);
            char *cursor = out.data() + used;
            if (bar > since)
                *cursor++ = ',';
            // Cuts off the room that was not used, so that the next entry follows directly on this
            // one.
            out.resize(series.writeJson(cursor, bar) - out.constData());
        }
        out.append(']');
    });
    out.append(']');
}

} // namespace tavrin
