/*
 * Turns the loosely typed JSON of a run's report, request and summaries into the rows and
 * label-value pairs of the result sections. Small lookup helpers treat a null member like an
 * absent one and supply fallbacks, so incomplete records still produce a full row of cells. Fills,
 * orders, log events and funding read the raw maps directly, while the validation and history
 * tables share one function for their metric cells. Where a translate function is passed in, it is
 * applied to phase and kind words, not to headings or data.
 */
#include "app/quant/ziv/results/controllers/result_section_rows.h"

#include "app/quant/ziv/result_projection.h"
#include "app/quant/ziv/ziv_json.h"
#include "app/quant/ziv/ziv_result_report.h"
#include "app/quant/ziv/ziv_run_summary.h"

#include <QDateTime>
#include <QTimeZone>

namespace tavrin {

namespace {

using namespace Qt::StringLiterals;

const QString kDash = u"—"_s;

QString textOf(const JsonObject &map, QStringView key)
{
    // A missing key reads as the text "null" here, whereas firstOf gives the dash.
    return resultText(map.value(key));
}

// The first present field's text, else the dash.
QString firstOf(const JsonObject &map, std::initializer_list<QStringView> keys)
{
    // The order of the keys is their priority. With "kind" null and "type" "limit" the result is
    // "limit".
    for (QStringView key : keys) {
        if (const JsonValue *value = resultField(map, key))
            return resultText(*value);
    }
    return kDash;
}

JsonObject strategyContext(const JsonObject &request)
{
    // A missing or non-object level becomes an empty object, so callers can look up keys without
    // checking each step.
    return resultMap(resultMap(request.value(u"desk_strategy")).value(u"context"));
}

} // namespace

QString resultPhaseLabel(const QString &phase)
{
    if (phase == u"completed")
        return u"已完成"_s;
    if (phase == u"cancelled")
        return u"已取消"_s;
    if (phase == u"stopped")
        return u"已停止"_s;
    // A phase not listed above is shown under its own name.
    return phase;
}

QString resultCreatedTime(const QString &text)
{
    QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!time.isValid())
        time = QDateTime::fromString(text, Qt::ISODate);
    // A text that is only a date is taken as local midnight; one that is not even a date is shown
    // as it came.
    if (!time.isValid()) {
        const QDate date = QDate::fromString(text, Qt::ISODate);
        if (!date.isValid())
            return text;
        time = QDateTime(date, QTime(0, 0));
    }
    // A text with "Z" or an offset carries its own time zone: 09:30 UTC shows as 17:30 on a
    // machine at UTC+8. A text without one is already local.
    if (time.timeSpec() != Qt::LocalTime)
        time = time.toLocalTime();
    return QString::number(time.date().year()) + time.toString(u"-MM-dd HH:mm:ss"_s);
}

ResultRunLabel resultRunLabel(const ZivRunSummary &run)
{
    return ResultRunLabel{run.optimized() ? u"优化"_s : u"回测"_s, run.revision(), resultPhaseLabel(run.phase()),
                          resultCreatedTime(run.created())};
}

const JsonValue *resultField(const JsonObject &map, QStringView key)
{
    // The result points at the map's own member, so the map must outlive it and stay unchanged;
    // callers keep computed maps in named locals for this reason.
    const JsonValue *value = map.find(key);
    return value && !value->isNull() ? value : nullptr;
}

ResultTableRows resultFillRows(const JsonObject &selected, const JsonObject &request)
{
    ResultTableRows table{{u"时间 UTC"_s, u"产品"_s, u"买卖 / 仓位"_s, u"价格"_s, u"数量"_s, u"手续费"_s, u"订单"_s}, {}, {}, {}};
    const JsonObject context = strategyContext(request);
    // resultRows makes each element an object, an odd one an empty object, so asObject fits each
    // item and a damaged fill still gets a row.
    for (const JsonValue &item : resultRows(selected.value(u"fills"))) {
        const JsonObject &fill = item.asObject();
        QString symbol = kDash;
        // The fill's own symbol goes before the one its strategy context gives for the whole run.
        if (const JsonValue *own = resultField(fill, u"symbol"))
            symbol = resultText(*own);
        else if (const JsonValue *shared = resultField(context, u"symbol"))
            symbol = resultText(*shared);
        // "trade_side" goes before "side", and a fill without a position side counts as long: a
        // plain side of "buy" shows as "buy / long".
        const JsonValue *trade = resultField(fill, u"trade_side");
        const QString side = resultText(trade ? *trade : fill.value(u"side"));
        const JsonValue *position = resultField(fill, u"position_side");
        table.rows.append({resultTime(fill.value(u"timestamp_ns")), symbol,
                           side + u" / "_s + (position ? resultText(*position) : u"long"_s), textOf(fill, u"price"),
                           resultDecimalText(textOf(fill, u"quantity")), textOf(fill, u"fee"), textOf(fill, u"order")});
        // Appended once per row, so the ids stay in step with the rows.
        table.rowIds.append(textOf(fill, u"number"));
    }
    return table;
}

