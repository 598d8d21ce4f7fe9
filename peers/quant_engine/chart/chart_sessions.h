#pragma once

#include "quant_engine/chart/chart_session.h"

#include "app/utils/json/json_value.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

namespace tavrin {

// The chart sessions of the process and their methods:
// - "chart.session.open" {"profile" (optional), "studies", "bars": columns}
//   -> {"session": "chart.N", "columns", "from": 0, "times", "values"};
// - "chart.session.tick" {"session", "from", "bars": columns from that bar,
//   "since" (optional, at most from)} -> {"session", "from": since, "times",
//   "values"}: the rows from since on;
// - "chart.session.close" {"session"} -> {"session"}.
// At most maxSessions live at once: opening one more forgets the one used
// least recently, whose next tick is refused with "unknown_session".
class ChartSessions {
public:
    static constexpr int maxSessions = 16;

    static ChartSessions &instance();

    // The compact JSON text of the answers; throw EngineFailure.
    QByteArray open(const JsonObject &params);
    QByteArray tick(const JsonObject &params);
    QByteArray close(const JsonObject &params);

private:
    struct Entry {
        QString handle;
        std::unique_ptr<ChartSession> session;
        quint64 used = 0;
    };
    Entry &find(const JsonObject &params);
    static QByteArray rows(const Entry &entry, qsizetype since, const JsonArray *columns);

    std::vector<Entry> sessions_;
    quint64 opened_ = 0;
    quint64 clock_ = 0;
};

} // namespace tavrin
