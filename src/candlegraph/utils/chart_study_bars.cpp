#include "candlegraph/utils/chart_study_bars.h"

#include "app/utils/async/two_halves.h"
#include "app/utils/format/decimal_text.h"
#include "app/utils/json/json_double_text.h"
#include "candlegraph/utils/study_number_text.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <optional>
#include <cmath>
#include <utility>
#include <vector>

namespace tavrin {

namespace {

const std::array<QString, 6> &marketKeys()
{
    static const std::array<QString, 6> keys{QStringLiteral("time"), QStringLiteral("open"), QStringLiteral("high"),
        QStringLiteral("low"), QStringLiteral("close"), QStringLiteral("volume")};
    return keys;
}

// The shortest text that reads back as the same double; the values JSON
// cannot carry get the names the engine's reader knows.
QString studyFigureText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    // Written in place: a study request writes every bar's five figures.
    char text[jsonDoubleTextCapacity];
    return QString::fromLatin1(text, writeJsonDouble(value, text));
}

// Each thread has its own patterns: records are made on several at once.
const QRegularExpression &plainStudyDecimal()
{
    static thread_local const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("-?\\d+(?:\\.\\d{1,12})?")));
    return pattern;
}

const QRegularExpression &decimalTrailingZeros()
{
    static thread_local const QRegularExpression pattern(QStringLiteral("\\.?0+$"));
    return pattern;
}

// Where the parts of a text of the form "-?[0-9]*(\\.[0-9]*)?" stand: the
// first whole digit, the whole digits' count, and, after a point, the first
// fraction digit and the fraction digits' count; nothing for another text.
struct DecimalParts {
    qsizetype whole = 0;
    qsizetype wholeDigits = 0;
    bool point = false;
    qsizetype fraction = 0;
    qsizetype fractionDigits = 0;
};

std::optional<DecimalParts> decimalParts(QStringView text)
{
    const auto digitsFrom = [&text](qsizetype at) {
        qsizetype end = at;
        while (end < text.size() && text[end] >= u'0' && text[end] <= u'9')
            ++end;
        return end - at;
    };
    DecimalParts parts;
    parts.whole = !text.isEmpty() && text[0] == u'-' ? 1 : 0;
    parts.wholeDigits = digitsFrom(parts.whole);
    qsizetype at = parts.whole + parts.wholeDigits;
    if (at < text.size() && text[at] == u'.') {
        parts.point = true;
        parts.fraction = at + 1;
        parts.fractionDigits = digitsFrom(parts.fraction);
        at = parts.fraction + parts.fractionDigits;
    }
    if (at != text.size())
        return std::nullopt;
    return parts;
}

// The ASCII texts the pattern above takes: "-?[0-9]+(\\.[0-9]{1,12})?".
bool isPlainAsciiDecimal(QStringView text)
{
    const std::optional<DecimalParts> parts = decimalParts(text);
    return parts && parts->wholeDigits > 0 && (!parts->point || (parts->fractionDigits >= 1 && parts->fractionDigits <= 12));
}

bool marketTextsEqual(const JsonObject &a, const JsonObject &b, qsizetype keyCount)
{
    for (qsizetype k = 0; k < keyCount; ++k) {
        const QString &key = marketKeys()[std::size_t(k)];
        if (a.value(key) != b.value(key))
            return false;
    }
    return true;
}

// Caches may be brought up on workers (a long list's records made aside).
std::atomic<quint64> lastRevision = 0;

} // namespace

JsonArray ChartStudyBars::bars(const KLineList &candles)
{
    JsonArray records;
    records.reserve(qsizetype(candles.size()));
    for (const auto &candle : candles)
        records.append(record(*candle));
    return records;
}

