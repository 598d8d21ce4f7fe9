#include "candlegraph/utils/chart_study_bars.h"

#include "app/utils/format/decimal_text.h"
#include "candlegraph/utils/study_number_text.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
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
QString doubleText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    return JsonNumber::fromDouble(value).text();
}

const QRegularExpression &plainStudyDecimal()
{
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("-?\\d+(?:\\.\\d{1,12})?")));
    return pattern;
}

const QRegularExpression &decimalTrailingZeros()
{
    static const QRegularExpression pattern(QStringLiteral("\\.?0+$"));
    return pattern;
}

} // namespace

JsonArray ChartStudyBars::bars(const KLineList &candles)
{
    const auto &keys = marketKeys();
    JsonArray records;
    records.reserve(qsizetype(candles.size()));
    for (const auto &candle : candles) {
        std::vector<std::pair<QString, QString>> columns{{keys[0], QString::number(candle->time)},
            {keys[1], doubleText(candle->open)}, {keys[2], doubleText(candle->high)},
            {keys[3], doubleText(candle->low)}, {keys[4], doubleText(candle->close)},
            {keys[5], doubleText(candle->vol)}};
        if (candle->extras) {
            for (const auto &extra : *candle->extras) {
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
        records.append(std::move(record));
    }
    return records;
}

QString ChartStudyBars::studyDecimal(const QString &text)
{
    if (plainStudyDecimal().match(text).hasMatch())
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

qsizetype ChartStudyBars::unchangedPrefix(const JsonArray &previous, const JsonArray &next)
{
    const qsizetype length = std::min(previous.size(), next.size());
    for (qsizetype i = 0; i < length; ++i) {
        const JsonObject &a = previous.at(i).asObject();
        const JsonObject &b = next.at(i).asObject();
        for (const QString &key : marketKeys()) {
            if (a.value(key) != b.value(key))
                return i;
        }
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