ResultTableRows resultOrderRows(const JsonObject &selected)
{
    ResultTableRows table{{u"订单"_s, u"产品"_s, u"类型"_s, u"状态"_s, u"剩余数量"_s, u"标签"_s}, {}, {}, {}};
    for (const JsonValue &item : resultRows(selected.value(u"orders"))) {
        const JsonObject &order = item.asObject();
        const JsonValue *id = resultField(order, u"id");
        // A missing remaining quantity gives the dash, which resultDecimalText passes through
        // because it is no decimal text.
        table.rows.append({resultText(id ? *id : order.value(u"order")), firstOf(order, {u"symbol"}),
                           firstOf(order, {u"kind", u"type"}), firstOf(order, {u"status"}),
                           resultDecimalText(firstOf(order, {u"remaining"})), firstOf(order, {u"tag"})});
    }
    return table;
}

ResultTableRows resultLogRows(const JsonObject &selected)
{
    ResultTableRows table{{u"时间 UTC"_s, u"类型 / 命令"_s, u"订单 / 事件"_s, u"状态"_s}, {}, {}, {}};
    for (const JsonValue &item : resultRows(selected.value(u"execution_events"))) {
        const JsonObject &event = item.asObject();
        const JsonValue *kind = resultField(event, u"kind");
        // An event without a kind is named by its command, such as "command 12".
        const QString type = kind ? resultText(*kind) : u"command "_s + textOf(event, u"command_sequence");
        const JsonValue *order = event.find(u"order");
        QString subject = kDash;
        QString status;
        // The subject is taken from the first source that has one: an order object, the order
        // named by a fill, a plain order value, then the kinds of nested events. Only an order
        // object supplies its own status; the other cases use the event's.
        if (order && order->isObject()) {
            subject = textOf(order->asObject(), u"id");
            status = textOf(order->asObject(), u"status");
        } else {
            const JsonValue *fill = event.find(u"fill");
            // A fill that is an object but names no order must not end the search, so its order is
            // part of the condition.
            if (fill && fill->isObject() && resultField(fill->asObject(), u"order")) {
                subject = textOf(fill->asObject(), u"order");
            } else if (order && !order->isNull()) {
                subject = resultText(*order);
            } else if (const JsonValue *events = event.find(u"events"); events && events->isArray()) {
                QStringList kinds;
                for (const JsonValue &inner : resultRows(*events))
                    kinds.append(textOf(inner.asObject(), u"kind"));
                // An empty event list leaves the dash in place instead of a blank subject.
                if (!kinds.isEmpty())
                    subject = kinds.join(u" / "_s);
            }
            const JsonValue *own = resultField(event, u"status");
            status = own ? resultText(*own) : u"已记录"_s;
        }
        table.rows.append({resultTime(event.value(u"timestamp_ns")), type, subject, status});
    }
    return table;
}

ResultLabelledTexts resultFundingDetails(const JsonObject &request)
{
    const JsonObject context = strategyContext(request);
    const JsonValue *cash = resultField(context, u"initialCash");
    const JsonValue account = context.value(u"backtestAccount");
    // The account is stored as JSON text inside the context, so it needs a second decoding. A
    // value that is no string goes straight to the single allocation row.
    if (account.isString()) {
        std::optional<JsonObject> decoded;
        // zivJson throws on text it cannot read; caught here, that leaves `decoded` empty and
        // costs the run only its account rows.
        try {
            decoded = zivJson(account.asString());
        } catch (const std::exception &) {
            // A damaged account text is shown as the plain allocation below.
        }
        if (decoded) {
            return {{u"回测账户（模拟）"_s, textOf(*decoded, u"name") + u" · "_s + textOf(*decoded, u"currency")},
                    {u"账户可用资金快照"_s, textOf(*decoded, u"available_cash")},
                    {u"最大可用资金"_s, textOf(context, u"initialCash")}};
        }
    }
    return {{u"分配资金"_s, cash ? resultText(*cash) : kDash}};
}

