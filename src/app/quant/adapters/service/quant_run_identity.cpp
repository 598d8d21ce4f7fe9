/*
 * Recovers a run's pid from its event journal, but only when the journal proves to belong to that
 * run. The scan collects the two kinds of event that matter, identityOf compares them with the run
 * record and throws on any doubt, and the public function turns the exception into a
 * "recovery_failure" text.
 */
#include "app/quant/adapters/service/quant_run_identity.h"

#include "app/quant/adapters/quant_file_journal.h"
#include "app/quant/adapters/service/quant_run_folder.h"
#include "app/quant/persistence/quant_encoding.h"
#include "app/utils/errors/exceptions.h"

#include <QFileInfo>

namespace tavrin {

namespace {

QuantJournalScanOptions withoutExpansion()
{
    QuantJournalScanOptions options;
    options.expandCash = false;
    return options;
}

JsonObject identityOf(const QString &hostDirectory, const JsonObject &run)
{
    const QString runId = run.value(u"run_id").toString();
    const QString path = quantRunDirectory(hostDirectory, runId) + QStringLiteral("/events.jsonl");
    if (!QFileInfo(path).isFile())
        throw StateError(QStringLiteral("运行日志不存在"));
    QList<JsonObject> prepared;
    QList<JsonObject> spawned;
    QuantFileJournal::scanFile(
        path,
        [&](const JsonObject &payload, const QString &) {
            for (const JsonValue &event : payload.value(u"events").toArray()) {
                const QString kind = event.toObject().value(u"kind").toString();
                if (kind == u"run.prepared")
                    prepared.append(event.toObject());
                else if (kind == u"runtime.spawned")
                    spawned.append(event.toObject());
            }
        },
        withoutExpansion());
    // With no or several "run.prepared" events the record stays empty, and the first pass of the
    // loop below throws.
    const JsonObject record = prepared.size() == 1 ? prepared.front().value(u"record").toObject() : JsonObject();
    // A key missing from the journal's record is refused even if the run lacks it too, so two
    // absent values never count as a match.
    for (const QStringView key : {u"run_id", u"strategy_id", u"source_sha256", u"parameters_sha256", u"binding_id"}) {
        if (prepared.size() != 1 || !record.contains(key) || quantCanonical(record.value(key)) !=
                                                                  quantCanonical(run.value(key)))
            throw FormatException(QStringLiteral("运行日志与索引身份不符"));
    }
    // Two "runtime.spawned" events leave the pid null, which becomes 0 below and is refused, so no
    // choice is made between them. An integer too large for 64 bits ends the same way.
    const JsonValue pid = spawned.size() == 1 ? spawned.front().value(u"pid") : JsonValue();
    const qint64 number = pid.isInteger() ? pid.asNumber().toInt64().value_or(0) : 0;
    // A run record without a "pid" accepts the journal's; one with 4100 refuses a journal that
    // says 4200.
    if (number <= 1 || (run.contains(u"pid") && run.value(u"pid") != pid))
        throw FormatException(QStringLiteral("进程身份无效或与索引冲突"));
    return JsonObject{{QStringLiteral("pid"), number}, {QStringLiteral("recovery_failure"), nullptr}};
}

} // namespace

JsonObject quantRecoverRunIdentity(const QString &hostDirectory, const JsonObject &run)
{
    try {
        return identityOf(hostDirectory, run);
    } catch (const TavrinException &error) {
        // A failure carries no "pid" member, so callers cannot take an unproven number for a
        // verified one.
        return JsonObject{{QStringLiteral("recovery_failure"),
                           QStringLiteral("无法核实已提交的进程身份；需人工核对：") + error.toString()}};
    } catch (const std::exception &error) {
        return JsonObject{{QStringLiteral("recovery_failure"),
                           QStringLiteral("无法核实已提交的进程身份；需人工核对：") + QString::fromUtf8(error.what())}};
    }
}

} // namespace tavrin
