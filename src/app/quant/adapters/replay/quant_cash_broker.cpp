/*
 * Turns a cash run's journal into its state, valuation, performance and replay data. The full read
 * replays the recorded transactions on a fresh book and compares outcome, previous-state digest
 * and surrounding events with the record; on the way it collects line lengths, digests and frame
 * positions. A later read given that collection hashes the same lines again and decodes just what
 * the last state needs, or gives way to the full read when the prefix no longer matches.
 * quantCashReplayWork puts a dataset job before the read and a comparison with the run's
 * description after it.
 */
#include "app/quant/adapters/replay/quant_cash_broker.h"

#include "app/quant/adapters/quant_dataset_job.h"
#include "app/quant/adapters/quant_file_journal.h"
#include "app/quant/backtest/cash/book/quant_cash_book.h"
#include "app/quant/backtest/cash/book/same_replay_value.h"
#include "app/quant/backtest/cash/delta/quant_cash_state_codec.h"
#include "app/quant/backtest/cash/report/quant_cash_report.h"
#include "app/quant/contracts/schema_validator.h"
#include "app/quant/contracts/strict_json.h"
#include "app/quant/persistence/quant_encoding.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/lease/file_system_exception.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtConcurrentMap>

#include <algorithm>
#include <atomic>
#include <future>
#include <numeric>
#include <utility>
#include <vector>

namespace tavrin {

namespace {

// Part of the read identity, so a new format name makes reads that were kept under the old one
// count as different.
const QString kReportFormat = QStringLiteral("tavrin.quant.cash-report/1");
// Marks a cash event whose state is recorded as a change to an earlier one; such a journal cannot
// be decoded from a single line.
const QString kDeltaFormat = QStringLiteral("tavrin.quant.cash-state-delta/1");
constexpr qint64 kChunk = 65536;

// An empty function means that the read cannot be cancelled.
void checkCancelled(const QuantReadCancelled &cancelled)
{
    if (cancelled && cancelled())
        throw StateError(QStringLiteral("回放读取已取消"));
}

JsonObject readConfig(const QString &runDirectory)
{
    QFile file(runDirectory + QStringLiteral("/config.json"));
    if (!file.open(QIODevice::ReadOnly))
        throw FileSystemException(QStringLiteral("Cannot open file"), file.fileName());
    const JsonValue config = decodeQuantJson(QString::fromUtf8(file.readAll()));
    if (!config.isObject())
        throw FormatException(QStringLiteral("Invalid or duplicate JSON"));
    return config.asObject();
}

QString journalPath(const QString &runDirectory) { return runDirectory + QStringLiteral("/events.jsonl"); }

bool same(const JsonValue &a, const JsonValue &b) { return quantCanonical(a) == quantCanonical(b); }

// Gives 0 for a missing value, another type or a number outside the 64-bit range, so callers
// cannot tell these from a recorded 0.
qint64 integerOf(const JsonValue &value) { return value.isInteger() ? value.asNumber().toInt64().value_or(0) : 0; }

// A date-time text: its instant, and whether it names a zone ("Z" or an
// offset); the two agree only when both or neither do.
bool sameInstant(const QString &a, const QString &b)
{
    // Without the zone test, "2024-01-02T10:00:00" and "2024-01-02T10:00:00Z" would be equal on a
    // machine that runs in UTC and different elsewhere.
    static const QRegularExpression zone(QStringLiteral("(Z|[+-][0-9]{2}:?[0-9]{2})$"));
    const QDateTime left = QDateTime::fromString(a, Qt::ISODateWithMs);
    const QDateTime right = QDateTime::fromString(b, Qt::ISODateWithMs);
    return left.isValid() && right.isValid() && zone.match(a).hasMatch() == zone.match(b).hasMatch() &&
           left.toMSecsSinceEpoch() == right.toMSecsSinceEpoch();
}

// The first cash event carries its state directly, a transaction inside its proposal. The
// reference points into the event's storage, or to a static null when there is no state, so it
// must not outlive that storage.
const JsonValue &stateOf(const JsonObject &event)
{
    static const JsonValue none;
    if (event.value(u"kind").toString() == u"cash.initialized") {
        const JsonValue *state = event.find(u"state");
        return state ? *state : none;
    }
    const JsonValue *proposal = event.find(u"proposal");
    const JsonValue *state = proposal && proposal->isObject() ? proposal->asObject().find(u"state") : nullptr;
    return state ? *state : none;
}

bool isCashEvent(const JsonObject &event)
{
    const QString kind = event.value(u"kind").toString();
    return kind == u"cash.initialized" || kind == u"cash.transaction";
}

// The full rebuild of a run's cash book from its journal.
class CashRecovery {
public:
    // The initializers depend on the order in which the members are declared: the book needs
    // config_ and validator_, and initialBook_ copies the book before a transaction has touched
    // it.
    CashRecovery(const QString &runDirectory, const JsonObject &schema, const QuantReadCancelled &cancelled)
        : directory_(runDirectory), validator_(schema), cancelled_(cancelled), config_(readConfig(runDirectory)),
          book_(QuantCashBook::create(config_.value(u"cash_configuration").toObject(), validator_)),
          initialBook_(book_)
    {
        const JsonObject cash = config_.value(u"cash_configuration").toObject();
        // The cash configuration repeats the run, timeframe and instrument of the surrounding
        // config. If they differed, the journal would be replayed under the rules of something
        // else.
        if (cash.value(u"run_id") != config_.value(u"record").toObject().value(u"run_id") ||
            cash.value(u"timeframe") != config_.value(u"timeframe") ||
            !same(cash.value(u"instrument"), config_.value(u"instrument")))
            throw FormatException(QStringLiteral("Cash recovery binding mismatch"));
        const JsonValue granted = config_.value(u"granted_capabilities");
        for (const JsonValue &capability : granted.toArray())
            ordersGranted_ = ordersGranted_ || capability.toString() == u"orders.write";
        read_.identity = quantCashReadIdentity(runDirectory, config_, schema);
    }

