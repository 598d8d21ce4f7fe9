/*
 * Keeps the open chart sessions in one process-wide list and answers the calls that open, advance
 * and drop them. Opening returns a handle, and later calls look the session up by it. Open and
 * tick stamp the session from a shared counter, and the lowest stamp decides which one goes when
 * the list is full. Both end in rows, which writes the JSON text straight to bytes.
 */
#include "quant_engine/chart/chart_sessions.h"

#include "quant_engine/engine_failure.h"
#include "quant_engine/protocol/calculate_method.h"
#include "quant_engine/protocol/parameter_reader.h"

#include <algorithm>

namespace tavrin {

namespace {

// Two refusals: a value that is not an integer is "invalid_type", while an integer that is
// negative or that toInt64 cannot deliver is "invalid_value".
qsizetype index(const JsonObject &params, const QString &key)
{
    const JsonValue &value = ParameterReader::required(params, key, {});
    if (!value.isInteger())
        throw EngineFailure(QStringLiteral("invalid_type"), key);
    const std::optional<qint64> number = value.asNumber().toInt64();
    if (!number || *number < 0)
        throw EngineFailure(QStringLiteral("invalid_value"), key);
    return qsizetype(*number);
}

} // namespace

ChartSessions &ChartSessions::instance()
{
    static ChartSessions sessions;
    return sessions;
}

QByteArray ChartSessions::open(const JsonObject &params)
{
    ParameterReader::onlyKeys(params, {QStringLiteral("profile"), QStringLiteral("studies"), QStringLiteral("bars")},
                              {});
    CalculateMethod::checkProfile(params);
    const JsonArray &studies = ParameterReader::array(
        ParameterReader::required(params, QStringLiteral("studies"), {}), QStringLiteral("studies"));
    const JsonObject &bars = ParameterReader::object(ParameterReader::required(params, QStringLiteral("bars"), {}),
                                                     QStringLiteral("bars"));
    // Built before any eviction, so studies or bars that make the constructor throw cost no
    // existing session its place.
    auto session = std::make_unique<ChartSession>(studies, bars);
    if (qsizetype(sessions_.size()) >= maxSessions) {
        const auto oldest = std::min_element(sessions_.begin(), sessions_.end(),
                                             [](const Entry &a, const Entry &b) { return a.used < b.used; });
        sessions_.erase(oldest);
    }
    // The handle number only counts up and is not taken back on close or eviction, so a stale
    // handle such as "chart.1" cannot reach a newer session.
    sessions_.push_back(Entry{QStringLiteral("chart.") + QString::number(++opened_), std::move(session), ++clock_});
    const Entry &entry = sessions_.back();
    return rows(entry, 0, &entry.session->columns());
}

QByteArray ChartSessions::tick(const JsonObject &params)
{
    ParameterReader::onlyKeys(params, {QStringLiteral("session"), QStringLiteral("from"), QStringLiteral("bars"),
                                       QStringLiteral("since")},
                              {});
    Entry &entry = find(params);
    const qsizetype from = index(params, QStringLiteral("from"));
    const JsonObject &bars = ParameterReader::object(ParameterReader::required(params, QStringLiteral("bars"), {}),
                                                     QStringLiteral("bars"));
    const qsizetype since = params.contains(u"since") ? index(params, QStringLiteral("since")) : from;
    // Rows from `from` on are the ones this tick recomputes. With from 10, since 8 also repeats
    // rows 8 and 9, but since 12 would leave out the changed rows 10 and 11.
    if (since > from)
        throw EngineFailure(QStringLiteral("invalid_value"), QStringLiteral("since"));
    entry.session->update(from, bars);
    // Stamped after the update, so a tick that throws does not make the session look recently
    // used.
    entry.used = ++clock_;
    return rows(entry, since, nullptr);
}

QByteArray ChartSessions::close(const JsonObject &params)
{
    ParameterReader::onlyKeys(params, {QStringLiteral("session")}, {});
    Entry &entry = find(params);
    // Copied because the erase below destroys the entry that the reference points to.
    const QString handle = entry.handle;
    // The vector is contiguous, so the entry's address minus the start gives its position.
    sessions_.erase(sessions_.begin() + (&entry - sessions_.data()));
    return Json::compact(JsonObject{{QStringLiteral("session"), handle}});
}

ChartSessions::Entry &ChartSessions::find(const JsonObject &params)
{
    const QString &handle = ParameterReader::text(ParameterReader::required(params, QStringLiteral("session"), {}),
                                                  QStringLiteral("session"));
    for (Entry &entry : sessions_) {
        if (entry.handle == handle)
            return entry;
    }
    throw EngineFailure(QStringLiteral("unknown_session"), QStringLiteral("session"));
}

QByteArray ChartSessions::rows(const Entry &entry, qsizetype since, const JsonArray *columns)
{
    QByteArray out("{\"session\":");
    Json::appendCompact(out, JsonValue(entry.handle));
    if (columns) {
        out.append(",\"columns\":");
        Json::appendCompact(out, JsonValue(*columns));
    }
    // writeRows continues the object opened above, so the separating comma has to be in place
    // first.
    out.append(',');
    entry.session->writeRows(out, since);
    out.append('}');
    return out;
}

} // namespace tavrin