ResultLabelledTexts resultSnapshotRows(const ZivResultReport &report, QString (*translate)(const QString &))
{
    const JsonObject &request = report.request();
    ResultLabelledTexts rows{{u"名称"_s, report.name()},
                             {u"创建时间"_s, resultCreatedTime(report.created())},
                             {u"项目"_s, textOf(request, u"project_id")},
                             {u"固定修订"_s, textOf(request, u"revision")},
                             {u"结束状态"_s, translate(resultPhaseLabel(report.replay().status()))}};
    // Yields one row or three, depending on whether an account text could be read, so later rows
    // have no fixed index.
    for (auto &row : resultFundingDetails(request))
        rows.push_back(std::move(row));
    // A run without a profile of its own (null or absent) shows its
    // account's, and the dash when neither has one.
    const JsonObject account = resultMap(resultMap(report.report().value(u"manifest")).value(u"account"));
    const auto given = [](const JsonValue *value) { return value && !value->isNull() ? value : nullptr; };
    const JsonValue *profile = given(resultField(report.report(), u"profile"));
    // The pointer may now refer into `account`, which is why that map is a local that lives until
    // the row is written.
    if (!profile)
        profile = given(resultField(account, u"profile"));
    rows.emplace_back(u"执行配置"_s, profile ? resultText(*profile) : kDash);
    rows.emplace_back(u"结果 ID"_s, report.replay().resultId());
    return rows;
}

QStringList resultComparison(const QString &label, const JsonObject &metrics)
{
    // The cell order must match the headings of both the validation and the history table. A
    // missing metric becomes a dash in its cell.
    return {label, resultPercent(metrics.value(u"total_return")), resultPercent(metrics.value(u"max_drawdown_ratio")),
            resultMoneyText(metrics.value(u"final_equity")), resultMoneyText(metrics.value(u"fees"))};
}

ResultTableRows resultValidationComparison(const ZivResultReport &report)
{
    ResultTableRows table{{u"数据阶段"_s, u"总收益率"_s, u"最大回撤"_s, u"期末权益"_s, u"费用"_s}, {}, {}, {}};
    const JsonObject validation = report.validation();
    // Without an optimization object or any validation data the table keeps its headings and has
    // no rows.
    if (!report.report().value(u"optimization").isObject() || validation.size() == 0)
        return table;
    // The report's top-level metrics are those of the training winner; the validation carries its
    // own set under the same key.
    table.rows.append(resultComparison(u"训练优胜"_s, resultMap(report.report().value(u"metrics"))));
    table.rows.append(resultComparison(u"独立验证"_s, resultMap(validation.value(u"metrics"))));
    return table;
}

ResultTableRows resultHistoryRows(const std::vector<ZivRunSummary> &runs, QString (*translate)(const QString &))
{
    ResultTableRows table{{u"修订 / 状态"_s, u"总收益率"_s, u"最大回撤"_s, u"期末权益"_s, u"费用"_s}, {}, {}, {}};
    for (const ZivRunSummary &run : runs) {
        // A plain backtest has one name in each phase, while an optimization is called a training
        // winner only once completed; cancelled or stopped, it counts as partial.
        const QString kind = !run.optimized()              ? u"回测"_s
                             : run.phase() == u"completed" ? u"优化训练优胜"_s
                                                           : u"优化部分结果"_s;
        // With texts left untranslated, a completed backtest of revision 7 reads "r7 · 回测 · 已完成".
        const QString first = u"r"_s + run.revision() + u" · "_s + translate(kind) + u" · "_s
                              + translate(resultPhaseLabel(run.phase()));
        table.rows.append(resultComparison(first, run.metrics()));
        // Ties the row at this index to its run, as the visible cells do not include the run's id.
        table.rowIds.append(run.id());
    }
    return table;
}

} // namespace tavrin