    // Scans the journal once, with record doing the replay, and builds the result from the book as
    // it stands after the last record. A cancellation or a mismatch leaves as an exception, so
    // there is no partial result.
    JsonObject run()
    {
        QuantJournalScanOptions options;
        // One cash event in delta form marks the whole read as compact; a reused read then starts
        // decoding at a checkpoint instead of at the frame's own line.
        options.onPhysicalBatch = [this](const JsonObject &payload) {
            for (const JsonValue &event : payload.value(u"events").toArray()) {
                const JsonValue &state = stateOf(event.toObject());
                read_.compact = read_.compact ||
                                (isCashEvent(event.toObject()) && state.toObject().value(u"format").toString() == kDeltaFormat);
            }
        };
        // The two lists stay parallel: entry n of both belongs to line n, and the reused read
        // indexes them that way.
        options.onVerifiedRecord = [this](qsizetype lineBytes, const QString &digest) {
            read_.lengths.append(lineBytes);
            read_.digests.append(digest);
        };
        try {
            read_.verifiedLength = QuantFileJournal::scanFile(
                journalPath(directory_), [this](const JsonObject &payload, const QString &) { record(payload); }, options);
        } catch (...) {
            // A link before the failure that does not hold failed first.
            checkLinks();
            throw;
        }
        // The last group is usually not full and has not been checked yet, so the result must wait
        // for it.
        checkLinks();
        if (!prepared_ || !initialized_)
            throw FormatException(QStringLiteral("Cash run not initialized"));
        const JsonObject built = report_.build(book_.valuation());
        JsonObject result{{QStringLiteral("performance"), built.value(u"performance")},
                          {QStringLiteral("replay"), built.value(u"replay")},
                          {QStringLiteral("state"), book_.snapshot()},
                          {QStringLiteral("valuation"), book_.valuation()},
                          {QStringLiteral("history_binding"), config_.value(u"history_binding")},
                          {QStringLiteral("runtime_exit_recorded"), exited_},
                          {QStringLiteral("resumed"), false}};
        return result;
    }

    // Filled by run; the caller moves it out after run has returned.
    QuantVerifiedCashRead &verification() { return read_; }

private:
    void record(const JsonObject &payload)
    {
        checkCancelled(cancelled_);
        // Frames keep this index and the reused read compares it with line numbers, so it has to
        // advance in step with the journal's lines.
        const qint64 recordIndex = records_++;
        const JsonArray events = payload.value(u"events").toArray();
        // Events are numbered on from the batch's first: a batch of three that starts at 10 holds
        // 10, 11 and 12.
        qint64 seq = integerOf(payload.value(u"first_event_seq"));
        for (qsizetype index = 0; index < events.size(); ++index, ++seq)
            step(payload, events, events.at(index).toObject(), recordIndex, index, seq);
    }

