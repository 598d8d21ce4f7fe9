#pragma once

#include "app/utils/json/json_value.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tavrin {

// What the backtest view of a release shows of its record, read
// defensively: parts of the wrong kind read as empty, unreadable money,
// percentages, rates and times as "—".
class MarketBacktestRows {
public:
    struct Row {
        QString label;
        QString value;
        bool operator==(const Row &) const = default;
    };

    // The rows from "回测记录时间" to the parameters, in order.
    static QList<Row> rows(const JsonObject &record);
    // The identifier rows: the five ids, then one "dataSha256" per dataset.
    static QList<Row> identifiers(const JsonObject &record);
    // The equity rows the curve draws.
    static JsonArray equity(const JsonObject &record);
    // The sampling note is due: fewer equity rows than "equityTotal".
    static bool sampled(const JsonObject &record);
    // The fills dialog's lines and whether its truncation note is due.
    static QStringList fillLines(const JsonObject &record);
    static bool fillsCut(const JsonObject &record);
    static QString fillTotal(const JsonObject &record);

    // Basis points as a percentage with four decimals (5 -> "0.0500%").
    static QString rate(const JsonValue &value);
    // clamp(H − 220, 100, 620): the dialog body's largest height.
    static int dialogBodyHeight(int windowHeight) { return std::clamp(windowHeight - 220, 100, 620); }

    MarketBacktestRows() = delete;
};

} // namespace tavrin
