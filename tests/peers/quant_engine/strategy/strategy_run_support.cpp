/*
 * Builds strategy run requests and bar CSVs for tests, drives a backtest through an in-process
 * engine server, and unpacks the compact tables of its report into values a test can compare. A
 * run goes through open, append, start, poll, page and close in that order, and the id given by
 * open ties the calls together. Each call goes to a new server object, so a run has to live on
 * outside the server that opened it. Refusals and broken report shapes are recorded as test
 * failures here, while a run that ends as failed is handed back for the test to judge.
 */
#include "peers/quant_engine/strategy/strategy_run_support.h"

#include "quant_engine/protocol/quant_engine_server.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>

#include <thread>

namespace tavrin::test {

namespace {

using namespace Qt::StringLiterals;

// Counts from 2024-01-01 00:00 UTC and carries into hours and days: 61 gives 2024-01-01T01:01:00Z
// and 1440 gives 2024-01-02T00:00:00Z. The minutes are widened to 64 bits before the
// multiplication, so a large offset doesn't overflow an int.
QString utc(int minute)
{
    const QDateTime time = QDateTime(QDate(2024, 1, 1), QTime(0, 0), QTimeZone::utc()).addSecs(qint64(minute) * 60);
    return time.date().toString(Qt::ISODate) + u'T' + time.time().toString(u"HH:mm:ss"_s) + u'Z';
}

} // namespace

QString frozenCsv(const std::vector<CsvBar> &bars, const QString &instrument, const QString &timeframe)
{
    // The order of these names has to match the order of the fields list in the loop.
    QString csv = u"\"instrument_id\",\"timeframe\",\"open_time\",\"close_time\",\"open\",\"high\",\"low\","
                  u"\"close\",\"volume\",\"is_closed\"\n"_s;
    for (const CsvBar &bar : bars) {
        // The close time is the open time plus the bar's length: minute 3 with 5 minutes runs from
        // 00:03:00 to 00:08:00, which is where an adjacent next bar opens. Volume 10 and the
        // closed flag are the same for each row.
        const QStringList fields = {instrument, timeframe, utc(bar.minute), utc(bar.minute + bar.minutes), bar.open, bar.high,
                                    bar.low, bar.close, u"10"_s, u"true"_s};
        QStringList quoted;
        // Quotes inside a field are not doubled, so the texts given must not contain one.
        for (const QString &field : fields)
            quoted.append(u'"' + field + u'"');
        csv += quoted.join(u',') + u'\n';
    }
    return csv;
}

JsonObject node(const QString &id, const QString &kind, const JsonObject &settings, const JsonObject &literals)
{
    return JsonObject{{u"id"_s, id}, {u"kind"_s, kind}, {u"label"_s, id}, {u"settings"_s, settings},
                      {u"literals"_s, literals}};
}

JsonObject wire(const QString &from, const QString &output, const QString &to, const QString &input)
{
    return JsonObject{{u"from"_s, from}, {u"output"_s, output}, {u"to"_s, to}, {u"input"_s, input}};
}

JsonArray emaCrossNodes(const QString &fast, const QString &slow)
{
    // emaCrossWires refers to these ids by name, so an id changed here has to change there too.
    return JsonArray{node(u"bars"_s, u"bars"_s), node(u"fast"_s, u"ema"_s, JsonObject{{u"period"_s, fast}}),
                     node(u"slow"_s, u"ema"_s, JsonObject{{u"period"_s, slow}}), node(u"up"_s, u"crossUp"_s),
                     node(u"down"_s, u"crossDown"_s)};
}

JsonArray emaCrossWires()
{
    // Each average feeds both crossings, the fast one on "a" and the slow one on "b" in both
    // cases, so "up" and "down" differ by their kind and not by their inputs.
    return JsonArray{wire(u"bars"_s, u"close"_s, u"fast"_s, u"price"_s), wire(u"bars"_s, u"close"_s, u"slow"_s, u"price"_s),
                     wire(u"fast"_s, u"value"_s, u"up"_s, u"a"_s),        wire(u"slow"_s, u"value"_s, u"up"_s, u"b"_s),
                     wire(u"fast"_s, u"value"_s, u"down"_s, u"a"_s),      wire(u"slow"_s, u"value"_s, u"down"_s, u"b"_s)};
}

JsonObject runRequest(const JsonArray &nodes, const JsonArray &wires, const JsonObject &context,
                      const QStringList &policies, const QStringList &capabilities, const JsonArray &parameters)
{
    JsonObject fullContext{{u"capitalModel"_s, u"cash"_s}, {u"leverage"_s, u"1"_s}, {u"entryPercent"_s, u"10"_s},
                           {u"positionMode"_s, u"net"_s},  {u"symbol"_s, u"BTCUSDT"_s}, {u"timeframe"_s, u"1m"_s},
                           {u"initialCash"_s, u"100000"_s}, {u"feeBps"_s, u"0"_s},    {u"slippageBps"_s, u"0"_s},
                           {u"warmupBars"_s, u"0"_s}};
    // Runs after the defaults are in place, so a member of the context replaces the default under
    // its key: {"feeBps": "5"} changes the fee and keeps the other nine.
    for (const JsonMember &member : context)
        fullContext.insert(member.key, member.value);
    JsonArray policyList;
    for (const QString &policy : policies)
        policyList.append(policy);
    JsonArray tokens;
    for (const QString &token : capabilities)
        tokens.append(token);
    const JsonObject strategy{{u"format"_s, u"desk.strategy-composition"_s}, {u"version"_s, 3},
                              {u"projectId"_s, u"project_1_1"_s},          {u"context"_s, fullContext},
                              {u"parameters"_s, parameters},                {u"functions"_s, JsonArray()},
                              {u"nodes"_s, nodes},                          {u"wires"_s, wires}};
    // The decision clock stays on BTCUSDT and 1m whatever the context says; a context with another
    // symbol or timeframe changes the strategy's part alone. The project id here repeats the one
    // inside the strategy.
    return JsonObject{{u"format"_s, u"desk.strategy-run-request"_s},
                      {u"version"_s, 2},
                      {u"projectId"_s, u"project_1_1"_s},
                      {u"revision"_s, 1},
                      {u"strategy"_s, strategy},
                      {u"decisionClock"_s, JsonObject{{u"symbol"_s, u"BTCUSDT"_s}, {u"timeframe"_s, u"1m"_s},
                                                      {u"dataset"_s, u""_s}, {u"trigger"_s, u"bar_close"_s}}},
                      {u"dataBindings"_s, JsonArray()},
                      {u"compiledFunctions"_s, JsonObject()},
                      {u"policies"_s, policyList},
                      {u"backendStatus"_s, u"awaiting_adapter"_s},
                      {u"requiredCapabilities"_s, tokens}};
}

QStringList decidedActions(const JsonObject &report, qint64 after)
{
    QStringList decided;
    for (const JsonValue &row : report.value(u"decisions").toArray()) {
        const JsonObject decision = row.asObject();
        // The comparison is strict: with after at 5, bar 5 is left out and bar 6 on node "up"
        // gives "6 up". A bar index that can't be read as an integer counts as 0, so the default
        // of 0 drops it along with the decisions of bar 0.
        if (!decision.value(u"node").toString().startsWith(u"protect.")
            && decision.value(u"bar_index").asNumber().toInt64().value_or(0) > after)
            decided.append(decision.value(u"bar_index").asNumber().text() + u' ' + decision.value(u"node").toString());
    }
    return decided;
}

QStringList EngineAnswer::refusal() const
{
    return {body.value(u"code").toString(), body.value(u"path").toString()};
}

EngineAnswer engineCall(const QString &method, const JsonObject &params)
{
    // Gives each request of the process its own id, "test.1", "test.2" and so on. The counter has
    // no lock, so calls belong on one thread.
    static int counter = 0;
    const JsonObject request{{u"format"_s, u"ziv.desktop-request"_s}, {u"schema_version"_s, 1},
                             {u"id"_s, u"test."_s + QString::number(++counter)}, {u"method"_s, method},
                             {u"params"_s, params}};
    const QuantEngineServer server;
    // The request is turned into bytes and the response parsed back, so a test passes through the
    // same envelope as a client and not through the engine's inner types.
    const QByteArray response = server.respond(Json::compact(request));
    // The bound is 4 MiB. Passing it marks the test as failed, but the answer is still parsed and
    // returned.
    EXPECT_LE(response.size(), 4194304) << "no answer passes the request bound";
    const JsonObject envelope = Json::parse(response).asObject();
    return {envelope.value(u"ok").toBool(), envelope.value(u"body").toObject()};
}

JsonValue openAndFeed(const JsonObject &request, const QString &csv, const SideStreams &streams)
{
    const EngineAnswer opened = engineCall(u"backtest.open"_s, JsonObject{{u"request"_s, request}});
    if (!opened.ok) {
        ADD_FAILURE() << "open refused: " << opened.refusal().join(u' ').toStdString();
        // The null value is the sign of a refusal that runToEnd checks before it goes on.
        return {};
    }
    const JsonValue run = opened.body.value(u"run");
    // The pieces are cut by length and not at line ends, so a row may be split between two calls
    // and the order of the calls matters. A text of 2500000 characters goes out as 1048576,
    // 1048576 and 402848. An empty text makes no append call.
    for (qsizetype offset = 0; offset < csv.size(); offset += 1048576) {
        const EngineAnswer appended = engineCall(u"backtest.append"_s,
                                                 JsonObject{{u"run"_s, run}, {u"csv"_s, csv.mid(offset, 1048576)}});
        EXPECT_TRUE(appended.ok);
    }
    for (const auto &[id, text] : streams) {
        // The "stream" member is what tells a side stream from the main one, whose calls leave it
        // out.
        const EngineAnswer appended =
            engineCall(u"backtest.append"_s, JsonObject{{u"run"_s, run}, {u"stream"_s, id}, {u"csv"_s, text}});
        EXPECT_TRUE(appended.ok) << appended.refusal().join(u' ').toStdString();
    }
    return run;
}

JsonObject runToEnd(const JsonObject &request, const QString &csv, JsonObject startParams, const SideStreams &streams)
{
    const JsonValue run = openAndFeed(request, csv, streams);
    if (run.isNull())
        return {};
    // The id is known only after the open, and it replaces any "run" the caller put in.
    // startParams is a copy, so the caller's object stays as it was.
    startParams.insert(u"run"_s, run);
    const EngineAnswer started = engineCall(u"backtest.start"_s, startParams);
    if (!started.ok) {
        ADD_FAILURE() << "start refused: " << started.refusal().join(u' ').toStdString();
        return {};
    }
    EngineAnswer polled;
    // Keeps a run that never leaves "running" from hanging the test. The loop polls at least once,
    // so the state read below comes from a real answer.
    const QDateTime deadline = QDateTime::currentDateTimeUtc().addSecs(60);
    do {
        std::this_thread::yield();
        polled = engineCall(u"backtest.poll"_s, JsonObject{{u"run"_s, run}});
    } while (polled.body.value(u"state") == JsonValue(u"running"_s) && QDateTime::currentDateTimeUtc() < deadline);
    // There is no report to read from a failed run. It isn't counted as a test failure here, so a
    // test can expect a certain code.
    if (polled.body.value(u"state") == JsonValue(u"failed"_s)) {
        engineCall(u"backtest.close"_s, JsonObject{{u"run"_s, run}});
        return JsonObject{{u"failed"_s, polled.body.value(u"code")}};
    }
    QByteArray text;
    JsonValue offset(u"0"_s);
    // The offset is passed back just as the engine gave it, and a null one marks the last page. A
    // refused page breaks out, since its body has no offset to go on with.
    while (!offset.isNull()) {
        const EngineAnswer page = engineCall(u"backtest.page"_s, JsonObject{{u"run"_s, run}, {u"offset"_s, offset}});
        EXPECT_TRUE(page.ok);
        if (!page.ok)
            break;
        text += page.body.value(u"text").toString().toUtf8();
        offset = page.body.value(u"next_offset");
    }
    // The run is closed after the last page because the pages are read from it by id.
    engineCall(u"backtest.close"_s, JsonObject{{u"run"_s, run}});
    // Compares the joined UTF-8 size with the size told by the last poll, which shows up a lost or
    // repeated page before the text is parsed.
    EXPECT_EQ(QString::number(text.size()), polled.body.value(u"report_bytes").toString());
    return Json::parse(text).asObject();
}

namespace {

// A table of a report in its column form, one column expanded: a list as
// it is, {"from": K} counting up, {"changes": [[row, value], ...]}.
JsonArray expandedReportColumn(const JsonValue &column, qint64 rows)
{
    if (column.isArray())
        return column.toArray();
    const JsonObject form = column.toObject();
    JsonArray values;
    // {"from": "5"} over three rows gives the texts "5", "6" and "7", not numbers.
    if (form.contains(u"from")) {
        for (qint64 row = 0; row < rows; ++row)
            values.append(QString::number(form.value(u"from").toString().toLongLong() + row));
        return values;
    }
    JsonValue current;
    const JsonArray changes = form.value(u"changes").toArray();
    qsizetype next = 0;
    for (qint64 row = 0; row < rows; ++row) {
        // The changes have to be in row order, since next moves forward only. With [[0, x], [3,
        // y]] over five rows the result is x x x y y. Rows before the first change stay null, and
        // of two changes on one row the later wins.
        while (next < changes.size() && changes.at(next).toArray().at(0).asNumber().toInt64() == row)
            current = changes.at(next++).toArray().at(1);
        values.append(current);
    }
    return values;
}

} // namespace

std::map<QString, JsonValue> tracedValues(const JsonObject &report)
{
    const JsonObject trace = report.value(u"chart_trace").toObject();
    const JsonArray columns = trace.value(u"columns").toArray();
    const JsonObject table = trace.value(u"rows").toObject();
    const qint64 rows = table.value(u"rows").asNumber().toInt64().value_or(0);
    const JsonObject tableColumns = table.value(u"columns").toObject();
    const JsonArray times = expandedReportColumn(tableColumns.value(u"timestamp_ns"), rows);
    // The lists have no names of their own: the list at position c belongs to the trace column at
    // position c.
    const JsonArray lists = tableColumns.value(u"values").toObject().value(u"lists").toArray();
    std::map<QString, JsonValue> values;
    for (qsizetype c = 0; c < columns.size(); ++c) {
        const JsonObject column = columns.at(c).toObject();
        const JsonArray cells = expandedReportColumn(lists.at(c), rows);
        // Null cells get an entry too, so a test can tell a port without a value from one that was
        // not traced.
        for (qint64 row = 0; row < rows; ++row)
            values[times.at(row).toString() + u' ' + column.value(u"node").toString() + u'.'
                   + column.value(u"port").toString()] = cells.at(row);
    }
    return values;
}

JsonArray perBar(const JsonObject &report)
{
    const JsonObject curve = report.value(u"equity_curve").toObject();
    EXPECT_EQ(curve.value(u"form"), JsonValue(QStringLiteral("columns")));
    // A missing count becomes -1, which no list size equals, so the size checks below fail instead
    // of passing on an empty table.
    const qint64 rows = curve.value(u"rows").asNumber().toInt64().value_or(-1);
    const JsonObject columns = curve.value(u"columns").toObject();
    const qint64 first = columns.value(u"bar_index").toObject().value(u"from").asNumber().toInt64().value_or(-1);
    EXPECT_EQ(columns.value(u"source_sequence"), columns.value(u"bar_index"));
    const JsonArray times = columns.value(u"timestamp_ns").toArray();
    const JsonArray equity = columns.value(u"equity").toArray();
    const JsonArray feeChanges = columns.value(u"fees").toObject().value(u"changes").toArray();
    EXPECT_EQ(times.size(), rows);
    EXPECT_EQ(equity.size(), rows);
    const JsonArray frames = report.value(u"frames").toArray();
    JsonArray out;
    qsizetype frame = 0;
    qsizetype change = 0;
    JsonValue cash;
    JsonValue fees;
    // The size checks above don't stop the test, so the loop keeps within both lists by itself.
    for (qint64 row = 0; row < rows && row < times.size() && row < equity.size(); ++row) {
        const qint64 bar = first + row;
        // Frames are matched by bar index, but fee changes by row within the table. With a first
        // bar of 10, row 2 is bar 12: it takes the frame of bar 12 and the change listed under 2.
        // Cash and fees are null until their first entry, and the last frame of a bar wins.
        while (frame < frames.size()
               && frames.at(frame).toObject().value(u"bar_index").asNumber().toInt64().value_or(-1) <= bar) {
            cash = frames.at(frame).toObject().value(u"account").toObject().value(u"cash");
            ++frame;
        }
        while (change < feeChanges.size() && feeChanges.at(change).toArray().at(0).asNumber().toInt64() <= row)
            fees = feeChanges.at(change++).toArray().at(1);
        out.append(JsonObject{{QStringLiteral("bar_index"), bar},
                              {QStringLiteral("timestamp_ns"), times.at(row)},
                              {QStringLiteral("cash"), cash},
                              {QStringLiteral("fees"), fees},
                              {QStringLiteral("equity"), equity.at(row)}});
    }
    return out;
}

} // namespace tavrin::test