    static qsizetype count(const JsonArray &events, QStringView kind)
    {
        return std::count_if(events.begin(), events.end(),
                             [kind](const JsonValue &event) { return event.toObject().value(u"kind").toString() == kind; });
    }

    // The pointer leads into the given array and is null when the kind does not occur; callers
    // count first and then dereference.
    static const JsonObject *first(const JsonArray &events, QStringView kind)
    {
        for (const JsonValue &event : events) {
            if (event.toObject().value(u"kind").toString() == kind)
                return &event.asObject();
        }
        return nullptr;
    }

    // Moves the recovery through its stages: prepared, initialized, transactions, exited. Kinds
    // that are not named here change nothing, though boundary may still look for them in the
    // batch.
    void step(const JsonObject &payload, const JsonArray &events, const JsonObject &event, qint64 recordIndex,
              qsizetype eventIndex, qint64 seq)
    {
        const QString kind = event.value(u"kind").toString();
        if (kind == u"run.prepared") {
            // Refuses a second preparation, and a config.json whose content is not the one the
            // journal was started with.
            if (prepared_ || event.value(u"config_sha256").toString() != quantSha256(quantCanonicalUtf8(config_)))
                throw FormatException(QStringLiteral("Cash recovery config digest"));
            prepared_ = true;
            return;
        }
        if (kind == u"cash.initialized" || kind == u"cash.transaction") {
            // A revision divisible by 256 becomes the place where decoding can start. The frames
            // of revisions 256 and 257 both point to the event of 256. This runs before the frame
            // is stored, so a checkpoint's frame names itself.
            if (integerOf(stateOf(event).toObject().value(u"revision")) % 256 == 0)
                checkpoint_ = {recordIndex, qint64(eventIndex)};
            // A frame is record, event within the record, checkpoint record and checkpoint event,
            // in this order; the reused read takes them by position.
            read_.frames.append({recordIndex, qint64(eventIndex), checkpoint_[0], checkpoint_[1]});
        }
        if (kind == u"cash.initialized") {
            // The recorded start must equal the state that the configuration alone produces, since
            // the replay begins from the latter.
            if (!prepared_ || initialized_ || !same(event.value(u"state"), initialBook_.state()))
                throw FormatException(QStringLiteral("Cash recovery initialization"));
            initialized_ = true;
            report_.record(book_.state(), book_.valuation(), JsonObject{{QStringLiteral("action"), "initial"}}, seq,
                           payload.value(u"batch_id"));
        } else if (kind == u"cash.transaction") {
            transaction(payload, events, event, seq);
        } else if (kind == u"callback.begin") {
            // Remembers the open callback across records, because an order request may come in a
            // later batch than the begin. The commit clears it, and requests after that fail the
            // binding check.
            callback_ = event.value(u"callback_id");
            phase_ = event.value(u"phase").toString();
        } else if (kind == u"callback.committed") {
            callback_ = JsonValue();
            phase_.clear();
        } else if (kind == u"runtime.exited") {
            exited_ = true;
        }
    }

    // Stages the operation beside the current book, compares the staged record with the recorded
    // proposal, checks the surrounding events, and only then makes the staged book the current
    // one.
    void transaction(const JsonObject &payload, const JsonArray &events, const JsonObject &event, qint64 seq)
    {
        const JsonObject proposal = event.value(u"proposal").toObject();
        const JsonObject operation = proposal.value(u"operation").toObject();
        // Taken before the operation is staged, as the recorded digest is that of the state before
        // it; the book is replaced further down.
        Link link{book_.stateText(), integerOf(book_.state().value(u"revision")),
                  event.value(u"before_sha256").toString(), integerOf(payload.value(u"batch_seq")),
                  operation.value(u"action").toString(), initialized_, exited_};
        // A transaction before initialization or after the exit fails whatever its digest says.
        // The waiting links are checked first, so that a broken one among them is reported
        // instead.
        if (!initialized_ || exited_) {
            checkLinks();
            failLink(link, book_.stateDigest());
        }
        links_.push_back(std::move(link));
        if (links_.size() >= kLinksPerCheck)
            startLinkCheck();
        QuantCashStage staged = book_.stage(operation);
        // Compares the whole proposal, so a recorded state or result that the replay does not
        // reproduce is refused along with a changed operation.
        if (!sameRecord_.same(staged.record.json(), proposal))
            throw FormatException(QStringLiteral("Cash recovery replay mismatch"));
        boundary(events, operation, staged.record.value(u"result"));
        book_ = std::move(staged.book);
        // Comes after the book is replaced, so that the valuation belongs to the new state. The
        // recorded state can be used because it was just found equal to the replayed one.
        report_.record(proposal.value(u"state").toObject(), book_.valuation(), operation, seq, payload.value(u"batch_id"));
    }

