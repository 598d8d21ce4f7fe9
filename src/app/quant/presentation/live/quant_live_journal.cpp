/*
 * Keeps one journal per wallet and coin as a JSON file and gives callers checked copies of it. An
 * update queues on the file's write chain, reads the journal, changes it, encodes it, decodes that
 * text again and only then writes it; a load waits for the chain and reads. Decoding has two
 * shortcuts that must give the same journal as the whole reading: unchanged file bytes return the
 * last decoded journal, and otherwise records whose bytes are known from the scope's previous
 * journal are reused. When a shortcut can't finish, decodeWhole decides and raises the error. The
 * request id and model digest at the end stand apart from this state.
 */
#include "app/quant/presentation/live/quant_live_journal.h"

#include "app/dataSdk/models/order/order_item_dto.h"
#include "app/quant/presentation/live/quant_live_journal_layout.h"
#include "app/quant/presentation/live/quant_live_record_checks.h"
#include "app/utils/json/json_parser.h"
#include "app/utils/json/json_writer.h"

#include <QCryptographicHash>
#include <QHash>
#include <QRandomGenerator>
#include <QSet>

#include <algorithm>
#include <memory>
#include <mutex>

namespace tavrin {

namespace {

// Part of where an existing journal is looked up: with another folder, file() would point
// elsewhere and readJournal would take the absent file for an empty journal.
const QString kJournalFolder = QStringLiteral("/quant/live-execution-v1");

using QuantLiveRecord::fail;
using QuantLiveRecord::objectOr;

// False for a missing member, a non-integer and an integer that doesn't fit 64 bits, so callers
// can pass the result of find() unchecked.
bool isIntegerEqual(const JsonValue *value, qint64 expected)
{
    if (!value || !value->isInteger())
        return false;
    const auto number = value->asNumber().toInt64();
    return number && *number == expected;
}

QuantLiveOwnedRecords::Entry readOwned(const JsonMember &member, qint64 coin, const QString &notAnObject)
{
    OrderId id(member.key);
    QuantLiveOwnedRecord record = QuantLiveOwnedRecord::read(id, objectOr(member.value, notAnObject), coin);
    return {std::move(id), std::move(record)};
}

// An exit must name an order the journal owns, so the owned records have to be complete before
// this is called. Other kinds are not checked against them.
QuantLivePendingIntent readPending(const JsonObject &json, const QuantLiveOwnedRecords &owned)
{
    QuantLivePendingIntent pending = QuantLivePendingIntent::read(json);
    if (pending.kind() == QuantLiveIntentKind::exit && !owned.contains(*pending.orderId()))
        fail(QStringLiteral("待核验订单恢复记录无效"));
    return pending;
}

// Reads an event and notes its id among those seen.
QuantLiveJournalEvent readEvent(const JsonValue &value, qint64 coin, QSet<QuantLiveIntentId> &seen)
{
    // The set holds only the ids of earlier events while this one is read; inserting its own id
    // first would make the event look like its own duplicate.
    QuantLiveJournalEvent event =
        QuantLiveJournalEvent::read(objectOr(value, QStringLiteral("策略成交归档恢复记录无效")), coin, seen);
    seen.insert(event.id());
    return event;
}

// Written as a JSON array so that the quoting keeps wallet and coin apart: wallet "ab" with coin 1
// gives ["ab",1]. file() locates the journal by this text, so its form must stay stable.
QByteArray scopeKey(const QString &wallet, qint64 coin)
{
    return Json::compact(JsonArray{wallet, coin});
}

// Rebuilds the value with object keys sorted at each depth, while arrays keep their order because
// it carries meaning: {"b":1,"a":[2,1]} becomes {"a":[2,1],"b":1}.
JsonValue canonical(const JsonValue &value)
{
    if (value.isObject()) {
        const JsonObject &object = value.asObject();
        QStringList keys = object.keys();
        // QString orders by UTF-16 code units.
        std::sort(keys.begin(), keys.end());
        JsonObject sorted;
        sorted.reserve(keys.size());
        for (const QString &key : keys)
            sorted.append(key, canonical(*object.find(key)));
        return sorted;
    }
    if (value.isArray()) {
        JsonArray list;
        list.reserve(value.asArray().size());
        for (const JsonValue &element : value.asArray())
            list.append(canonical(element));
        return list;
    }
    return value;
}

} // namespace

// Checks nothing itself; the rules between records are enforced on decoding, which is why update
// decodes its own output before writing it.
QuantLiveJournal::QuantLiveJournal(QString wallet, qint64 coin, QuantLiveOwnedRecords owned,
                                   QList<QuantLiveJournalEvent> events,
                                   std::optional<QuantLivePendingIntent> pending)
    : wallet(std::move(wallet)), coin(coin), owned(std::move(owned)), events(std::move(events)),
      pending(std::move(pending))
{
}

// The reference reading, from the full text and without any remembered records. Its failures are
// the ones callers see, since the partial reading drops its own and falls back to this.
QuantLiveJournal QuantLiveJournal::decodeWhole(QByteArrayView utf8, const QString &wallet, qint64 coin)
{
    JsonParseOptions options;
    options.maxBytes = QuantStateFile::kMaxBytes;
    const JsonValue parsed = Json::parse(utf8, options);
    const QString shape = QStringLiteral("策略执行恢复记录格式无效");
    const JsonObject &top = objectOr(parsed, shape);
    const JsonValue *walletValue = top.find(u"wallet");
    const JsonValue *owned = top.find(u"owned");
    const JsonValue *events = top.find(u"events");
    // The wallet and coin stored inside must match the scope asked for, so a journal of another
    // scope is refused even if found at this path. The null tests come before the uses they guard.
    if (!isIntegerEqual(top.find(u"version"), 1) || !walletValue || !walletValue->isString()
        || walletValue->asString() != wallet || !isIntegerEqual(top.find(u"coin"), coin) || !owned
        || !owned->isObject() || !events || !events->isArray())
        fail(shape);

    QuantLiveOwnedRecords records;
    records.reserve(owned->asObject().size());
    for (const JsonMember &entry : owned->asObject()) {
        QuantLiveOwnedRecords::Entry read = readOwned(entry, coin, shape);
        records.insert(std::move(read.id), std::move(read.record));
    }

    std::optional<QuantLivePendingIntent> pending;
    // A missing member and an explicit null both mean that no intent is pending. This runs after
    // the owned loop because an exit is checked against those records.
    if (const JsonValue *value = top.find(u"pending"); value && !value->isNull())
        pending = readPending(objectOr(*value, QStringLiteral("待核验订单恢复记录无效")), records);

    QList<QuantLiveJournalEvent> read;
    read.reserve(events->asArray().size());
    QSet<QuantLiveIntentId> seen;
    for (const JsonValue &event : events->asArray())
        read.append(readEvent(event, coin, seen));

    return QuantLiveJournal(wallet, coin, std::move(records), std::move(read), std::move(pending));
}

namespace {

// The records of the journal last decoded for a scope, by their bytes: a
// record's checks are a function of its bytes and the scope, so a record
// found again byte for byte needs neither reading nor checking, and an
// update reads only what changed since.
struct KnownRecords {
    QString wallet;
    qint64 coin = 0;
    // Must be filled before the maps and never changed or replaced afterwards, or the keys would
    // view freed memory.
    QByteArray bytes; // the journal they were read from; the keys view it
    QHash<QByteArrayView, QuantLiveOwnedRecords::Entry> owned;
    QHash<QByteArrayView, QuantLiveJournalEvent> events;
};

// A few scopes are kept, the latest first: a terminal trades a handful.
constexpr size_t kKnownScopes = 8;

std::mutex &knownMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::vector<std::shared_ptr<const KnownRecords>> &knownScopes()
{
    static std::vector<std::shared_ptr<const KnownRecords>> scopes;
    return scopes;
}

// The shared pointer is copied out under the lock, so the caller can go on using the records, and
// the bytes their keys view, after another thread has dropped the scope from the list.
std::shared_ptr<const KnownRecords> knownRecords(const QString &wallet, qint64 coin)
{
    const std::lock_guard lock(knownMutex());
    for (const auto &known : knownScopes()) {
        if (known->coin == coin && known->wallet == wallet)
            return known;
    }
    return nullptr;
}

void remember(QByteArrayView utf8, const QuantLiveJournalLayout &layout, const QuantLiveJournal &journal)
{
    // A key written twice reads as one member: such bytes are not kept.
    if (qsizetype(layout.owned.size()) != journal.owned.size() || qsizetype(layout.events.size()) != journal.events.size())
        return;
    auto known = std::make_shared<KnownRecords>();
    known->wallet = journal.wallet;
    known->coin = journal.coin;
    // A deep copy, as the caller's buffer may go away while the scope is remembered. The keys
    // below are therefore cut from this copy and not from utf8.
    known->bytes = utf8.toByteArray();
    known->owned.reserve(journal.owned.size());
    // Spans and records are paired by position alone. The size test above keeps the iterators in
    // step, and both sides must follow the order in the text.
    auto member = journal.owned.begin();
    for (const QuantLiveJournalLayout::Span &span : layout.owned)
        known->owned.insert(span.in(known->bytes), *member++);
    known->events.reserve(journal.events.size());
    auto event = journal.events.cbegin();
    for (const QuantLiveJournalLayout::Span &span : layout.events)
        known->events.insert(span.in(known->bytes), *event++);
    const std::lock_guard lock(knownMutex());
    auto &scopes = knownScopes();
    // Replaces the scope's former entry and puts the new one in front, so a scope appears once. A
    // ninth scope pushes out the last in the list.
    std::erase_if(scopes, [&](const auto &kept) { return kept->coin == journal.coin && kept->wallet == journal.wallet; });
    scopes.insert(scopes.begin(), std::move(known));
    if (scopes.size() > kKnownScopes)
        scopes.pop_back();
}

// One part read alone, with the nesting it has inside the journal.
JsonValue parsePart(const QByteArray &text, int depthInJournal)
{
    // Takes off the levels that surround the part in the journal, so that it meets the same depth
    // limit as in a whole reading. An event sits inside the top object and the events array, hence
    // 2; the pending intent sits inside the top object only, hence 1.
    JsonParseOptions options;
    options.maxDepth -= depthInJournal;
    return Json::parse(text, options);
}

// The journal from its parts, each record known or read and checked alone;
// nothing when any part fails, which the whole reading then names.
std::optional<QuantLiveJournal> decodeKnown(QByteArrayView utf8, const QuantLiveJournalLayout &layout,
                                            const KnownRecords &known)
{
    try {
        QuantLiveOwnedRecords owned;
        owned.reserve(qsizetype(layout.owned.size()));
        QSet<OrderId> keys;
        keys.reserve(qsizetype(layout.owned.size()));
        for (const QuantLiveJournalLayout::Span &span : layout.owned) {
            const QByteArrayView bytes = span.in(utf8);
            std::optional<QuantLiveOwnedRecords::Entry> entry;
            if (const auto found = known.owned.constFind(bytes); found != known.owned.cend()) {
                // A copy, so the moves further down leave the remembered record intact.
                entry = *found;
            } else {
                // A span covers key and value, which is not JSON by itself; the added braces stand
                // in for the owned object, leaving just the top object, 1 level, to account for.
                // The empty error text is never shown, as the catch below discards it.
                const JsonValue wrapped = parsePart('{' + bytes.toByteArray() + '}', 1);
                entry = readOwned(*wrapped.asObject().begin(), known.coin, QString());
            }
            // Two members may name the same order. Giving up here leaves the outcome to the whole
            // reading instead of deciding it in a second place.
            if (keys.contains(entry->id))
                return std::nullopt;
            keys.insert(entry->id);
            owned.insert(std::move(entry->id), std::move(entry->record));
        }
        // Not remembered between decodings: its validity depends on the owned records as well as
        // on its own bytes, so it is read and checked afresh.
        std::optional<QuantLivePendingIntent> pending;
        if (layout.pending)
            pending = readPending(parsePart(layout.pending->in(utf8).toByteArray(), 1).asObject(), owned);
        QList<QuantLiveJournalEvent> events;
        events.reserve(qsizetype(layout.events.size()));
        QSet<QuantLiveIntentId> seen;
        seen.reserve(qsizetype(layout.events.size()));
        for (const QuantLiveJournalLayout::Span &span : layout.events) {
            const QByteArrayView bytes = span.in(utf8);
            if (const auto found = known.events.constFind(bytes); found != known.events.cend()) {
                // A remembered event skips readEvent, so the duplicate test and the noting of its
                // id have to be done here.
                if (seen.contains(found->id()))
                    return std::nullopt;
                seen.insert(found->id());
                events.append(*found);
                continue;
            }
            events.append(readEvent(parsePart(bytes.toByteArray(), 2), known.coin, seen));
        }
        return QuantLiveJournal(known.wallet, known.coin, std::move(owned), std::move(events), std::move(pending));
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace

// Tries the cheap way first and falls back to the whole reading when the text is too large, has no
// recognised layout, belongs to a scope not yet remembered, or fails in parts.
QuantLiveJournal QuantLiveJournal::decode(QByteArrayView utf8, const QString &wallet, qint64 coin)
{
    if (utf8.size() > QuantStateFile::kMaxBytes)
        return decodeWhole(utf8, wallet, coin);
    const std::optional<QuantLiveJournalLayout> layout = QuantLiveJournalLayout::find(utf8, wallet, coin);
    if (!layout)
        return decodeWhole(utf8, wallet, coin);
    std::optional<QuantLiveJournal> journal;
    if (const auto known = knownRecords(wallet, coin))
        journal = decodeKnown(utf8, *layout, *known);
    if (!journal)
        journal = decodeWhole(utf8, wallet, coin);
    // Also done after a partial reading, so the next decoding compares with the latest bytes and
    // records that have gone are dropped.
    remember(utf8, *layout, *journal);
    return std::move(*journal);
}

// Update decodes this output again, so a member added here needs its counterpart in the decoding.
// No pending intent is written as null.
JsonObject QuantLiveJournal::toJson() const
{
    JsonObject out;
    out.append(QStringLiteral("version"), 1);
    out.append(QStringLiteral("wallet"), wallet);
    out.append(QStringLiteral("coin"), coin);
    out.append(QStringLiteral("owned"), owned.toJson());
    JsonArray written;
    written.reserve(events.size());
    for (const QuantLiveJournalEvent &event : events)
        written.append(event.toJson());
    out.append(QStringLiteral("events"), written);
    out.append(QStringLiteral("pending"), pending ? JsonValue(pending->toJson()) : JsonValue(nullptr));
    return out;
}

namespace {

QuantStateFile::Chains &journalWrites()
{
    static QuantStateFile::Chains chains;
    return chains;
}

// The bytes of each file as last decoded (or written) here, with their
// journal: decoding is a function of the bytes and the scope, so bytes
// found unchanged need not be decoded again; any other bytes are.
struct Decoded {
    QByteArray bytes;
    QuantLiveJournal journal;
};

// Has no lock, unlike the known scopes, so loads and updates must run on one thread.
QHash<QString, Decoded> &lastDecoded()
{
    static QHash<QString, Decoded> decoded;
    return decoded;
}

// A hit needs equal bytes, not just an equal path, so a file changed from outside is decoded anew.
// A failed decoding throws before the insert and leaves the former entry.
QuantLiveJournal decodeFile(const QString &path, const QByteArray &bytes, const QString &wallet, qint64 coin)
{
    const auto found = lastDecoded().constFind(path);
    if (found != lastDecoded().cend() && found->bytes == bytes && found->journal.wallet == wallet
        && found->journal.coin == coin)
        return found->journal;
    QuantLiveJournal journal = QuantLiveJournal::decode(bytes, wallet, coin);
    lastDecoded().insert(path, Decoded{bytes, journal});
    return journal;
}

QCoro::Task<QuantLiveJournal> readJournal(QString path, QString wallet, qint64 coin)
{
    const QuantStateFile::Read read = co_await QuantStateFile::read(path);
    if (read.exists) {
        if (read.tooLarge)
            fail(QStringLiteral("策略执行恢复记录格式无效"));
        co_return decodeFile(path, read.bytes, wallet, coin);
    }
    // No journal but a temporary file means a write had begun and its content is unknown;
    // returning an empty journal would hide orders the run may own. With neither file, the scope
    // simply starts empty.
    if (read.temporaryExists)
        fail(QStringLiteral("策略执行恢复记录写入未完成，禁止下单"));
    co_return QuantLiveJournal(wallet, coin);
}

} // namespace

QuantLiveJournalStore::QuantLiveJournalStore(QString supportDirectory) : supportDirectory_(std::move(supportDirectory))
{
}

QString QuantLiveJournalStore::file(const QString &wallet, qint64 coin) const
{
    return QuantStateFile::locate(supportDirectory_, kJournalFolder, scopeKey(wallet, coin));
}

// Waits for writes already queued on the path, so it doesn't read a state they are about to
// replace. The result is a snapshot: changes go through update, not through a load followed by a
// write.
QCoro::Task<QuantLiveJournal> QuantLiveJournalStore::load(QString wallet, qint64 coin) const
{
    const QString path = file(wallet, coin);
    co_await QuantStateFile::waitFor(journalWrites(), path);
    co_return co_await readJournal(path, wallet, coin);
}

QCoro::Task<QuantLiveJournal> QuantLiveJournalStore::update(QString wallet, qint64 coin, Mutation mutation) const
{
    const QString path = file(wallet, coin);
    // Reading inside the chained step, not before it, lets two queued updates build on each other:
    // the second sees what the first wrote. The captures live in the closure and not in the
    // coroutine's frame, so the closure is handed over to the chain.
    auto step = [path, wallet, coin, mutation = std::move(mutation)]() -> QCoro::Task<QuantLiveJournal> {
        QuantLiveJournal journal = co_await readJournal(path, wallet, coin);
        mutation(journal);
        const QByteArray text = Json::compact(journal.toJson());
        // Runs the new text through the same checks as a later load. If the mutation broke a rule
        // this throws before the write, and the file keeps its former content.
        QuantLiveJournal committed = QuantLiveJournal::decode(text, wallet, coin);
        co_await QuantStateFile::write(path, text);
        // Only after the write has succeeded, so a failed write leaves the entry of the former
        // bytes in place.
        lastDecoded().insert(path, Decoded{text, committed});
        co_return committed;
    };
    co_return co_await QuantStateFile::chain<QuantLiveJournal>(journalWrites(), path, std::move(step));
}

// 24 random bytes from the system generator, two hex digits each, give 48 characters. The padding
// keeps the length fixed: 10 becomes "0a", not "a".
QString quantLiveRequestId()
{
    QString id;
    id.reserve(48);
    QRandomGenerator *random = QRandomGenerator::system();
    for (int i = 0; i < 24; ++i) {
        const quint32 value = random->bounded(256u);
        id.append(QString::number(value, 16).rightJustified(2, u'0'));
    }
    return id;
}

// SHA-256 over the canonical compact text, as 64 lowercase hex digits. Reordering an object's keys
// leaves the digest unchanged; reordering an array changes it.
QString quantLiveModelDigest(const JsonObject &model)
{
    const QByteArray text = Json::compact(canonical(model));
    return QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex());
}

} // namespace tavrin
