#include "app/quant/ziv/native_replay_pnl.h"

#include "app/quant/backtest/quant_decimal.h"
#include "app/quant/market/quant_csv_historical_data_provider.h"
#include "app/quant/presentation/replay/replay_instant.h"
#include "app/quant/presentation/replay/replay_json_text.h"
#include "app/quant/ziv/result_projection.h"
#include "app/utils/async/two_halves.h"
#include "app/utils/errors/exceptions.h"

#include <algorithm>
#include <iterator>
#include <type_traits>

namespace tavrin {

using namespace Qt::StringLiterals;

namespace {

__extension__ typedef __int128 Instant;

int unitOf(QChar unit)
{
    return int(unit.unicode());
}

int unitOf(char unit)
{
    return int(uchar(unit));
}

// The digits of an integer text already trimmed, saturating past 36 digits.
template <typename Text>
Instant integerOf(Text text)
{
    const auto failure = [&text] {
        if constexpr (std::is_same_v<Text, QByteArrayView>)
            return FormatException(u"Invalid integer: "_s + QString::fromLatin1(text));
        else
            return FormatException(u"Invalid integer: "_s + text.toString());
    };
    qsizetype at = 0;
    bool negative = false;
    if (at < text.size() && (unitOf(text[at]) == '+' || unitOf(text[at]) == '-'))
        negative = unitOf(text[at++]) == '-';
    if (at == text.size())
        throw failure();
    Instant out = 0;
    int digits = 0;
    for (; at < text.size(); ++at) {
        const int c = unitOf(text[at]);
        if (c < '0' || c > '9')
            throw failure();
        if (digits > 0 || c != '0')
            ++digits;
        if (digits <= 36)
            out = out * 10 + (c - '0');
    }
    if (digits > 36) {
        out = 1;
        for (int i = 0; i < 36; ++i)
            out *= 10;
    }
    return negative ? -out : out;
}

// A JSON value's text read as an integer of any size ("12", " -3 ");
// FormatException otherwise. Beyond 36 digits the value saturates at
// +-10^36, far past any instant, so that it still orders exactly against
// every bar's close.
Instant instantOf(const JsonValue &value)
{
    // A parsed text of ASCII is read in its bytes, without making a string
    // (its spaces are the ASCII ones a string trims).
    if (const std::optional<QByteArrayView> bytes = value.textBytes()) {
        if (std::all_of(bytes->begin(), bytes->end(), [](char c) { return uchar(c) < 0x80; }))
            return integerOf(bytes->trimmed());
    }
    const QString text = value.isString() ? value.asString().trimmed() : resultText(value).trimmed();
    return integerOf(QStringView(text));
}

Instant nanos(const QString &isoText)
{
    const std::optional<qint64> micros = replayInstantMicros(isoText);
    if (!micros)
        throw FormatException(u"Invalid date format: "_s + isoText);
    return Instant(*micros) * 1000;
}

QuantDecimal decimalText(const JsonValue &value, const char *what)
{
    if (!value.isString())
        throw StateError(QString::fromLatin1(what) + u" must be decimal text"_s);
    return QuantDecimal::parse(value.asString());
}

QuantDecimal absolute(const QuantDecimal &value)
{
    return value < QuantDecimal::zero ? -value : value;
}

// A decimal text read again and again while it mostly stays the same (a
// run's fees change only with its fills): a text equal to the one read
// before is not parsed again.
class RepeatedDecimal {
public:
    const QuantDecimal &read(const QString &text)
    {
        if (!value_ || text != text_) {
            value_ = QuantDecimal::parse(text);
            text_ = text;
        }
        return *value_;
    }

private:
    QString text_;
    std::optional<QuantDecimal> value_;
};

// The close instants and close prices of one instrument's bars.
struct InstrumentBars {
    QString instrument;
    std::vector<Instant> closes;
    QStringList prices;
};

std::vector<InstrumentBars> barsByInstrument(const JsonObject &input, std::optional<std::span<const ReplayBar>> mainBars)
{
    JsonArray streams;
    const JsonValue mainId = input.value(u"streams").isArray() ? input.value(u"main") : JsonValue();
    if (input.value(u"streams").isArray()) {
        const JsonArray rows = resultRows(input.value(u"streams"));
        const JsonValue main = input.value(u"main");
        for (const JsonValue &row : rows) {
            if (row.asObject().value(u"id") == main)
                streams.append(row);
        }
        for (const JsonValue &row : rows) {
            if (row.asObject().value(u"id") != main)
                streams.append(row);
        }
    } else {
        streams.append(input);
    }
    std::vector<InstrumentBars> out;
    const auto of = [&out](const QString &instrument) -> InstrumentBars & {
        for (InstrumentBars &bars : out) {
            if (bars.instrument == instrument)
                return bars;
        }
        out.push_back(InstrumentBars{instrument, {}, {}});
        return out.back();
    };
    for (const JsonValue &streamValue : streams) {
        const JsonValue csv = streamValue.asObject().value(u"csv");
        if (!csv.isString())
            continue;
        // The main stream comes first; its records may have been read.
        const bool main = mainBars && streamValue.isObject() && &streamValue == &*streams.begin()
                          && (mainId.isNull() || streamValue.asObject().value(u"id") == mainId);
        if (main) {
            if (mainBars->empty())
                continue;
            const QString first = (*mainBars)[0][ReplayBar::instrumentId].asString();
            if (std::any_of(out.begin(), out.end(), [&](const InstrumentBars &b) { return b.instrument == first && !b.closes.empty(); }))
                continue;
            // Mostly the main stream holds one instrument: its lists grow once.
            InstrumentBars &firstBars = of(first);
            firstBars.closes.reserve(mainBars->size());
            firstBars.prices.reserve(qsizetype(mainBars->size()));
            for (const ReplayBar &bar : *mainBars) {
                InstrumentBars &bars = of(bar[ReplayBar::instrumentId].asString());
                if (!bar.closeMicros)
                    throw FormatException(u"Invalid date format: "_s + bar[ReplayBar::closeTime].asString());
                bars.closes.push_back(Instant(*bar.closeMicros) * 1000);
                bars.prices.append(bar[ReplayBar::close].asString());
            }
            continue;
        }
        const QList<QStringList> rows = QuantCsvHistoricalDataProvider::readCsvRows(csv.asString());
        if (rows.size() < 2)
            continue;
        const QStringList &header = rows.front();
        const qsizetype instrumentAt = header.indexOf(u"instrument_id"_s);
        const qsizetype closeTimeAt = header.indexOf(u"close_time"_s);
        const qsizetype closeAt = header.indexOf(u"close"_s);
        if (instrumentAt < 0)
            continue;
        const QString first = rows.at(1).value(instrumentAt);
        if (std::any_of(out.begin(), out.end(), [&](const InstrumentBars &b) { return b.instrument == first && !b.closes.empty(); }))
            continue;
        for (qsizetype r = 1; r < rows.size(); ++r) {
            const QStringList &row = rows.at(r);
            InstrumentBars &bars = of(row.value(instrumentAt));
            bars.closes.push_back(nanos(row.value(closeTimeAt)));
            bars.prices.append(row.value(closeAt));
        }
    }
    return out;
}

// One entry of the shared-cash journal.
struct JournalRecord {
    QString account;
    QuantDecimal gross;
    Instant sequence;
    Instant time;
};

// The journal's records in time, account and sequence order, or none when
// the journal is missing or any row or entry does not read.
std::optional<std::vector<JournalRecord>> journalRecords(const JsonObject &report)
{
    const JsonArray rows = resultRows(report.value(u"journal"));
    if (rows.isEmpty())
        return std::nullopt;
    std::vector<JournalRecord> records;
    QStringList accounts;
    try {
        for (const JsonValue &rowValue : rows) {
            const JsonObject &row = rowValue.asObject();
            const JsonValue account = row.value(u"account");
            if (!account.isString() || accounts.contains(account.asString()))
                return std::nullopt;
            accounts.append(account.asString());
            const JsonArray entries = resultRows(row.value(u"entries"));
            if (entries.isEmpty())
                return std::nullopt;
            for (const JsonValue &entryValue : entries) {
                const JsonObject &entry = entryValue.asObject();
                const JsonValue gross = resultMap(entry.value(u"after")).value(u"realized_gross");
                if (!gross.isString())
                    return std::nullopt;
                records.push_back(JournalRecord{account.asString(), QuantDecimal::parse(gross.asString()),
                                                instantOf(entry.value(u"sequence")),
                                                instantOf(entry.value(u"timestamp_ns"))});
            }
        }
    } catch (const FormatException &) {
        return std::nullopt;
    }
    std::stable_sort(records.begin(), records.end(), [](const JournalRecord &a, const JournalRecord &b) {
        if (a.time != b.time)
            return a.time < b.time;
        if (a.account != b.account)
            return a.account < b.account;
        return a.sequence < b.sequence;
    });
    return records;
}

// One position row as the join reads it again and again: its texts found
// once, its figures parsed when first needed (a row without a mark is never
// parsed), as nativeReplayPositionPnl reads them.
class HeldPosition {
public:
    explicit HeldPosition(JsonObject row) : position(std::move(row))
    {
        symbol = resultText(position.value(u"symbol"));
        account_ = resultMap(position.value(u"account"));
        side_ = position.value(u"side");
        if (const JsonValue *value = account_.find(u"unrealized_pnl")) {
            if (!value->isString())
                throw StateError(u"持仓的未实现盈亏不是文本"_s);
            own = value->asString();
        }
    }