    // A transaction's link to the state before it: the digest it recorded
    // of that state. The digests of whole states are most of a read and
    // independent of each other, so links are checked in groups on all
    // cores while the read goes on with the records after them; a group is
    // checked, in order, before the next one starts and before any failure
    // after it is let through: the first failure is the one a check link
    // by link meets first.
    struct Link {
        QuantCashStateText state;
        // The recorded digest below decides the check; revision, batch, action and the two flags
        // serve the failure's message.
        qint64 revision = 0;
        QString recorded;
        qint64 batch = 0;
        QString action;
        bool initialized = false;
        bool exited = false;
    };
    // Also limits how many states are held: up to 64 whose digests are being taken and up to 64
    // collected since.
    static constexpr std::size_t kLinksPerCheck = 64;

    [[noreturn]] static void failLink(const Link &link, const QString &actual)
    {
        throw FormatException(QStringLiteral("Cash recovery previous state: batch=%1 initialized=%2 exited=%3 "
                                             "revision=%4 operation=%5 recorded=%6 actual=%7")
                                  .arg(link.batch)
                                  .arg(link.initialized ? u"true" : u"false", link.exited ? u"true" : u"false")
                                  .arg(link.revision)
                                  .arg(link.action, link.recorded, actual));
    }

    static std::vector<QuantCashStateText> textsOf(const std::vector<Link> &links)
    {
        std::vector<QuantCashStateText> texts;
        texts.reserve(links.size());
        for (const Link &link : links)
            texts.push_back(link.state);
        return texts;
    }

    // Both lists must have the same length and order, as they are compared position by position.
    static void checkDigests(const std::vector<Link> &links, const std::vector<QString> &actual)
    {
        for (std::size_t i = 0; i < links.size(); ++i) {
            if (actual[i] != links[i].recorded)
                failLink(links[i], actual[i]);
        }
    }

    // The group whose digests are being taken meanwhile, checked.
    void finishPendingLinks()
    {
        // The future is invalid before the first group and again after get, so this can be called
        // at any time.
        if (!pendingDigests_.valid())
            return;
        const std::vector<Link> links = std::exchange(pendingLinks_, {});
        checkDigests(links, pendingDigests_.get());
    }

    // The links so far become the group whose digests are taken while the
    // read goes on.
    void startLinkCheck()
    {
        // Waiting here keeps at most one group in flight; when hashing is slower than replaying,
        // the replay pauses at this point.
        finishPendingLinks();
        pendingLinks_ = std::exchange(links_, {});
        // The task owns its copy of the texts, so the links may be moved or cleared meanwhile. The
        // future of std::async waits for its task when destroyed, so a recovery that ends early
        // leaves no thread behind.
        pendingDigests_ = std::async(std::launch::async, [texts = textsOf(pendingLinks_)] {
            return QuantCashStateText::digests(texts);
        });
    }

    // Every link so far checked.
    void checkLinks()
    {
        finishPendingLinks();
        const std::vector<Link> links = std::exchange(links_, {});
        checkDigests(links, QuantCashStateText::digests(textsOf(links)));
    }

