#pragma once

#include "app/utils/json/json_value.h"

#include <QString>
#include <QStringList>

#include <map>
#include <utility>
#include <vector>

namespace tavrin::test {

// A bar of the frozen CSV: open time in minutes after 2024-01-01 00:00 UTC,
// prices as texts, its length in minutes (one-minute bars unless given).
struct CsvBar {
    int minute;
    QString open, high, low, close;
    int minutes = 1;
};
QString frozenCsv(const std::vector<CsvBar> &bars, const QString &instrument = QStringLiteral("BTCUSDT"),
                  const QString &timeframe = QStringLiteral("1m"));

// A node and a wire of a strategy in the portable form.
JsonObject node(const QString &id, const QString &kind, const JsonObject &settings = {},
                const JsonObject &literals = {});
JsonObject wire(const QString &from, const QString &output, const QString &to, const QString &input);
// The example's signal part: "bars", EMAs "fast" and "slow" of the close
// (periods as texts, "$id" references allowed) and their crossings "up"
// and "down", with the wires between them.
JsonArray emaCrossNodes(const QString &fast, const QString &slow);
JsonArray emaCrossWires();

// A run request over the nodes and wires, with the context on top of an
// account of 100000 without fees.
JsonObject runRequest(const JsonArray &nodes, const JsonArray &wires, const JsonObject &context,
                      const QStringList &policies, const QStringList &capabilities = {},
                      const JsonArray &parameters = {});

// One call through the engine's envelope: the body, and whether it was ok.
struct EngineAnswer {
    bool ok = false;
    JsonObject body;
    QStringList refusal() const; // {code, path}
};
EngineAnswer engineCall(const QString &method, const JsonObject &params);

// Streams sent beside the main one: each id with its CSV.
using SideStreams = std::vector<std::pair<QString, QString>>;

// Opens a run and sends its bars in pieces of 1 MiB, as a client keeps
// each call under the request bound, then each side stream whole; the
// run's id, or null when refused.
JsonValue openAndFeed(const JsonObject &request, const QString &csv, const SideStreams &streams = {});

// Opens, feeds, starts and polls a run to its end, then reads its report
// page by page. Fails the test on a refusal; a failed run gives
// {"failed": code}. startParams are added to "backtest.start"'s.
JsonObject runToEnd(const JsonObject &request, const QString &csv, JsonObject startParams = {},
                    const SideStreams &streams = {});

// The report's decisions of the strategy's own actions (not its
// protections) after bar `after`, each "<bar index> <node>".
QStringList decidedActions(const JsonObject &report, qint64 after = 0);

// The account per bar from a report's equity curve (its column form) and
// its frames (each holding until the next): {"bar_index", "timestamp_ns",
// "cash", "fees", "equity"} for every bar run. Fails the test on a table
// that is not in the engine's form.
JsonArray perBar(const JsonObject &report);

// Every value of a report's trace, keyed "<close ns> <node>.<port>".
std::map<QString, JsonValue> tracedValues(const JsonObject &report);

} // namespace tavrin::test
