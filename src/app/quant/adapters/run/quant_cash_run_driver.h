#pragma once

#include "app/quant/adapters/quant_file_journal.h"
#include "app/quant/adapters/run/quant_strategy_program.h"
#include "app/quant/backtest/cash/book/quant_cash_book.h"
#include "app/quant/backtest/cash/report/quant_cash_report.h"
#include "app/utils/json/json_value.h"

#include <QList>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>

namespace tavrin {

class QuantSchemaValidator;

// The one writer of a backtest's run folder: it owns the run's cash book
// (a run without cash configuration has none), writes "config.json"
// atomically once and appends "events.jsonl", and drives the strategy
// program callback by callback. Every callback is journalled as one group
// of batches in one write and one flush: "callback.begin" with the bar
// transaction, each broker request alone with its result and transaction,
// log, plot and marker requests beside them, "callback.committed" last.
// A request is staged only when its method is known, its capability
// granted, the callback a bar callback (for broker requests) and the book
// takes it; anything else gets an error result and changes nothing.
// assets/quant_host/README.md describes the journal it writes.
//
// Not thread-safe: the session calls it on the run's worker only.
class QuantCashRunDriver : private QuantStrategyContext {
public:
    struct Setup {
        QString runDirectory;
        // The run value as committed (its cash configuration and history
        // binding among its fields).
        JsonObject run;
        JsonObject instrument;
        QString timeframe;
        // "schema", "methods" and "policy".
        JsonObject assets;
        QSet<QString> capabilities;
        qint64 pid = 0;
        // A live run: no cash book; orders of a live bar are answered
        // "queued" and handed back with the step, those of a warm-up bar
        // refused.
        bool live = false;
    };

    // What one step committed, with the execution snapshot when asked.
    struct Step {
        QList<JsonObject> events;
        std::optional<JsonObject> snapshot;
        // A live run's queued order requests of the step, in order.
        QList<JsonObject> orders;
    };

    QuantCashRunDriver(Setup setup, std::unique_ptr<QuantStrategyProgram> program);
    ~QuantCashRunDriver() override;

    // Writes "config.json", then "run.prepared" and "runtime.spawned", then
    // "cash.initialized".
    Step prepare();
    // Closed bars, one callback each with the strategy's requests and
    // their results, journalled as one group; the snapshot is of the last.
    Step bars(const QList<JsonObject> &bars, bool wantSnapshot);
    // The stop callback with the book finished by the reason
    // ("END_OF_DATA", "USER_STOP"), then "runtime.exited".
    Step finish(const QString &reason);
    // The book finished "FAILED" beside "runtime.exited", in one batch.
    Step fail();
    bool ended() const noexcept { return ended_; }
    // What a live run's "context.account" answers from now on.
    void setLiveAccount(JsonObject account) { liveAccount_ = std::move(account); }
    // The program's process group, kill and release (see the program's).
    qint64 programGroup() const { return program_->processGroup(); }
    void killProgram() { program_->kill(); }
    void releaseProgram() { program_->release(); }

    static QString configFileName() { return QStringLiteral("config.json"); }
    static QString journalFileName() { return QStringLiteral("events.jsonl"); }

private:
    JsonObject request(const QString &method, const JsonObject &payload) override;
    JsonObject broker(const QString &action, const JsonObject &payload, const JsonObject &message);
    JsonObject queueLive(const QString &action, const JsonObject &payload, const JsonObject &message);
    // The transaction of a stage from the book as it is now. Its
    // before_sha256 is left empty until its group is written.
    JsonObject transaction(const QuantCashStage &stage);
    // The book's state as the journal stores it, as its canonical text.
    JsonValue storedState(const QuantCashBook &book);
    void beginCallback(const QString &phase, const QString &simulationTime);
    // Stages a bar's callback: its phase, the book's bar step, the counts.
    void beginBar(const JsonObject &bar);
    static QString phaseOf(const JsonObject &bar);
    void endCallback();
    Step append(const QList<QList<JsonObject>> &batches, bool wantSnapshot);
    JsonObject snapshot() const;
    // A committed state with what the report needs of it, in journal order.
    void stageForReport(const JsonObject &state, const JsonObject &valuation, const JsonObject &operation);
    void recordCommitted(const QList<JsonObject> &payloads);
    static JsonObject error(const QString &code, const QString &message);

    Setup setup_;
    std::unique_ptr<QuantStrategyProgram> program_;
    std::shared_ptr<const QuantSchemaValidator> validator_;
    std::optional<QuantFileJournal> journal_;
    std::optional<QuantCashBook> book_;
    // The book whose state was stored last.
    std::optional<QuantCashBook> lastStored_;
    // The book and the last stored one as the journal has them.
    std::optional<QuantCashBook> committedBook_;
    std::optional<QuantCashBook> committedStored_;
    JsonObject methods_;
    qint64 maxOutputsPerCallback_ = 0;
    qint64 maxOutputsPerRun_ = 0;
    qint64 outputs_ = 0;
    qint64 outputsThisCallback_ = 0;
    qint64 droppedOutputs_ = 0;
    bool droppedThisCallback_ = false;
    qint64 callbacks_ = 0;
    qint64 requests_ = 0;
    qint64 barsSent_ = 0;
    QString callbackId_;
    QString phase_;
    QString lastCloseTime_;
    // The callback's batches so far; the last one is still open.
    QList<QList<JsonObject>> pending_;
    // The texts of the states before the open group's transactions, in
    // order: their digests, most of a bar's cost, are taken together on
    // all cores when the group is written.
    std::vector<QuantCashStateText> links_;
    // The report of what the journal holds, so that an execution snapshot
    // carries the replay a verified read would give up to its bar; and the
    // staged states of the open group, one per cash event.
    QuantCashReport report_;
    struct ReportEntry {
        JsonObject state;
        JsonObject valuation;
        JsonObject operation;
    };
    QList<ReportEntry> reportPending_;
    bool ended_ = false;
    std::optional<JsonObject> liveAccount_;
    QList<JsonObject> queued_;
};

} // namespace tavrin