    // Ties an operation to the events recorded in the same batch. Order actions need their request
    // and answer, a bar the begin of its callback, and a finish either the stop callback or the
    // runtime's exit. Other actions pass without a check.
    void boundary(const JsonArray &events, const JsonObject &operation, const JsonValue &result)
    {
        const QString action = operation.value(u"action").toString();
        static const QHash<QString, QString> methods{{QStringLiteral("submit"), QStringLiteral("context.submit_order")},
                                                     {QStringLiteral("cancel"), QStringLiteral("context.cancel_order")},
                                                     {QStringLiteral("exit_protected"),
                                                      QStringLiteral("context.exit_protected")}};
        if (methods.contains(action)) {
            // Exactly one of each is required, which also guarantees that the two pointers below
            // are not null.
            if (count(events, u"context.request") != 1 || count(events, u"context.result") != 1)
                throw FormatException(QStringLiteral("Cash response not atomic"));
            const JsonObject request = first(events, u"context.request")->value(u"message").toObject();
            const JsonObject answer = first(events, u"context.result")->value(u"message").toObject();
            const JsonObject params = request.value(u"params").toObject();
            // Rebuilds the payload the strategy must have sent from the operation itself. A cancel
            // of order "7" expects {"order_id": "7"}, and an additional field in the request
            // breaks the match.
            JsonValue expected;
            if (action == u"submit")
                expected = operation.value(u"order");
            else if (action == u"cancel")
                expected = JsonObject{{QStringLiteral("order_id"), operation.value(u"order_id")}};
            else
                expected = JsonObject{{QStringLiteral("group_id"), operation.value(u"group_id")},
                                      {QStringLiteral("quantity"), operation.value(u"quantity")}};
            // The request must use the action's method, come from the open bar callback of this
            // run and have the orders capability; the answer must carry the request's id and the
            // very result of the replay.
            const bool bound = request.value(u"method").toString() == methods.value(action) && !callback_.isNull() &&
                               phase_ == u"bar" &&
                               params.value(u"run_id") == config_.value(u"cash_configuration").toObject().value(u"run_id") &&
                               params.value(u"callback_id") == callback_ && ordersGranted_ &&
                               same(params.value(u"payload"), expected) && answer.value(u"id") == request.value(u"id") &&
                               answer.contains(u"result") && same(answer.value(u"result"), result);
            if (!bound)
                throw FormatException(QStringLiteral("Cash request/result binding mismatch"));
        } else if (action == u"bar") {
            // Looks for the begin in the batch instead of in callback_, since the event may follow
            // the transaction and not have been stepped through yet. Warmup is accepted for bars,
            // while order requests need phase "bar".
            const JsonObject *begin = count(events, u"callback.begin") == 1 ? first(events, u"callback.begin") : nullptr;
            const QString phase = begin ? begin->value(u"phase").toString() : QString();
            if (!begin || (phase != u"bar" && phase != u"warmup") ||
                !sameInstant(begin->value(u"simulation_time").toString(),
                             operation.value(u"bar").toObject().value(u"close_time").toString()))
                throw FormatException(QStringLiteral("Cash bar/callback boundary mismatch"));
        } else if (action == u"finish" && count(events, u"runtime.exited") == 0) {
            // A finish recorded together with runtime.exited skips this branch and needs no stop
            // callback.
            const JsonObject *begin = count(events, u"callback.begin") == 1 ? first(events, u"callback.begin") : nullptr;
            if (!begin || begin->value(u"phase").toString() != u"stop")
                throw FormatException(QStringLiteral("Cash finish boundary mismatch"));
        }
    }