    // |q| x mark - |cost| for a long, |cost| - |q| x mark for a short; none
    // when quantity, cost or mark is not text.
    std::optional<QuantDecimal> pnlAt(const std::optional<QString> &mark)
    {
        if (!mark)
            return std::nullopt;
        if (!figures_) {
            const JsonValue quantity = account_.value(u"quantity");
            const JsonValue cost = account_.value(u"cost");
            if (!quantity.isString() || !cost.isString())
                return std::nullopt;
            const QuantDecimal q = QuantDecimal::parse(quantity.asString());
            figures_ = Figures{absolute(q), absolute(QuantDecimal::parse(cost.asString())),
                               side_ == JsonValue(u"short"_s) || q < QuantDecimal::zero};
        }
        const QuantDecimal value = figures_->quantity * QuantDecimal::parse(*mark);
        return figures_->isShort ? figures_->cost - value : value - figures_->cost;
    }

    JsonObject position;
    QString symbol;
    // The symbol's place among the instruments with bars, -1 for none.
    int instrument = -1;
    std::optional<QString> own;

private:
    struct Figures {
        QuantDecimal quantity;
        QuantDecimal cost;
        bool isShort = false;
    };
    JsonObject account_;
    JsonValue side_;
    std::optional<Figures> figures_;
};

} // namespace

std::optional<QString> nativeReplayPositionPnl(const JsonObject &account, const std::optional<QString> &mark,
                                               const JsonValue &side)
{
    if (const JsonValue *own = account.find(u"unrealized_pnl")) {
        if (!own->isString())
            throw StateError(u"持仓的未实现盈亏不是文本"_s);
        return own->asString();
    }
    const JsonValue quantityValue = account.value(u"quantity");
    const JsonValue costValue = account.value(u"cost");
    if (!quantityValue.isString() || !costValue.isString() || !mark)
        return std::nullopt;
    const QuantDecimal quantity = QuantDecimal::parse(quantityValue.asString());
    const QuantDecimal cost = absolute(QuantDecimal::parse(costValue.asString()));
    const QuantDecimal value = absolute(quantity) * QuantDecimal::parse(*mark);
    const bool isShort = side == JsonValue(u"short"_s) || quantity < QuantDecimal::zero;
    return (isShort ? cost - value : value - cost).toString();
}

JsonObject nativeReplayPosition(const JsonObject &position, const std::optional<QString> &mark)
{
    const std::optional<QString> pnl =
        nativeReplayPositionPnl(resultMap(position.value(u"account")), mark, position.value(u"side"));
    return QuantReplayPosition{position, mark, pnl, std::nullopt}.row();
}

std::optional<NativeReplayStamps::Key> NativeReplayStamps::integerKey(const JsonValue *first, const JsonValue &second)
{
    // Only a text that is the integer's own decimal form: other texts of
    // the same number are other keys.
    const auto unitOf = [](auto unit) -> int {
        if constexpr (std::is_same_v<decltype(unit), QChar>)
            return int(unit.unicode());
        else
            return int(unit);
    };
    const auto digitsOf = [&unitOf](auto text) -> std::optional<Wide> {
        const bool negative = !text.isEmpty() && text.front() == u'-';
        qsizetype at = negative ? 1 : 0;
        const qsizetype digits = text.size() - at;
        if (digits < 1 || digits > 36 || (text[at] == u'0' && (digits > 1 || negative)))
            return std::nullopt;
        // Eighteen digits fit in 64 bits, where the arithmetic is cheap;
        // only longer texts go on in 128.
        quint64 low = 0;
        for (const qsizetype end = std::min(text.size(), at + 18); at < end; ++at) {
            const int c = unitOf(text[at]);
            if (c < '0' || c > '9')
                return std::nullopt;
            low = low * 10 + quint64(c - '0');
        }
        Wide out = Wide(low);
        for (; at < text.size(); ++at) {
            const int c = unitOf(text[at]);
            if (c < '0' || c > '9')
                return std::nullopt;
            out = out * 10 + (c - '0');
        }
        return negative ? -out : out;
    };
    const auto canonical = [&digitsOf](const JsonValue &value) -> std::optional<Wide> {
        if (const std::optional<QByteArrayView> bytes = value.textBytes())
            return digitsOf(*bytes);
        if (value.isString())
            return digitsOf(QStringView(value.asString()));
        // A JSON integer has no leading zeros: its text is its own form,
        // save for "-0".
        if (value.isNumber() && value.asNumber().isInteger()) {
            const std::optional<qint64> integer = value.asNumber().toInt64();
            if (integer && *integer != 0)
                return Wide(*integer);
        }
        return digitsOf(QStringView(resultText(value)));
    };
    const std::optional<Wide> b = canonical(second);
    if (!b)
        return std::nullopt;
    if (!first)
        return Key{0, *b};
    const std::optional<Wide> a = canonical(*first);
    if (!a)
        return std::nullopt;
    return Key{*a, *b};
}

QString NativeReplayStamps::textKey(const JsonValue *first, const JsonValue &second)
{
    return first ? resultText(*first) + u':' + resultText(second) : resultText(second);
}

void NativeReplayStamps::insert(const JsonValue *first, const JsonValue &second, JsonObject value)
{
    const std::optional<Key> key = integerKey(first, second);
    if (!key) {
        texts_.insert(textKey(first, second), std::move(value));
        return;
    }
    if (!integers_.empty() && !(integers_.back().first < *key))
        sorted_ = false;
    integers_.emplace_back(*key, std::move(value));
}

void NativeReplayStamps::sort() const
{
    std::stable_sort(integers_.begin(), integers_.end(),
                     [](const Entry &a, const Entry &b) { return a.first < b.first; });
    // Of equal keys the last inserted stands last: keep it alone.
    std::vector<Entry> kept;
    kept.reserve(integers_.size());
    for (size_t i = 0; i < integers_.size(); ++i) {
        if (i + 1 < integers_.size() && integers_[i + 1].first == integers_[i].first)
            continue;
        kept.push_back(std::move(integers_[i]));
    }
    integers_ = std::move(kept);
    sorted_ = true;
}

const JsonObject *NativeReplayStamps::find(const JsonValue *first, const JsonValue &second,
                                           std::optional<Wide> *secondValue) const
{
    sortKeys();
    return findFrom(first, second, secondValue, next_);
}

const JsonObject *NativeReplayStamps::findFrom(const JsonValue *first, const JsonValue &second,
                                               std::optional<Wide> *secondValue, size_t &next) const
{
    if (const std::optional<Key> key = integerKey(first, second)) {
        // The next entry first, then the rest by bisection.
        size_t at = next;
        if (at >= integers_.size() || integers_[at].first != *key) {
            const auto found = std::lower_bound(integers_.begin(), integers_.end(), *key,
                                                [](const Entry &entry, const Key &k) { return entry.first < k; });
            at = size_t(found - integers_.begin());
        }
        if (at < integers_.size() && integers_[at].first == *key) {
            next = at + 1;
            if (secondValue)
                *secondValue = key->second;
            return &integers_[at].second;
        }
    }
    if (texts_.isEmpty())
        return nullptr;
    const auto found = texts_.constFind(textKey(first, second));
    return found == texts_.constEnd() ? nullptr : &*found;
}

namespace {

// Maps as typed points whose records they are, and back.
QuantReplayPoints typedPoints(const std::vector<JsonObject> &points)
{
    QuantReplayPoints out;
    out.points.reserve(points.size());
    for (const JsonObject &point : points)
        out.points.push_back(QuantReplayPoint{point, std::nullopt, {}, -1, -1, std::nullopt});
    return out;
}

void writeBack(const QuantReplayPoints &typed, std::vector<JsonObject> &points)
{
    for (size_t i = 0; i < points.size(); ++i)
        points[i] = typed.values(i);
}

} // namespace

void joinNativeReplayPnl(const JsonObject &report, std::vector<JsonObject> &points,
                         const QHash<QString, JsonObject> &snapshots, const QString &initialEquity)
{
    NativeReplayStamps stamps;
    for (auto it = snapshots.constBegin(); it != snapshots.constEnd(); ++it)
        stamps.insertText(it.key(), it.value());
    QuantReplayPoints typed = typedPoints(points);
    joinNativeReplayPnl(report, typed, stamps, initialEquity);
    writeBack(typed, points);
}

NativeReplayStamps nativeReplayDecisionFrames(const JsonObject &report)
{
    NativeReplayStamps frames;
    // Read in place: a frame that is not an object has no phase.
    const JsonArray allFrames = report.value(u"frames").toArray();
    frames.reserve(size_t(allFrames.size()));
    for (const JsonValue &frameValue : allFrames) {
        if (!frameValue.isObject())
            continue;
        const JsonObject &frame = frameValue.asObject();
        const JsonValue *phase = frame.find(u"phase");
        if (phase && phase->isString() && phase->asString() == u"decision_close")
            frames.insert(nullptr, resultMember(frame, u"timestamp_ns"), resultMap(frame.value(u"account")));
    }
    return frames;
}

void joinNativeReplayPositions(const JsonObject &report, const JsonObject &input, QuantReplayPoints &points,
                               std::optional<std::span<const ReplayBar>> mainBars)
{
    joinNativeReplayPositions(input, points, mainBars, nativeReplayDecisionFrames(report));
}

namespace {

// Joins the positions of one stretch of points in time order into rows of
// its own: each point found gets its rows' places among them. Returns the
// points so joined, by place in the stretch.
std::vector<size_t> joinPositionsOf(std::span<QuantReplayPoint> points, const std::vector<InstrumentBars> &instruments,
                                    const NativeReplayStamps &frames, std::vector<QuantReplayPosition> &rows)
{
    // Instruments are few and distinct, so a scan finds a symbol's: a held
    // row looks it up once.
    const auto instrumentOf = [&instruments](const QString &symbol) -> int {
        for (size_t i = 0; i < instruments.size(); ++i) {
            if (instruments[i].instrument == symbol)
                return int(i);
        }
        return -1;
    };
    // Per instrument, how many of its bars have closed by the point.
    std::vector<size_t> passed(instruments.size(), 0);
    // The mark of an instrument: the close of its last bar passed, none
    // before its first.
    const auto markOf = [&instruments, &passed](int instrument) -> std::optional<QString> {
        if (instrument < 0)
            return std::nullopt;
        const size_t cursor = passed[size_t(instrument)];
        return cursor > 0 ? std::optional<QString>(instruments[size_t(instrument)].prices.at(qsizetype(cursor) - 1))
                          : std::nullopt;
    };
    std::vector<size_t> joined;
    JsonArray heldRows;
    bool heldRead = false;
    std::vector<HeldPosition> held;
    // Mostly one position row a point at most: the rows grow once.
    rows.reserve(points.size());
    qsizetype timestampHint = 0;
    size_t frameHint = 0;
    for (size_t p = 0; p < points.size(); ++p) {
        QuantReplayPoint &point = points[p];
        const JsonValue *timestampValue = replayMember(point.record, u"timestamp_ns", timestampHint);
        static const JsonValue none;
        const JsonValue &timestamp = timestampValue ? *timestampValue : none;
        // An integer key is the instant's own value: it is not read again.
        std::optional<Instant> keyed;
        const JsonObject *found = frames.findFrom(nullptr, timestamp, &keyed, frameHint);
        if (!found)
            continue;
        const JsonValue *positionRows = found->find(u"positions");
        if (!positionRows || !positionRows->isArray())
            continue;
        const Instant at = keyed ? *keyed : instantOf(timestamp);
        for (size_t i = 0; i < instruments.size(); ++i) {
            const std::vector<Instant> &closes = instruments[i].closes;
            while (passed[i] < closes.size() && closes[passed[i]] <= at)
                ++passed[i];
        }
        if (const JsonValue *margin = found->find(u"margin"); margin && margin->isObject())
            point.margin = *margin;
        point.positionsFirst = int(rows.size());
        // The report shares one account between the frames it holds for:
        // while the rows are the same, each is read once and only its mark
        // moves.
        if (!positionRows->asArray().isSharedWith(heldRows) || !heldRead) {
            heldRows = positionRows->asArray();
            heldRead = true;
            held.clear();
            for (const JsonValue &positionValue : heldRows) {
                HeldPosition &position = held.emplace_back(resultMap(positionValue));
                position.instrument = instrumentOf(position.symbol);
            }
        }
        for (HeldPosition &position : held) {
            std::optional<QString> mark = markOf(position.instrument);
            std::optional<QuantDecimal> computed = position.own ? std::nullopt : position.pnlAt(mark);
            rows.push_back(QuantReplayPosition{position.position, std::move(mark), position.own, std::move(computed)});
        }
        point.positionsEnd = int(rows.size());
        joined.push_back(p);
    }
    return joined;
}

} // namespace

void joinNativeReplayPositions(const JsonObject &input, QuantReplayPoints &points,
                               std::optional<std::span<const ReplayBar>> mainBars, const NativeReplayStamps &frames)
{
    if (frames.empty())
        return;
    const std::vector<InstrumentBars> instruments = barsByInstrument(input, mainBars);
    // A long run is joined in two halves side by side, each into rows of
    // its own, then the rows are put in order; a row that does not read
    // fails as the one a single pass meets first.
    frames.sortKeys();
    std::vector<QuantReplayPosition> rows[2];
    std::vector<size_t> joined[2];
    size_t starts[2] = {0, 0};
    inParts(points.points.size(), 2, [&](size_t first, size_t end) {
        const size_t half = first == 0 ? 0 : 1;
        starts[half] = first;
        joined[half] = joinPositionsOf(std::span(points.points).subspan(first, end - first), instruments, frames, rows[half]);
    });
    points.positions.reserve(points.positions.size() + rows[0].size() + rows[1].size());
    for (size_t half = 0; half < 2; ++half) {
        const int offset = int(points.positions.size());
        for (const size_t p : joined[half]) {
            QuantReplayPoint &point = points.points[starts[half] + p];
            point.positionsFirst += offset;
            point.positionsEnd += offset;
        }
        std::move(rows[half].begin(), rows[half].end(), std::back_inserter(points.positions));
    }
}

void joinNativeReplayPnl(const JsonObject &report, QuantReplayPoints &points, const NativeReplayStamps &snapshots,
                         const QString &initialEquity)
{
    const bool sharedCash = report.value(u"profile") == JsonValue(QString::fromUtf16(kZivSharedCashProfile));
    std::vector<JournalRecord> records;
    if (sharedCash) {
        std::optional<std::vector<JournalRecord>> read = journalRecords(report);
        if (!read)
            return;
        records = std::move(*read);
    }
    const QuantDecimal initial = QuantDecimal::parse(initialEquity);
    QHash<QString, QuantDecimal> lastGross;
    QuantDecimal running;
    size_t cursor = 0;
    RepeatedDecimal feesRead;
    // The split of a margin balance moves only with the balance or the
    // fees: it is worked out again only when either text changes.
    struct BalanceSplit {
        QString balance;
        QString fees;
        QuantDecimal closed;
        QuantDecimal realized;
    };
    std::optional<BalanceSplit> split;
    // The points of one run keep one key order: each key is looked up
    // first where it stood in the point before.
    qsizetype timestampHint = 0;
    qsizetype sourceHint = 0;
    qsizetype feesHint = 0;
    qsizetype equityHint = 0;
    qsizetype marginHint = 0;
    qsizetype balanceHint = 0;
    static const JsonValue none;
    const auto member = [](const JsonObject &record, QStringView key, qsizetype &hint) -> const JsonValue & {
        const JsonValue *value = replayMember(record, key, hint);
        return value ? *value : none;
    };
    for (QuantReplayPoint &point : points.points) {
        const JsonObject &record = point.record;
        const JsonValue &timestamp = member(record, u"timestamp_ns", timestampHint);
        const JsonObject *snapshot = snapshots.find(&member(record, u"source_sequence", sourceHint), timestamp);
        const JsonValue &feesValue = member(record, u"fees", feesHint);
        if (!snapshot || !feesValue.isString())
            continue;
        const QuantDecimal &fees = feesRead.read(feesValue.asString());
        const JsonValue &margin = member(*snapshot, u"margin", marginHint);
        const JsonValue &balance = margin.isObject() ? member(margin.asObject(), u"balance", balanceHint) : none;
        QuantDecimal closed;
        QuantDecimal realized;
        if (balance.isString()) {
            if (!split || split->balance != balance.asString() || split->fees != feesValue.asString()) {
                const QuantDecimal closedNow = QuantDecimal::parse(balance.asString()) - initial + fees;
                split = BalanceSplit{balance.asString(), feesValue.asString(), closedNow, closedNow - fees};
            }
            closed = split->closed;
            realized = split->realized;
        } else if (sharedCash) {
            const Instant at = instantOf(timestamp);
            closed = running;
            for (; cursor < records.size() && records[cursor].time < at; ++cursor) {
                const JournalRecord &entry = records[cursor];
                closed = closed - lastGross.value(entry.account, QuantDecimal::zero) + entry.gross;
                lastGross.insert(entry.account, entry.gross);
            }
            running = closed;
            realized = closed - fees;
        } else {
            const JsonValue &gross = resultMember(*snapshot, u"realized_gross");
            if (!gross.isString())
                continue;
            closed = QuantDecimal::parse(gross.asString());
            realized = closed - fees;
        }
        const QuantDecimal unrealized = decimalText(member(record, u"equity", equityHint), "equity") - initial - realized;
        point.pnl = QuantReplayPointPnl{closed, realized, unrealized};
    }
}

} // namespace tavrin