JsonObject ChartStudyBars::record(const KLineEntity &candle)
{
    const auto &keys = marketKeys();
    std::vector<std::pair<QString, QString>> columns{{keys[0], QString::number(candle.time)},
        {keys[1], studyFigureText(candle.open)}, {keys[2], studyFigureText(candle.high)}, {keys[3], studyFigureText(candle.low)},
        {keys[4], studyFigureText(candle.close)}, {keys[5], studyFigureText(candle.vol)}};
    if (candle.extras) {
        for (const auto &extra : *candle.extras) {
            const auto same = std::find_if(columns.begin(), columns.end(),
                [&extra](const std::pair<QString, QString> &column) { return column.first == extra.first; });
            if (same != columns.end())
                same->second = extra.second;
            else
                columns.push_back(extra);
        }
    }
    JsonObject record;
    record.reserve(qsizetype(columns.size()));
    for (auto &[key, text] : columns) {
        // The time is an integer for the engine, never a decimal.
        QString value = key == keys[0] ? std::move(text) : studyDecimal(text);
        record.append(std::move(key), std::move(value));
    }
    return record;
}

QString ChartStudyBars::studyDecimal(const QString &text)
{
    // Most texts are plain ASCII decimals, told apart without the pattern.
    if (isPlainAsciiDecimal(text) || plainStudyDecimal().match(text).hasMatch())
        return text;
    const std::optional<double> value = readStudyDouble(text);
    if (!value || !std::isfinite(*value) || std::abs(*value) > 1e18)
        return text;
    QString fixed = doubleFixedText(*value, 12);
    const QRegularExpressionMatch zeros = decimalTrailingZeros().match(fixed);
    if (zeros.hasMatch())
        fixed.truncate(zeros.capturedStart());
    return fixed;
}

bool ChartStudyBars::sendsAsWritten(QStringView text)
{
    // A plain decimal of at most 15 significant digits reads back from its
    // double as the same digits (DBL_DIG), so the shortest text of the value
    // is the text itself when it is written as that text is: a fraction
    // without trailing zeros (".0" for a whole number), no leading zeros,
    // and within the range the text is written without an exponent. Other
    // texts are answered false, which only keeps them.
    const std::optional<DecimalParts> parts = decimalParts(text);
    if (!parts || parts->wholeDigits == 0 || parts->wholeDigits > 21 || !parts->point || parts->fractionDigits == 0
        || (parts->wholeDigits > 1 && text[parts->whole] == u'0'))
        return false;
    const qsizetype size = text.size();
    const bool zeroWhole = parts->wholeDigits == 1 && text[parts->whole] == u'0';
    if (parts->fractionDigits == 1 && text[parts->fraction] == u'0') {
        // A whole number: its digits but trailing zeros are significant.
        qsizetype last = parts->whole + parts->wholeDigits - 1;
        while (last > parts->whole && text[last] == u'0')
            --last;
        return zeroWhole || last - parts->whole + 1 <= 15;
    }
    if (text[size - 1] == u'0')
        return false;
    if (!zeroWhole)
        return parts->wholeDigits + parts->fractionDigits <= 15;
    qsizetype first = parts->fraction;
    while (text[first] == u'0')
        ++first;
    // From 1e-6 down the value is written with an exponent.
    return first - parts->fraction <= 5 && size - first <= 15;
}

qsizetype ChartStudyBars::unchangedPrefix(const JsonArray &previous, const JsonArray &next)
{
    const qsizetype length = std::min(previous.size(), next.size());
    for (qsizetype i = 0; i < length; ++i) {
        const JsonObject &a = previous.at(i).asObject();
        const JsonObject &b = next.at(i).asObject();
        // Copies of a bar list share their unchanged records.
        if (!a.isSharedWith(b) && !marketTextsEqual(a, b, 6))
            return i;
    }
    return length;
}

qsizetype ChartStudyBars::sameBarsPrefix(const JsonArray &previous, const JsonArray &next)
{
    const QString &time = marketKeys().front();
    const qsizetype length = std::min(previous.size(), next.size());
    for (qsizetype i = 0; i < length; ++i) {
        if (previous.at(i).asObject().value(time) != next.at(i).asObject().value(time))
            return i;
    }
    return length;
}

} // namespace tavrin

