/*
 * Turns a backtest record into texts for display: labelled rows, identifiers and one line for each
 * fill, along with the equity rows for the curve. The small helpers at the top settle how null
 * values and counts are read, and the methods build on them. Two checks compare the entries that
 * the record holds with the totals it states, to tell whether it carries just a part of them.
 */
#include "app/modules/home/widgets/marketplace/market_backtest_rows.h"

#include "app/quant/ziv/result_projection.h"
#include "app/utils/format/decimal_text.h"

#include <cmath>

namespace tavrin {

namespace {

const QString dot = QStringLiteral(" · ");

// A null becomes a dash, so its row or its place in a joined text stays visible.
QString plain(const JsonValue &value)
{
    return value.isNull() ? QStringLiteral("—") : resultText(value);
}

// A missing key and a key with a null value both count as absent.
bool present(const JsonObject &map, QStringView key)
{
    const JsonValue *value = map.find(key);
    return value && !value->isNull();
}

// Whatever is not an integer within 64 bits counts as 0. No array is shorter than that, so sampled
// and fillsCut answer false when the total is unknown.
qint64 countOf(const JsonValue &value)
{
    return value.isInteger() ? value.asNumber().toInt64().value_or(0) : 0;
}

} // namespace

QString MarketBacktestRows::rate(const JsonValue &value)
{
    const std::optional<double> number = resultNumber(value);
    if (!number || !std::isfinite(*number))
        return QStringLiteral("—");
    // The input is in basis points, hundredths of a percent: 5 becomes 0.05, written with 4
    // decimals.
    return doubleFixedText(*number / 100, 4) + QStringLiteral("%");
}

QList<MarketBacktestRows::Row> MarketBacktestRows::rows(const JsonObject &record)
{
    const JsonArray datasets = resultRows(record.value(u"datasets"));
    const JsonObject metrics = resultMap(record.value(u"metrics"));
    const JsonObject configuration = resultMap(record.value(u"configuration"));
    // The rows appear in the order they are added: the record time, six for each dataset, nine for
    // results and costs, then the settings and the parameters. Two datasets give 1 + 12 + 9 + 1 =
    // 23 rows before the optional settings and the parameters.
    QList<Row> shown{{QStringLiteral("回测记录时间"), plain(record.value(u"createdAt"))}};
    for (const JsonValue &entry : datasets) {
        const JsonObject dataset = entry.asObject();
        shown << Row{QStringLiteral("回测数据"), plain(dataset.value(u"symbol")) + dot + plain(dataset.value(u"timeframe")) + dot
                                                      + plain(dataset.value(u"currency"))}
              << Row{QStringLiteral("数据来源"), plain(dataset.value(u"source")) + dot + plain(dataset.value(u"revision"))}
              << Row{QStringLiteral("回测区间"), resultTime(dataset.value(u"startNs")) + QStringLiteral(" → ") + resultTime(dataset.value(u"endNs"))}
              << Row{QStringLiteral("预热根数"), plain(dataset.value(u"warmupBars"))}
              << Row{QStringLiteral("成交量口径"), plain(dataset.value(u"volumeUnit"))}
              << Row{QStringLiteral("交易日历与复权"), plain(dataset.value(u"calendar")) + dot + plain(dataset.value(u"adjustment"))};
    }
    // The first dataset's currency after the initial equity; nothing without one.
    const JsonObject first = datasets.isEmpty() ? JsonObject() : datasets.at(0).asObject();
    // Asked through present instead of plain, which would put a dash behind the amount when the
    // currency is absent.
    const QString currency = present(first, u"currency") ? resultText(first.value(u"currency")) : QString();
    shown << Row{QStringLiteral("处理根数"), plain(record.value(u"processedBars"))}
          << Row{QStringLiteral("初始权益"), resultMoneyText(metrics.value(u"initial_equity")) + QLatin1Char(' ') + currency}
          << Row{QStringLiteral("最终权益"), resultMoneyText(metrics.value(u"final_equity"))}
          << Row{QStringLiteral("净盈亏"), resultMoneyText(metrics.value(u"net_profit"))}
          << Row{QStringLiteral("回测收益"), resultPercent(metrics.value(u"total_return"))}
          << Row{QStringLiteral("最大回撤"), resultPercent(metrics.value(u"max_drawdown_ratio"))}
          << Row{QStringLiteral("累计手续费"), resultMoneyText(metrics.value(u"fees"))}
          << Row{QStringLiteral("手续费比例"), rate(configuration.value(u"feeBps"))}
          << Row{QStringLiteral("滑点比例"), rate(configuration.value(u"slippageBps"))};
    // The minimum fee, the leverage and the entry percentage get a row only when present, unlike
    // the capital model, whose row stays and shows a dash.
    if (present(configuration, u"minimumFee"))
        shown << Row{QStringLiteral("最低手续费"), plain(configuration.value(u"minimumFee"))};
    shown << Row{QStringLiteral("资金模式"), present(configuration, u"capitalModel") ? plain(configuration.value(u"capitalModel")) : QStringLiteral("—")};
    if (present(configuration, u"leverage"))
        shown << Row{QStringLiteral("杠杆倍数"), plain(configuration.value(u"leverage"))};
    // The stored number is already a percentage: 25 shows as 25%, with no factor applied.
    if (present(configuration, u"entryPercent"))
        shown << Row{QStringLiteral("单次权益比例"), plain(configuration.value(u"entryPercent")) + QStringLiteral("%")};
    // A parameter's own key serves as its label, so new parameters appear without a change here.
    for (const JsonMember &parameter : resultMap(record.value(u"parameters")))
        shown << Row{parameter.key, plain(parameter.value)};
    return shown;
}

QList<MarketBacktestRows::Row> MarketBacktestRows::identifiers(const JsonObject &record)
{
    QList<Row> shown;
    // The key is both the lookup name and the label. A null identifier still gets its row, so a
    // record with two datasets gives 5 + 2 = 7 rows.
    for (const char16_t *key : {u"runId", u"resultId", u"inputId", u"engineId", u"modelSha256"})
        shown << Row{QString::fromUtf16(key), plain(record.value(key))};
    for (const JsonValue &dataset : resultRows(record.value(u"datasets")))
        shown << Row{QStringLiteral("dataSha256"), plain(dataset.asObject().value(u"dataSha256"))};
    return shown;
}

JsonArray MarketBacktestRows::equity(const JsonObject &record)
{
    return resultRows(record.value(u"equity"));
}

bool MarketBacktestRows::sampled(const JsonObject &record)
{
    // With 500 equity rows and a stated total of 2000 this is true; with equal numbers it is
    // false.
    return equity(record).size() < countOf(record.value(u"equityTotal"));
}

QStringList MarketBacktestRows::fillLines(const JsonObject &record)
{
    QStringList lines;
    for (const JsonValue &entry : resultRows(record.value(u"fills"))) {
        const JsonObject fill = entry.asObject();
        // A line reads time, side, quantity @ price, fee, such as "… · buy · 2 @ 101.5 · 0.3"; a
        // null part other than the time shows as a dash.
        lines << resultTime(fill.value(u"timestampNs")) + dot + plain(fill.value(u"side")) + dot + plain(fill.value(u"quantity"))
                     + QStringLiteral(" @ ") + plain(fill.value(u"price")) + dot + plain(fill.value(u"fee"));
    }
    return lines;
}

bool MarketBacktestRows::fillsCut(const JsonObject &record)
{
    // The left side is also the number of lines that fillLines gives, as it makes one for each
    // entry.
    return resultRows(record.value(u"fills")).size() < countOf(record.value(u"fillTotal"));
}

QString MarketBacktestRows::fillTotal(const JsonObject &record)
{
    // Goes through plain and not countOf, so that an unknown total reads as a dash and not as 0.
    return plain(record.value(u"fillTotal"));
}

} // namespace tavrin
