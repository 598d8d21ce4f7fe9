/*
 * Ties a backtest record to the exact project text it is published with and refuses one that
 * breaks the size or content rules. MarketBacktestRecord stamps its records with modelHash, and
 * validate recomputes that hash, so any edit to the text, even one of spacing, makes an attached
 * record fail.
 */
#include "app/modules/home/workbench/marketplace/market_backtest_submission.h"

#include "app/quant/persistence/quant_encoding.h"
#include "app/utils/errors/exceptions.h"

#include <cmath>

namespace tavrin {

namespace {

qsizetype entriesOf(const JsonObject &record, QStringView key)
{
    // A missing key or a value that is not an array counts as 0, so validate refuses absent
    // datasets or equity but accepts absent fills.
    const JsonValue *value = record.find(key);
    return value && value->isArray() ? value->asArray().size() : 0;
}

bool isFiniteNumber(const JsonValue &value)
{
    if (value.isNumber())
        return std::isfinite(value.asNumber().toDouble());
    if (!value.isString())
        return false;
    bool ok = false;
    const double number = value.asString().trimmed().toDouble(&ok);
    // Parsing alone is not enough, because text such as "inf" or "nan" can convert successfully.
    return ok && std::isfinite(number);
}

} // namespace

QString MarketBacktestSubmission::modelHash(const QString &contents)
{
    return QStringLiteral("sha256:") + quantSha256(QByteArrayView(contents.toUtf8()));
}

void MarketBacktestSubmission::validate(const JsonObject &backtest, const QString &contents)
{
    static const char *const metrics[] = {"initial_equity", "final_equity", "net_profit", "total_return",
                                          "max_drawdown", "max_drawdown_ratio", "fees"};
    const JsonValue schema = backtest.value(u"schemaVersion");
    const JsonObject metricValues = backtest.value(u"metrics").toObject();
    bool passes = schema.isNumber() && schema.asNumber().toDouble() == 1.0
               && backtest.value(u"modelSha256") == JsonValue(modelHash(contents))
               && Json::compact(backtest).size() <= maxRecordBytes && entriesOf(backtest, u"datasets") > 0
               && entriesOf(backtest, u"equity") > 0 && entriesOf(backtest, u"equity") <= maxEquityPoints
               && entriesOf(backtest, u"fills") <= maxFills && backtest.value(u"metrics").isObject();
    for (const char *metric : metrics) {
        if (!passes)
            break;
        // Each metric must be present and finite. MarketBacktestRecord::build writes an empty text
        // for a metric the report lacks, and that fails here.
        const JsonValue *value = metricValues.find(QString::fromLatin1(metric));
        passes = value && isFiniteNumber(*value);
    }
    if (!passes)
        throw FormatException(QStringLiteral("回测结果无效或与发布模型不一致"));
}

} // namespace tavrin