    QString directory_;
    QuantSchemaValidator validator_;
    QuantReadCancelled cancelled_;
    JsonObject config_;
    // The state after the last accepted transaction; replaced as a whole and never changed
    // halfway.
    QuantCashBook book_;
    SameReplayValueRun sameRecord_;
    QuantCashBook initialBook_;
    bool ordersGranted_ = false;
    bool prepared_ = false;
    bool initialized_ = false;
    bool exited_ = false;
    // Null while no callback is open.
    JsonValue callback_;
    QString phase_;
    QuantCashReport report_;
    qint64 records_ = 0;
    std::array<qint64, 2> checkpoint_{0, 0};
    // Collected but not yet handed to a thread. They are newer than the pending ones, which are
    // therefore checked first.
    std::vector<Link> links_;
    std::vector<Link> pendingLinks_;
    std::future<std::vector<QString>> pendingDigests_;
    QuantVerifiedCashRead read_;
};

// Takes out what selectVerifiedFrame puts back: the frame comes from the decoded state, and the
// curve is cut again from the one under performance. The kept result is smaller for it.
JsonObject withoutFrame(JsonObject result)
{
    JsonObject replay = result.value(u"replay").toObject();
    replay.remove(u"frame");
    replay.remove(u"equity_curve");
    result.insert(QStringLiteral("replay"), replay);
    return result;
}

// Looks at all entries and does not rely on their order. With event numbers 3, 5 and 8 and a limit
// of 5, it keeps 3 and 5. An entry without a number counts as 0.
JsonArray upTo(const JsonArray &entries, qint64 eventSeq)
{
    JsonArray kept;
    for (const JsonValue &entry : entries) {
        if (integerOf(entry.toObject().value(u"event_seq")) <= eventSeq)
            kept.append(entry);
    }
    return kept;
}

// Completes a kept result for one timeline entry: state and valuation are added to the frame, and
// events, bars and curve are cut at the frame's event number. The valuation is computed again by
// restoring a book from the state.
JsonObject selectVerifiedFrame(const QuantVerifiedCashRead &cached, const JsonObject &state, const JsonObject &schema,
                               qsizetype index)
{
    JsonObject result = cached.result;
    JsonObject replay = result.value(u"replay").toObject();
    const JsonArray timeline = replay.value(u"timeline").toArray();
    if (index < 0 || index >= timeline.size())
        throw ArgumentError(QStringLiteral("Replay frame outside committed record"));
    JsonObject frame = timeline.at(index).toObject();
    frame.insert(QStringLiteral("state"), state);
    frame.insert(QStringLiteral("valuation"), QuantCashBook::restore(state, QuantSchemaValidator(schema)).valuation());
    const qint64 eventSeq = integerOf(frame.value(u"event_seq"));
    replay.insert(QStringLiteral("frame"), frame);
    replay.insert(QStringLiteral("order_events"), upTo(replay.value(u"order_events").toArray(), eventSeq));
    replay.insert(QStringLiteral("bars"), upTo(replay.value(u"bars").toArray(), eventSeq));
    // By the report's own rule, so that a reused read equals a full one.
    replay.insert(QStringLiteral("equity_curve"),
                  upTo(result.value(u"performance").toObject().value(u"equity_curve").toArray(), eventSeq));
    result.insert(QStringLiteral("replay"), replay);
    return result;
}

// Checks a line without parsing it. The fixed head and the tail with the expected digest must
// match byte for byte, and what lies between them must hash to that digest.
bool matchesVerifiedRecord(QByteArrayView line, const QString &digest)
{
    static const QByteArray head = QByteArrayLiteral("{\"payload\":");
    const QByteArray tail = QByteArrayLiteral(",\"sha256\":\"") + digest.toLatin1() + QByteArrayLiteral("\"}\n");
    // The head has 11 bytes, so 13 leaves at least two for the payload and keeps the slice's
    // length from going negative.
    if (line.size() < tail.size() + 13 || !line.startsWith(head) || !line.endsWith(tail))
        return false;
    return quantSha256(line.sliced(head.size(), line.size() - head.size() - tail.size())) == digest;
}

// The verified prefix read again in blocks of whole lines, each block's
// lines checked against their kept digests on all cores: hashing the
// journal's bytes is most of a reused read, and the lines are independent.
class VerifiedBlock {
public:
    // There is one offset more than there are lines; the initial single 0 therefore holds no line
    // and forces the first read.
    bool holds(qsizetype line) const { return line >= first_ && line < first_ + qsizetype(offsets_.size()) - 1; }

    // The line must lie in the block, and the view is valid only until the next read replaces the
    // bytes.
    QByteArrayView line(qsizetype line) const
    {
        const qsizetype at = line - first_;
        return QByteArrayView(bytes_.constData() + offsets_[std::size_t(at)],
                              offsets_[std::size_t(at) + 1] - offsets_[std::size_t(at)]);
    }