namespace tavrin {

ChartStudyBarCache::Source ChartStudyBarCache::sourceOf(const KLineEntity &candle)
{
    return Source{candle.time,
                  {std::bit_cast<quint64>(candle.open), std::bit_cast<quint64>(candle.high),
                   std::bit_cast<quint64>(candle.low), std::bit_cast<quint64>(candle.close),
                   std::bit_cast<quint64>(candle.vol)},
                  candle.extras};
}

bool ChartStudyBarCache::update(const KLineList &candles, qsizetype unchangedBefore)
{
    return update(candles, unchangedBefore, nullptr, 0);
}

bool ChartStudyBarCache::update(const KLineList &candles, qsizetype unchangedBefore, const ChartStudyBarCache &shared,
                                qsizetype sharedCount)
{
    return update(candles, unchangedBefore, &shared, sharedCount);
}

bool ChartStudyBarCache::sharesRecord(const ChartStudyBarCache *shared, qsizetype sharedCount, const KLineList &candles,
                                      qsizetype i)
{
    return shared && i < sharedCount && i < shared->size() && shared->sources_[std::size_t(i)].holds(*candles[std::size_t(i)]);
}

bool ChartStudyBarCache::update(const KLineList &candles, qsizetype unchangedBefore, const ChartStudyBarCache *shared,
                                qsizetype sharedCount)
{
    const qsizetype count = qsizetype(candles.size());
    const qsizetype common = std::min(count, records_.size());
    Change change{revision_, 0, common, common};
    bool changed = false;
    for (qsizetype i = std::clamp<qsizetype>(unchangedBefore, 0, common); i < common; ++i) {
        const KLineEntity &candle = *candles[std::size_t(i)];
        if (sources_[std::size_t(i)].holds(candle))
            continue;
        const bool taken = sharesRecord(shared, sharedCount, candles, i);
        JsonObject record = taken ? shared->records_.at(i).asObject() : ChartStudyBars::record(candle);
        sources_[std::size_t(i)] = taken ? shared->sources_[std::size_t(i)] : sourceOf(candle);
        const JsonObject &old = records_.at(i).asObject();
        if (record.isSharedWith(old) || record == old)
            continue; // other numbers, the same texts (0.0 and -0.0)
        if (i < change.market && !marketTextsEqual(old, record, 6))
            change.market = i;
        if (i < change.times && !marketTextsEqual(old, record, 1))
            change.times = i;
        records_.replace(i, std::move(record));
        changed = true;
    }
    if (count != records_.size())
        changed = true;
    while (records_.size() > count)
        records_.removeAt(records_.size() - 1);
    sources_.resize(std::size_t(std::min(count, qsizetype(sources_.size()))));
    if (count > common) {
        records_.reserve(count);
        sources_.resize(std::size_t(count));
        // The records the shared cache holds are taken first, one by one
        // (a handle each).
        qsizetype next = common;
        for (; next < count && sharesRecord(shared, sharedCount, candles, next); ++next) {
            records_.append(shared->records_.at(next));
            sources_[std::size_t(next)] = shared->sources_[std::size_t(next)];
        }
        // A new list's records (a million for a long replay) are made in
        // parts side by side, each record from its own candle alone.
        const std::size_t first = std::size_t(next);
        std::vector<JsonObject> made(std::size_t(count - next));
        inParts(made.size(), 4, [&](std::size_t from, std::size_t end) {
            for (std::size_t k = from; k < end; ++k) {
                const KLineEntity &candle = *candles[first + k];
                made[k] = ChartStudyBars::record(candle);
                sources_[first + k] = sourceOf(candle);
            }
        });
        for (JsonObject &record : made)
            records_.append(std::move(record));
    }
    if (!changed)
        return false;
    revision_ = ++lastRevision;
    change.after = revision_;
    log_.push_back(change);
    if (log_.size() > logLength)
        log_.pop_front();
    return true;
}

std::optional<qsizetype> ChartStudyBarCache::sinceRevision(quint64 revision, qsizetype Change::*field) const
{
    if (revision == revision_)
        return records_.size();
    const auto first = std::find_if(log_.begin(), log_.end(),
                                    [revision](const Change &change) { return change.before == revision; });
    if (first == log_.end() || revision == 0)
        return std::nullopt;
    qsizetype same = records_.size();
    for (auto change = first; change != log_.end(); ++change)
        same = std::min(same, (*change).*field);
    return same;
}

std::optional<qsizetype> ChartStudyBarCache::unchangedSince(quint64 revision) const
{
    return sinceRevision(revision, &Change::market);
}

std::optional<qsizetype> ChartStudyBarCache::sameBarsSince(quint64 revision) const
{
    return sinceRevision(revision, &Change::times);
}

} // namespace tavrin
