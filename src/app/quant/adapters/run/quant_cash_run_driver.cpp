/*
 * Drives one strategy run: it feeds bars to the program, answers the program's requests and
 * journals what happened. prepare() must come first because it opens the journal; bars() may then
 * run repeatedly until finish() or fail() ends the run. During a callback, events gather in
 * pending_, the prior state texts in links_ and the report figures in reportPending_. append()
 * writes them as one group and then moves the committed copies of the book forward, which are what
 * fail() goes back to.
 */
#include "app/quant/adapters/run/quant_cash_run_driver.h"

#include "app/quant/backtest/cash/book/quant_book_failure.h"
#include "app/quant/backtest/cash/book/quant_cash_state_head.h"
#include "app/quant/backtest/cash/delta/quant_cash_delta_text.h"
#include "app/quant/contracts/schema_validator.h"
#include "app/quant/persistence/quant_encoding.h"
#include "app/utils/errors/exceptions.h"

#include <QDir>
#include <QSaveFile>

#include <algorithm>
#include <utility>

namespace tavrin {

namespace {

constexpr qint64 kCheckpointInterval = 256;

JsonObject event(const char *kind) { return JsonObject{{QStringLiteral("kind"), kind}}; }

JsonObject event(const char *kind, const QString &key, JsonValue value)
{
    return JsonObject{{QStringLiteral("kind"), kind}, {key, std::move(value)}};
}

// The nine fields of the run record, as the host validated them.
JsonObject runRecordOf(const JsonObject &run)
{
    JsonObject record;
    for (const QStringView key : {u"schema_version", u"run_id", u"strategy_id", u"source_sha256", u"parameters_sha256",
                                  u"binding_id", u"dataset_id", u"model", u"state"})
        record.append(key.toString(), run.value(key));
    // Replaces the state copied above, so the record reads CREATED whatever state the run has
    // reached.
    record.insert(QStringLiteral("state"), "CREATED");
    return record;
}

// A missing, non-integer or out-of-range value reads as 0. For the output limits, 0 means that no
// limit applies.
qint64 integerAt(const JsonObject &map, QStringView key)
{
    const JsonValue value = map.value(key);
    return value.isInteger() ? value.asNumber().toInt64().value_or(0) : 0;
}

void writeAtomically(const QString &path, const QByteArray &bytes)
{
    // QSaveFile writes to a temporary file and puts it in place on commit, so a failure on the way
    // leaves no half-written configuration under the final name.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw StateError(QStringLiteral("运行配置无法写入"));
}

} // namespace

// The schema for the validator is read from setup_, because the parameter has already been moved
// from at that point.
QuantCashRunDriver::QuantCashRunDriver(Setup setup, std::unique_ptr<QuantStrategyProgram> program)
    : setup_(std::move(setup)),
      program_(std::move(program)),
      validator_(std::make_shared<const QuantSchemaValidator>(setup_.assets.value(u"schema").toObject()))
{
    // A program with a worker process of its own reports that group.
    if (const qint64 group = program_->processGroup(); group > 0)
        setup_.pid = group;
    methods_ = setup_.assets.value(u"methods").toObject().value(u"methods").toObject();
    const JsonObject outputs = setup_.assets.value(u"policy").toObject().value(u"outputs").toObject();
    maxOutputsPerCallback_ = integerAt(outputs, u"max_per_callback");
    maxOutputsPerRun_ = integerAt(outputs, u"max_per_run");
}

QuantCashRunDriver::~QuantCashRunDriver() = default;

JsonObject QuantCashRunDriver::error(const QString &code, const QString &message)
{
    return JsonObject{{QStringLiteral("error"),
                       JsonObject{{QStringLiteral("code"), code}, {QStringLiteral("message"), message}}}};
}

// Builds the book, writes the configuration file and only then opens the journal, whose first
// event carries the digest of that file. Anyone reading the journal can therefore check that it
// belongs to this configuration.
QuantCashRunDriver::Step QuantCashRunDriver::prepare()
{
    if (!QDir().mkpath(setup_.runDirectory))
        throw StateError(QStringLiteral("运行目录无法创建"));
    const JsonObject &run = setup_.run;
    const JsonValue cash = run.value(u"cash_configuration");
    if (cash.isObject())
        book_ = QuantCashBook::create(cash.asObject(), *validator_);
    // Sorted so that the same set of capabilities gives the same configuration bytes, and so the
    // same digest, in whatever order they were granted.
    QStringList granted(setup_.capabilities.begin(), setup_.capabilities.end());
    std::sort(granted.begin(), granted.end());
    JsonArray capabilities;
    for (const QString &capability : granted)
        capabilities.append(capability);
    JsonObject config{{QStringLiteral("format"), "tavrin.quant.run-config/1"},
                      {QStringLiteral("record"), runRecordOf(run)},
                      {QStringLiteral("instrument"), setup_.instrument},
                      {QStringLiteral("timeframe"), setup_.timeframe},
                      {QStringLiteral("granted_capabilities"), capabilities}};
    // Taken from the book's own state and not from the run's input, so the file holds the
    // configuration the book works with.
    if (book_)
        config.append(QStringLiteral("cash_configuration"), book_->state().value(u"config"));
    if (run.value(u"history_binding").isObject())
        config.append(QStringLiteral("history_binding"), run.value(u"history_binding"));
    // The same bytes are written and hashed; encoding the configuration a second time for the
    // digest would let the two drift apart.
    const QByteArray configBytes = quantCanonicalUtf8(config);
    writeAtomically(setup_.runDirectory + u'/' + configFileName(), configBytes);

    journal_.emplace(QuantFileJournal::open(setup_.runDirectory + u'/' + journalFileName()));
    JsonObject prepared = event("run.prepared", QStringLiteral("config_sha256"), quantSha256(configBytes));
    prepared.append(QStringLiteral("record"), runRecordOf(run));
    QList<QList<JsonObject>> batches{{prepared, event("runtime.spawned", QStringLiteral("pid"), setup_.pid)}};
    if (book_) {
        // The first state has no predecessor, so no entry goes into links_ and the event carries
        // no before_sha256. It is stored whole, because lastStored_ is still empty.
        batches.append({event("cash.initialized", QStringLiteral("state"), storedState(*book_))});
        stageForReport(book_->state(), book_->valuation(), JsonObject{{QStringLiteral("action"), "initial"}});
    }
    return append(batches, false);
}

JsonValue QuantCashRunDriver::storedState(const QuantCashBook &book)
{
    // Whole states at every 256th revision, deltas from the state before
    // in between: the journal grows by what changed. Both are written
    // straight to their canonical text, which the journal's line takes as
    // it stands, so no map of the delta is built.
    const JsonValue &revision = book.stateHead().value(QuantCashStateFields::revision);
    // Revision 255 is stored as a delta, 256 as a whole state and 257 as a delta from 256. The
    // first state stored is whole at any revision, since there is nothing to compare it with.
    const bool whole = !lastStored_ || !revision.isInteger() || *revision.asNumber().toInt64() % kCheckpointInterval == 0;
    QByteArray text;
    if (whole)
        quantAppendCashCheckpointText(text, book);
    else
        quantAppendCashDeltaText(text, *lastStored_, book);
    // Moves on at staging and not at the write, so that several transactions in one group form a
    // chain. Call this once per state, in journal order, or a later delta would start from a state
    // the journal does not hold just before it.
    lastStored_ = book;
    return JsonFragment(std::move(text));
}

// Turns a staged step into its journal event and queues what append() needs for it. It must run
// before book_ takes the staged book, since it records the text of the state that book_ still
// holds.
JsonObject QuantCashRunDriver::transaction(const QuantCashStage &stage)
{
    JsonObject proposal = stage.record;
    proposal.insert(QStringLiteral("state"), storedState(stage.book));
    links_.push_back(book_->stateText());
    // The digest stays empty here as a mark; append() computes the digests of the whole group
    // together and fills them in order.
    JsonObject tx = event("cash.transaction", QStringLiteral("before_sha256"), QString());
    tx.append(QStringLiteral("proposal"), proposal);
    stageForReport(stage.record.value(u"state").toObject(), stage.book.valuation(),
                   stage.record.value(u"operation").toObject());
    return tx;
}

void QuantCashRunDriver::stageForReport(const JsonObject &state, const JsonObject &valuation, const JsonObject &operation)
{
    // Held back until the journal has accepted the group, because the report entry needs the
    // event's sequence number and batch id.
    reportPending_.append(ReportEntry{state, valuation, operation});
}

void QuantCashRunDriver::recordCommitted(const QList<JsonObject> &payloads)
{
    // The cash events come in the order their states were staged.
    qsizetype next = 0;
    for (const JsonObject &payload : payloads) {
        const JsonArray events = payload.value(u"events").toArray();
        // The number rises for events of other kinds too. With a first number of 10 and a cash
        // transaction as third event, the report entry gets 12.
        qint64 seq = integerAt(payload, u"first_event_seq");
        for (qsizetype i = 0; i < events.size(); ++i, ++seq) {
            const QString kind = events.at(i).toObject().value(u"kind").toString();
            if ((kind != u"cash.initialized" && kind != u"cash.transaction") || next >= reportPending_.size())
                continue;
            const ReportEntry &entry = reportPending_.at(next++);
            report_.record(entry.state, entry.valuation, entry.operation, seq, payload.value(u"batch_id"));
        }
    }
    reportPending_.clear();
}

// Opens a new batch that later events of the callback are added to through pending_.back(). The
// per-callback output count and drop mark start afresh, while the callback number runs on through
// the whole run.
void QuantCashRunDriver::beginCallback(const QString &phase, const QString &simulationTime)
{
    phase_ = phase;
    callbackId_ = QStringLiteral("callback:%1").arg(++callbacks_);
    outputsThisCallback_ = 0;
    droppedThisCallback_ = false;
    JsonObject begin = event("callback.begin", QStringLiteral("callback_id"), callbackId_);
    begin.append(QStringLiteral("phase"), phase);
    begin.append(QStringLiteral("simulation_time"), simulationTime);
    pending_.append(QList<JsonObject>{begin});
}

QuantCashRunDriver::Step QuantCashRunDriver::bars(const QList<JsonObject> &bars, bool wantSnapshot)
{
    if (ended_ || !journal_)
        throw StateError(QStringLiteral("运行已结束"));
    // One callback after the other, each seeing what the ones before it
    // staged; the group reaches the disk in one write and one flush.
    QList<QuantStrategyCall> calls;
    calls.reserve(bars.size());
    for (const JsonObject &bar : bars)
        calls.append(QuantStrategyCall{phaseOf(bar), bar});
    // The two hooks frame each bar: the first opens its callback and moves the book, the second
    // closes it. Requests made in between land in that bar's batch.
    program_->onCallbacks(
        calls, *this, [&](qsizetype index) { beginBar(bars.at(index)); }, [this](qsizetype) { endCallback(); });
    // pending_ is emptied before the write, so a group whose write throws is not sent again with
    // the next one.
    Step step = append(std::exchange(pending_, {}), wantSnapshot);
    // Live orders are handed out after append() has returned, so an order leaves the driver only
    // once its request is in the journal.
    step.orders = std::exchange(queued_, {});
    return step;
}

QString QuantCashRunDriver::phaseOf(const JsonObject &bar)
{
    return bar.value(u"is_warmup").toBool() ? QStringLiteral("warmup") : QStringLiteral("bar");
}

void QuantCashRunDriver::beginBar(const JsonObject &bar)
{
    const QString closeTime = bar.value(u"close_time").toString();
    beginCallback(phaseOf(bar), closeTime);
    if (book_) {
        // The book takes the bar before the strategy's own code runs, so an account read in this
        // callback already reflects the bar.
        const QuantCashStage stage = book_->stage(JsonObject{{QStringLiteral("action"), "bar"}, {QStringLiteral("bar"), bar}});
        pending_.back().append(transaction(stage));
        book_ = stage.book;
    }
    // Kept for finish(), which has no bar of its own and uses the last close as its simulation
    // time.
    lastCloseTime_ = closeTime;
    ++barsSent_;
}

void QuantCashRunDriver::endCallback()
{
    // The summary is written only for callbacks that lost output, but the number it gives is the
    // total dropped in the run so far.
    if (droppedThisCallback_) {
        pending_.back().append(event("logs.summary", QStringLiteral("value"),
                                     JsonObject{{QStringLiteral("dropped_outputs"), droppedOutputs_},
                                                {QStringLiteral("max_per_callback"), maxOutputsPerCallback_},
                                                {QStringLiteral("max_per_run"), maxOutputsPerRun_}}));
    }
    pending_.back().append(event("callback.committed", QStringLiteral("callback_id"), callbackId_));
}

// Closes the book first and then gives the program its stop callback. Orders in that callback are
// refused, because broker() and queueLive() accept them only in the phase "bar".
QuantCashRunDriver::Step QuantCashRunDriver::finish(const QString &reason)
{
    if (ended_ || !journal_)
        throw StateError(QStringLiteral("运行已结束"));
    // A run that never received a bar has no close time, so the epoch stands in for it.
    beginCallback(QStringLiteral("stop"), lastCloseTime_.isEmpty() ? QStringLiteral("1970-01-01T00:00:00Z") : lastCloseTime_);
    if (book_) {
        const QuantCashStage stage =
            book_->stage(JsonObject{{QStringLiteral("action"), "finish"}, {QStringLiteral("reason"), reason}});
        pending_.back().append(transaction(stage));
        book_ = stage.book;
    }
    program_->onCallback(QuantStrategyCall{phase_, {}}, *this);
    endCallback();
    pending_.append(QList<JsonObject>{event("runtime.exited")});
    QList<QList<JsonObject>> batches = std::exchange(pending_, {});
    Step step = append(batches, true);
    // Set after the write, so a throwing append() does not mark the run as ended.
    ended_ = true;
    return step;
}

// Ends a run after an error by dropping everything not yet written and journalling a closing step
// from the last committed state. With no journal, or a poisoned one, it writes nothing and returns
// an empty step.
QuantCashRunDriver::Step QuantCashRunDriver::fail()
{
    ended_ = true;
    pending_.clear();
    links_.clear();
    reportPending_.clear();
    if (!journal_ || journal_->isPoisoned())
        return {};
    // Both copies must go back together: the book supplies the next before-digest and lastStored_
    // the base of the next delta. If only one went back, the closing transaction would not fit the
    // journal's last state.
    book_ = committedBook_;
    lastStored_ = committedStored_;
    QList<JsonObject> batch;
    // The book as the journal has it: what an unfinished callback staged
    // never reached the disk.
    if (book_ && !book_->state().value(u"closed").toBool()) {
        // Skipped for a book that is already closed, so that it is not finished a second time.
        const QuantCashStage stage = book_->stage(
            JsonObject{{QStringLiteral("action"), "finish"}, {QStringLiteral("reason"), "FAILED"}});
        batch.append(transaction(stage));
        book_ = stage.book;
    }
    batch.append(event("runtime.exited"));
    return append({batch}, true);
}

// Writes the batches as one journal group. It first fills in the before-digests, then writes, then
// feeds the report and moves the committed copies, so a failed write leaves those copies at the
// last state on disk.
QuantCashRunDriver::Step QuantCashRunDriver::append(const QList<QList<JsonObject>> &batches, bool wantSnapshot)
{
    QList<QList<JsonObject>> written;
    for (const QList<JsonObject> &batch : batches) {
        if (!batch.isEmpty())
            written.append(batch);
    }
    // Each transaction of the group, in order, takes the digest of the
    // state before it.
    const std::vector<QString> digests = QuantCashStateText::digests(std::exchange(links_, {}));
    std::size_t next = 0;
    for (QList<JsonObject> &batch : written) {
        for (JsonObject &event : batch) {
            const JsonValue *before = event.find(u"before_sha256");
            // An empty before_sha256 on a cash transaction marks one made by transaction(). With
            // two such events and two queued states, the first event takes digest 0 and the second
            // digest 1.
            if (before && before->toString().isEmpty() && event.value(u"kind").toString() == u"cash.transaction") {
                if (next == digests.size())
                    throw StateError(QStringLiteral("运行事务缺少前一状态"));
                event.insert(QStringLiteral("before_sha256"), digests[next++]);
            }
        }
    }
    // The counts must match exactly. A digest left over means that a staged transaction is not in
    // the group, and throwing here keeps such a group out of the journal.
    if (next != digests.size())
        throw StateError(QStringLiteral("运行事务缺少前一状态"));
    Step step;
    QList<JsonObject> payloads;
    try {
        payloads = journal_->appendGroup(written);
    } catch (...) {
        // Nothing of the group reached the journal, so nothing reaches the report.
        reportPending_.clear();
        throw;
    }
    for (const JsonObject &payload : payloads) {
        for (const JsonValue &value : payload.value(u"events").toArray())
            step.events.append(value.asObject());
    }
    if (book_)
        recordCommitted(payloads);
    // What fail() goes back to; moved only here, after the group was accepted.
    committedBook_ = book_;
    committedStored_ = lastStored_;
    // Built after the report has taken in this group, so the figures include the events just
    // written.
    if (wantSnapshot)
        step.snapshot = snapshot();
    return step;
}

// A run without a book reports just its id and the number of bars sent; the money figures need a
// book.
JsonObject QuantCashRunDriver::snapshot() const
{
    JsonObject snapshot{{QStringLiteral("run_id"), setup_.run.value(u"run_id")},
                        {QStringLiteral("bar_index"), barsSent_}};
    if (book_) {
        const JsonObject valuation = book_->valuation();
        // The figures and the replay as a verified read of the journal so
        // far would give them: the replay view logs the snapshot's bars and
        // order events.
        const JsonObject report = report_.build(valuation);
        const JsonObject replay = report.value(u"replay").toObject();
        snapshot.append(QStringLiteral("performance"), report.value(u"performance"));
        // Deep copies, so that the snapshot's holder shares no data with the book.
        snapshot.append(QStringLiteral("state"), quantJsonClone(book_->state()));
        snapshot.append(QStringLiteral("valuation"), quantJsonClone(valuation));
        snapshot.append(QStringLiteral("replay"), JsonObject{{QStringLiteral("bars"), replay.value(u"bars")},
                                                              {QStringLiteral("order_events"), replay.value(u"order_events")},
                                                              {QStringLiteral("timeline"), replay.value(u"timeline")}});
    }
    return snapshot;
}

// Answers one call from the strategy program. Unknown methods and missing capabilities are refused
// first, then broker actions branch off, and what remains is an account read or an output.
JsonObject QuantCashRunDriver::request(const QString &method, const JsonObject &payload)
{
    // Refused requests use up a number as well. If the first request is refused and the second
    // accepted, the journal starts with request:2, so gaps in the ids are normal.
    const QString id = QStringLiteral("request:%1").arg(++requests_);
    const JsonObject message{{QStringLiteral("id"), id},
                             {QStringLiteral("method"), method},
                             {QStringLiteral("params"), JsonObject{{QStringLiteral("run_id"), setup_.run.value(u"run_id")},
                                                                   {QStringLiteral("callback_id"), callbackId_},
                                                                   {QStringLiteral("payload"), payload}}}};
    // Refused requests are answered, not journalled: the journal keeps
    // only what the run took.
    const JsonValue *spec = methods_.find(method);
    if (!spec || !spec->isObject())
        return error(QStringLiteral("UNKNOWN_METHOD"), QStringLiteral("Unknown method"));
    const JsonValue capability = spec->asObject().value(u"capability");
    const QString kind = spec->asObject().value(u"kind").toString();
    // A method whose entry names no capability needs no grant.
    if (capability.isString() && !setup_.capabilities.contains(capability.asString()))
        return error(QStringLiteral("PERMISSION_DENIED"), QStringLiteral("Capability not granted"));
    if (kind == u"broker")
        return broker(spec->asObject().value(u"action").toString(), payload, message);
    JsonObject answer;
    if (kind == u"read" && setup_.live) {
        // Until a live account has been set, reads are refused instead of being answered from the
        // simulated book.
        if (!liveAccount_)
            return error(QStringLiteral("PERMISSION_DENIED"), QStringLiteral("Account not verified yet"));
        answer = JsonObject{{QStringLiteral("result"), *liveAccount_}};
    } else if (kind == u"read") {
        if (!book_)
            return error(QStringLiteral("PERMISSION_DENIED"), QStringLiteral("Run has no account"));
        // This is the staged book, so an order accepted earlier in the same callback already shows
        // in the answer.
        answer = JsonObject{{QStringLiteral("result"), book_->valuation()}};
    } else {
        // Outputs beyond the policy are counted, not journalled.
        if ((maxOutputsPerCallback_ > 0 && outputsThisCallback_ >= maxOutputsPerCallback_) ||
            (maxOutputsPerRun_ > 0 && outputs_ >= maxOutputsPerRun_)) {
            // With a limit of 2 per callback, the outputs arriving at counts 0 and 1 pass and the
            // third is refused. Dropped outputs do not raise the accepted counts; the mark makes
            // endCallback() add a summary.
            ++droppedOutputs_;
            droppedThisCallback_ = true;
            return error(QStringLiteral("RESOURCE_LIMIT"), QStringLiteral("Output limit reached"));
        }
        ++outputs_;
        ++outputsThisCallback_;
        answer = JsonObject{{QStringLiteral("result"), JsonObject{{QStringLiteral("accepted"), true}}}};
    }
    JsonObject result{{QStringLiteral("id"), id}};
    // The journalled result carries the request id beside the answer, while the program gets the
    // answer without it.
    for (const JsonMember &member : answer)
        result.append(member.key, member.value);
    // Needs an open callback, since back() on an empty list is not allowed; beginCallback() is
    // what puts the batch there.
    pending_.back().append(event("context.request", QStringLiteral("message"), message));
    pending_.back().append(event("context.result", QStringLiteral("message"), result));
    return answer;
}

// Carries out an order action on the simulated book. The request, its result and the transaction
// go to the journal together, and refusals return before anything is added to pending_.
JsonObject QuantCashRunDriver::broker(const QString &action, const JsonObject &payload, const JsonObject &message)
{
    // Live orders branch off before the book is looked at, so they never move the simulated book.
    if (setup_.live)
        return queueLive(action, payload, message);
    const QString id = message.value(u"id").toString();
    const auto refuse = [](const QString &code, const QString &text) { return error(code, text); };
    if (!book_)
        return refuse(QStringLiteral("PERMISSION_DENIED"), QStringLiteral("Run has no broker"));
    if (phase_ != u"bar")
        return refuse(QStringLiteral("PERMISSION_DENIED"), QStringLiteral("Orders only in bar callbacks"));
    JsonObject operation{{QStringLiteral("action"), action}};
    // The payload must be exactly what the operation carries, so that a
    // read can bind one to the other.
    const auto exactly = [&](std::initializer_list<QStringView> keys) {
        // For a cancel, a payload with just a text order_id passes. Adding a second field makes
        // the size 2 against one key, and the request is refused.
        bool same = payload.size() == qsizetype(keys.size());
        for (const QStringView key : keys) {
            same = same && payload.value(key).isString();
            operation.append(key.toString(), payload.value(key));
        }
        return same;
    };
    bool valid = true;
    // The whole payload becomes the order, and its content is left for the book to check when the
    // operation is staged.
    if (action == u"submit")
        operation.append(QStringLiteral("order"), payload);
    else if (action == u"cancel")
        valid = exactly({u"order_id"});
    else if (action == u"exit_protected")
        valid = exactly({u"group_id", u"quantity"});
    else
        valid = false;
    if (!valid)
        return refuse(QStringLiteral("INVALID_ARGUMENT"), QStringLiteral("Invalid order request"));
    std::optional<QuantCashStage> stage;
    try {
        // Works towards a separate staged book; book_ takes it over only further down, once the
        // events have been built.
        stage.emplace(book_->stage(operation));
    } catch (const QuantBookFailure &failure) {
        // Book failures keep their own code, so the strategy can tell them apart; other exceptions
        // of the program's own kind all become INVALID_ARGUMENT.
        return refuse(failure.code(), failure.message());
    } catch (const TavrinException &failure) {
        return refuse(QStringLiteral("INVALID_ARGUMENT"), failure.message());
    }
    const JsonValue result = stage->record.value(u"result");
    // The list is built while book_ is still the earlier book, because transaction() reads the
    // prior state from it.
    QList<JsonObject> batch{event("context.request", QStringLiteral("message"), message),
                            event("context.result", QStringLiteral("message"),
                                  JsonObject{{QStringLiteral("id"), id}, {QStringLiteral("result"), result}}),
                            transaction(*stage)};
    book_ = stage->book;
    pending_.append(batch);
    // Opens a fresh batch so that later events do not join the order's own. With one order in a
    // bar, the callback's opening and the bar are in one batch, the order in the next, and the
    // closing event in a third.
    pending_.append(QList<JsonObject>());
    return JsonObject{{QStringLiteral("result"), result}};
}

// Checks a live order, journals it as queued and keeps it for the caller. Nothing is filled here:
// the payload leaves with the step that bars() returns.
JsonObject QuantCashRunDriver::queueLive(const QString &action, const JsonObject &payload, const JsonObject &message)
{
    // Only a market buy or sell of whole units is carried out live; the
    // executor trades after the bar, so nothing else can be kept.
    if (phase_ != u"bar")
        return error(QStringLiteral("PERMISSION_DENIED"), QStringLiteral("Orders only in live bar callbacks"));
    if (action != u"submit")
        return error(QStringLiteral("UNSUPPORTED"), QStringLiteral("Not available in live runs"));
    const QString side = payload.value(u"side").toString();
    const QString kind = payload.value(u"kind").toString();
    bool whole = false;
    const qint64 quantity = payload.value(u"quantity").toString().toLongLong(&whole);
    // The number must also print back to the same text. "5" passes, "05" parses to 5 but is
    // refused, "1.5" does not parse, and "0" is below one unit.
    if ((side != u"buy" && side != u"sell") || kind != u"market" || !whole || quantity < 1
        || QString::number(quantity) != payload.value(u"quantity").toString())
        return error(QStringLiteral("INVALID_ARGUMENT"), QStringLiteral("Live orders are market orders of whole units"));
    // The request id in the answer lets the strategy match a later outcome to this order, as the
    // status says no more than that it is queued.
    const JsonObject result{{QStringLiteral("status"), "queued"}, {QStringLiteral("request_id"), message.value(u"id")}};
    pending_.back().append(event("context.request", QStringLiteral("message"), message));
    pending_.back().append(event("context.result", QStringLiteral("message"),
                                 JsonObject{{QStringLiteral("id"), message.value(u"id")}, {QStringLiteral("result"), result}}));
    queued_.append(payload);
    return JsonObject{{QStringLiteral("result"), result}};
}

} // namespace tavrin