    // Reads the block that starts at line; false when the file ends early
    // or a line is not the one verified.
    bool read(QFile &file, const QuantVerifiedCashRead &cached, qsizetype line)
    {
        first_ = line;
        offsets_.assign(1, 0);
        // The first line is taken whatever its size, so a line longer than a block still gets
        // through. A block can exceed the limit by part of its last line.
        for (qsizetype next = line; next < cached.lengths.size() && (next == line || offsets_.back() < kBlockBytes); ++next)
            offsets_.push_back(offsets_.back() + cached.lengths.at(next));
        bytes_.resize(offsets_.back());
        if (file.read(bytes_.data(), bytes_.size()) != bytes_.size())
            return false;
        std::vector<qsizetype> lines(offsets_.size() - 1);
        std::iota(lines.begin(), lines.end(), qsizetype(0));
        // The flag only ever goes from true to false, so relaxed access is enough; blockingMap
        // returns after the workers are done. Lines not yet started when a mismatch is seen are
        // skipped.
        std::atomic<bool> matched{true};
        QtConcurrent::blockingMap(lines, [&](qsizetype at) {
            if (matched.load(std::memory_order_relaxed) && !matchesVerifiedRecord(this->line(first_ + at), cached.digests.at(first_ + at)))
                matched.store(false, std::memory_order_relaxed);
        });
        return matched.load();
    }

private:
    static constexpr qint64 kBlockBytes = 32 * 1024 * 1024;
    qsizetype first_ = 0;
    std::vector<qint64> offsets_{0};
    QByteArray bytes_;
};

// Returns nothing when the kept read does not fit the files, which sends the caller to the full
// read. Unreadable files and cancellation throw instead.
std::optional<JsonObject> readMatchingCashPrefix(const QString &runDirectory, const JsonObject &schema,
                                                 const QuantVerifiedCashRead &cached, const QuantReadCancelled &cancelled)
{
    const JsonObject config = readConfig(runDirectory);
    if (quantCashReadIdentity(runDirectory, config, schema) != cached.identity)
        return std::nullopt;
    const bool framed = !cached.frames.isEmpty();
    // Only the newest frame is rebuilt. The -1 values are a filler that is not read, because frame
    // is then null.
    const std::array<qint64, 4> last = framed ? cached.frames.back() : std::array<qint64, 4>{-1, -1, -1, -1};
    const std::array<qint64, 4> *frame = framed ? &last : nullptr;
    QFile file(journalPath(runDirectory));
    if (!file.open(QIODevice::ReadOnly))
        throw FileSystemException(QStringLiteral("Cannot open file"), file.fileName());
    if (file.size() < cached.verifiedLength)
        return std::nullopt;
    QuantCashStateCodec codec;
    std::optional<JsonObject> state;
    qint64 total = 0;
    VerifiedBlock block;
    for (qsizetype line = 0; line < cached.lengths.size(); ++line) {
        checkCancelled(cancelled);
        // The digest check happens when a block is loaded, so it covers the lines that are skipped
        // below as well as the decoded ones.
        if (!block.holds(line) && !block.read(file, cached, line))
            return std::nullopt;
        const QByteArrayView bytes = block.line(line);
        const qint64 length = bytes.size();
        total += length;
        if (!frame || line < (cached.compact ? (*frame)[2] : (*frame)[0]) || line > (*frame)[0])
            continue;
        // The line's final newline is cut off before decoding.
        JsonObject payload =
            decodeQuantJson(QString::fromUtf8(bytes.chopped(1))).asObject().value(u"payload").toObject();
        if (cached.compact) {
            // Events before the checkpoint are removed, since the codec has to begin with the
            // checkpoint's own state.
            if (line == (*frame)[2]) {
                JsonArray events = payload.value(u"events").toArray();
                JsonArray kept;
                for (qsizetype i = (*frame)[3]; i < events.size(); ++i)
                    kept.append(events.at(i));
                payload.insert(QStringLiteral("events"), kept);
                // Checkpoint and frame share a line, and the cut has shifted the positions: with
                // frame {90, 5, 90, 2}, the wanted event is now at index 3.
                if (line == (*frame)[0]) {
                    const JsonObject expanded = codec.transform(payload);
                    state = stateOf(expanded.value(u"events").toArray().at((*frame)[1] - (*frame)[3]).toObject()).toObject();
                    continue;
                }
            }
            // Lines in between only move the codec forward; the full expansion is made for the
            // frame's line alone.
            if (line != (*frame)[0]) {
                codec.follow(payload);
                continue;
            }
            const JsonObject expanded = codec.transform(payload);
            state = stateOf(expanded.value(u"events").toArray().at((*frame)[1]).toObject()).toObject();
        } else if (line == (*frame)[0]) {
            state = stateOf(payload.value(u"events").toArray().at((*frame)[1]).toObject()).toObject();
        }
    }
    if (total != cached.verifiedLength)
        return std::nullopt;
    // Looks at what follows the verified part. An unfinished line without a newline is tolerated,
    // but a newline means that another record was completed, which the kept result does not
    // contain.
    for (;;) {
        const QByteArray chunk = file.read(kChunk);
        if (chunk.isEmpty()) {
            // An empty chunk before the end of the file is a failed read, not the end.
            if (file.atEnd())
                break;
            throw FileSystemException(QStringLiteral("Journal truncated during read"), QString());
        }
        if (chunk.contains('\n'))
            return std::nullopt;
    }
    if (!frame || !state)
        throw ArgumentError(QStringLiteral("Replay frame outside committed record"));
    // The last frame's index is used for the timeline as well, which works because a frame and a
    // report entry are made together for the same cash event.
    return selectVerifiedFrame(cached, quantJsonClone(*state).asObject(), schema, cached.frames.size() - 1);
}

} // namespace

// An estimate of the size: 8 for a line length and 32 for a frame's four 64-bit numbers. 1000
// lines with digests of 64 characters and 1000 frames count 8000 + 64000 + 32000 = 104000, plus
// the result.
qint64 QuantVerifiedCashRead::retainedCharacters() const
{
    qint64 digestCharacters = 0;
    for (const QString &digest : digests)
        digestCharacters += digest.size();
    return 8 * qint64(lengths.size()) + resultCharacters + digestCharacters + 32 * qint64(frames.size());
}

// Covers all that the kept result depends on besides the journal's bytes: place, config, schema
// and the report formats. A change in one of them gives another digest and so a full read.
QString quantCashReadIdentity(const QString &runDirectory, const JsonObject &config, const JsonObject &schema)
{
    return quantDigest(JsonObject{{QStringLiteral("path"), QFileInfo(runDirectory).absoluteFilePath()},
                                  {QStringLiteral("config"), config},
                                  {QStringLiteral("schema"), schema},
                                  {QStringLiteral("report"), kReportFormat},
                                  {QStringLiteral("order_events"), "tavrin.quant.order-events/1"}});
}

// Tries the kept read first and falls back to the full recovery. The reply's last value tells
// which way was taken, and a reused reply passes the same shared object on.
QuantCashReadReply quantReadCashJournal(const QString &runDirectory, const JsonObject &schema,
                                        std::shared_ptr<const QuantVerifiedCashRead> cached,
                                        const QuantReadCancelled &cancelled)
{
    if (cached) {
        if (std::optional<JsonObject> reused = readMatchingCashPrefix(runDirectory, schema, *cached, cancelled))
            return QuantCashReadReply{std::move(*reused), cached, true};
    }
    CashRecovery recovery(runDirectory, schema, cancelled);
    JsonObject result = recovery.run();
    // Moved out after run has filled it. The reduced result must be set before its size is taken,
    // as the size is measured on what is kept.
    auto verified = std::make_shared<QuantVerifiedCashRead>(std::move(recovery.verification()));
    verified->result = withoutFrame(result);
    verified->resultCharacters = quantCanonicalSize(verified->result);
    return QuantCashReadReply{std::move(result), std::move(verified), false};
}

QuantCashReadReply quantCashReplayWork(const QString &runDirectory, const JsonObject &schema,
                                       std::shared_ptr<const QuantVerifiedCashRead> cached,
                                       const JsonObject &runDescription, const QuantReadCancelled &cancelled)
{
    const JsonObject binding = runDescription.value(u"history_binding").toObject();
    // Runs before the journal is opened, so a failure here ends the work without a read.
    quantDatasetJob(runDescription.value(u"datasets_path").toString(), quantCanonical(schema), QStringLiteral("verify-run"),
                    QuantDatasetJobInput{
                        JsonObject{{QStringLiteral("run_id"), runDescription.value(u"run_id")},
                                   {QStringLiteral("id"), binding.value(u"dataset").toObject().value(u"dataset_id")},
                                   {QStringLiteral("digest"), binding.value(u"snapshot_sha256")}},
                        std::nullopt});
    QuantCashReadReply reply = quantReadCashJournal(runDirectory, schema, std::move(cached), cancelled);
    // A journal can agree with its own config.json and still not be the run that was described, so
    // the state's config and the history binding are compared with the description too. This
    // applies to reused reads as well.
    if (!same(reply.result.value(u"state").toObject().value(u"config"), runDescription.value(u"cash_configuration")) ||
        !same(reply.result.value(u"history_binding"), runDescription.value(u"history_binding")))
        throw FormatException(QStringLiteral("现金结果与运行索引的冻结配置不一致"));
    return reply;
}

} // namespace tavrin
