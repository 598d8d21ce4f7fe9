// Ten thousand generated bar and order sequences, run through the book and
// compared with the digests that an earlier build of the book gave for
// them (tests/data/quant/cash_book_sequences.txt). Each digest covers
// every step of its sequence: the staged record (operation, result,
// steps, whole state), the state digest, the stored delta from the
// previous state, the account and valuation views, every refusal's code
// and message, and the report built from the committed states. Any change
// in what the book computes, refuses or stores shows as a changed digest.
//
// To write the file again from the build at hand (only when a change of
// the book's results is intended), run with TAVRIN_RECORD_CASH_SEQUENCES
// set to a folder: each shard writes its lines there as shard-NN.txt, to
// be joined in order.

#include "app/quant/backtest/cash/delta/quant_cash_delta_text.h"
#include "app/quant/backtest/cash/delta/quant_cash_state_codec.h"
#include "app/quant/backtest/cash/delta/quant_cash_state_delta.h"
#include "app/quant/backtest/cash/report/quant_cash_report.h"
#include "app/quant/persistence/quant_encoding.h"

#include "cash_book_fixture.h"
#include "cash_state_delta_writer.h"
#include "support/test_support.h"

#include "app/utils/json/json_parser.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace tavrin {
namespace {

using namespace cashtest;

constexpr int kSequences = 10000;
constexpr int kShards = 20;

// A small deterministic generator (splitmix64): the same sequences on
// every platform and standard library.
class Random {
public:
    explicit Random(quint64 seed) : state_(seed * 0x9E3779B97F4A7C15ULL + 12345) {}
    quint64 next()
    {
        quint64 z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    int below(int n) { return int(next() % quint64(n)); }
    bool chance(int percent) { return below(100) < percent; }
    template <typename T, std::size_t N>
    const T &pick(const T (&items)[N])
    {
        return items[below(int(N))];
    }

private:
    quint64 state_;
};

QString sequenceMinute(int i)
{
    return QDateTime::fromSecsSinceEpoch(1704067200 + qint64(i) * 60, QTimeZone::utc())
               .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) +
           QLatin1Char('Z');
}

// A price in hundredths as decimal text.
QString cents(int value)
{
    return QString::number(value / 100) + QLatin1Char('.') + QString::number(value % 100).rightJustified(2, u'0');
}

struct Generated {
    JsonObject config;
    std::vector<JsonObject> operations;
};

JsonObject generatedConfig(Random &random, const QString &model)
{
    static const char *priceSteps[] = {"0.01", "0.05", "0.5", "1"};
    static const char *quantitySteps[] = {"1", "0.001", "0.5"};
    static const char *moneySteps[] = {"0.01", "0.01", "1", "0.001"};
    static const char *notionals[] = {"0", "0", "5", "50"};
    static const char *cashes[] = {"100000", "100000", "2500", "500.5", "0"};
    static const char *feeRates[] = {"0.001", "0", "0.0025", "0.001"};
    static const char *minimumFees[] = {"0", "0", "1.5", "0.1"};
    static const char *slippages[] = {"0", "5", "12.5", "0", "9999.99"};
    JsonObject c = config(model);
    const QString quantityStep = QString::fromLatin1(random.pick(quantitySteps));
    c = withInstrument(c, QStringLiteral("price_step"), random.pick(priceSteps));
    c = withInstrument(c, QStringLiteral("quantity_step"), quantityStep);
    c = withInstrument(c, QStringLiteral("money_step"), random.pick(moneySteps));
    c = withInstrument(c, QStringLiteral("minimum_quantity"), quantityStep);
    c = withInstrument(c, QStringLiteral("minimum_notional"), random.pick(notionals));
    c = with(c, QStringLiteral("initial_cash"), random.pick(cashes));
    c = with(c, QStringLiteral("buy_fee_rate"), random.pick(feeRates));
    c = with(c, QStringLiteral("sell_fee_rate"), random.pick(feeRates));
    c = with(c, QStringLiteral("minimum_fee"), random.pick(minimumFees));
    c = with(c, QStringLiteral("slippage_bps"), random.pick(slippages));
    // Now and then a configuration the book refuses.
    if (random.chance(3)) {
        static const char *broken[][2] = {{"slippage_bps", "10000"}, {"initial_cash", "100.005"},
                                          {"minimum_fee", "-1"},     {"model_version", "tavrin.quant.cash-market/1"},
                                          {"buy_fee_rate", "x"},     {"extra", "1"}};
        const auto &entry = random.pick(broken);
        c = with(c, QString::fromLatin1(entry[0]), entry[1]);
    }
    return c;
}

JsonObject generatedBar(int index, int open, int close, int up, int down, bool warmup)
{
    JsonObject b;
    b.append(QStringLiteral("instrument_id"), "BTCUSDT");
    b.append(QStringLiteral("timeframe"), "1m");
    b.append(QStringLiteral("open_time"), sequenceMinute(index));
    b.append(QStringLiteral("close_time"), sequenceMinute(index + 1));
    b.append(QStringLiteral("open"), cents(open));
    b.append(QStringLiteral("high"), cents(std::max(open, close) + up));
    b.append(QStringLiteral("low"), cents(std::max(1, std::min(open, close) - down)));
    b.append(QStringLiteral("close"), cents(close));
    b.append(QStringLiteral("is_warmup"), warmup);
    return b;
}

Generated generate(int number)
{
    Random random(quint64(number) + 1);
    static const QString models[] = {QString(), QStringLiteral("tavrin.quant.cash-limit/1"),
                                     QStringLiteral("tavrin.quant.cash-protection/1")};
    Generated g;
    g.config = generatedConfig(random, models[number % 3]);
    static const char *quantities[] = {"1", "2", "5", "0.5", "0.001", "10", "0", "1.25"};
    static const char *percents[] = {"0", "1", "2.5", "5", "10", "150", "-1"};
    static const char *reasons[] = {"END_OF_DATA", "USER_STOP", "FAILED", "DONE"};
    const int count = 6 + random.below(22);
    int price = 5000 + random.below(10000);
    int barIndex = 0;
    int warmups = random.chance(30) ? random.below(3) : 0;
    int submitted = 0;
    for (int step = 0; step < count; ++step) {
        const int roll = random.below(100);
        if (roll < 45) {
            const int open = std::max(1, price + random.below(401) - 200);
            const int close = std::max(1, open + random.below(601) - 300);
            price = close;
            const bool warmup = warmups > 0 || random.chance(2);
            warmups = std::max(0, warmups - 1);
            int index = barIndex++;
            if (random.chance(2))
                index = std::max(0, index - 2); // out of time order
            JsonObject b = generatedBar(index, open, close, random.below(300), random.below(300), warmup);
            if (random.chance(2))
                b.insert(QStringLiteral("timeframe"), "5m");
            if (random.chance(1))
                b.insert(QStringLiteral("low"), cents(open + 1));
            g.operations.push_back(barOp(b));
        } else if (roll < 78) {
            ++submitted;
            const QString id = QStringLiteral("c%1").arg(random.chance(10) ? random.below(submitted) : submitted);
            const QString side = random.chance(55) ? kBuy : kSell;
            const QString quantity = QString::fromLatin1(random.pick(quantities));
            const int kind = random.below(3);
            const int limitPrice = std::max(1, price + random.below(601) - 300);
            JsonObject order;
            if (kind == 0 || (side == kBuy && random.chance(40))) {
                order = random.chance(50) ? market(id, side, quantity) : limit(id, side, quantity, cents(limitPrice));
                if (side == kBuy || random.chance(10)) {
                    order.insert(QStringLiteral("protection"),
                                 JsonObject{{QStringLiteral("stop_loss_percent"), random.pick(percents)},
                                            {QStringLiteral("take_profit_percent"), random.pick(percents)}});
                }
            } else if (kind == 1) {
                order = market(id, side, quantity);
            } else {
                order = limit(id, side, quantity, random.chance(10) ? cents(limitPrice) + QStringLiteral("1") : cents(limitPrice));
            }
            g.operations.push_back(submitOp(order));
        } else if (roll < 86) {
            g.operations.push_back(cancelOp(QStringLiteral("order:%1").arg(1 + random.below(submitted + 2))));
        } else if (roll < 93) {
            // Mostly one of the book's groups when it has any (picked when
            // the operation runs), with its whole quantity or another.
            if (random.chance(75)) {
                g.operations.push_back(exitOp(QStringLiteral("?%1").arg(random.below(1000)),
                                              random.chance(60) ? QStringLiteral("?") : QString::fromLatin1(random.pick(quantities))));
            } else {
                static const char *exits[] = {"0", "100", "x", "1"};
                g.operations.push_back(exitOp(QStringLiteral("group:order:%1").arg(1 + random.below(submitted + 1)),
                                              QString::fromLatin1(random.pick(exits))));
            }
        } else if (roll < 97) {
            g.operations.push_back(finishOp(QString::fromLatin1(random.pick(reasons))));
        } else {
            static const char *broken[] = {R"({"action":"bar"})", R"({"action":"jump"})", R"({})",
                                           R"({"action":"cancel","order_id":"order:1","extra":1})",
                                           R"({"action":"submit","order":{"client_order_id":"z","side":"buy","kind":"market","quantity":"1e2"}})"};
            g.operations.push_back(json(random.pick(broken)).asObject());
        }
    }
    // Half the runs end as a run does, with orders still waiting.
    if (random.chance(50))
        g.operations.push_back(finishOp(QString::fromLatin1(random.pick(reasons))));
    return g;
}

// An exit whose group is "?" and a number takes the book's group at that
// number (modulo their count), and a quantity of "?" that group's quantity.
JsonObject resolved(const JsonObject &operation, const QuantCashBook &book)
{
    const QString group = operation.value(QStringLiteral("group_id")).toString();
    if (!group.startsWith(u'?'))
        return operation;
    const JsonArray groups = book.state().value(QStringLiteral("groups")).toArray();
    if (groups.isEmpty())
        return exitOp(QStringLiteral("group:none"), QStringLiteral("1"));
    const JsonObject picked = groups.at(group.mid(1).toInt() % groups.size()).asObject();
    const QString quantity = operation.value(QStringLiteral("quantity")).toString();
    return exitOp(picked.value(QStringLiteral("group_id")).toString(),
                  quantity == u"?" ? picked.value(QStringLiteral("quantity")).toString() : quantity);
}

// The operation with its bar's members in the reverse order: the same bar
// to the contract and the book, whose canonical forms sort the members.
JsonObject withBarReversed(const JsonObject &operation)
{
    const JsonValue *bar = operation.find(u"bar");
    if (!bar || !bar->isObject())
        return operation;
    const std::vector<JsonMember> members(bar->asObject().begin(), bar->asObject().end());
    JsonObject reversed;
    for (auto member = members.rbegin(); member != members.rend(); ++member)
        reversed.append(member->key, member->value);
    JsonObject changed = operation;
    changed.insert(QStringLiteral("bar"), reversed);
    return changed;
}

// Everything the book gives for one sequence, as one digest (the first 16
// hexadecimal digits of a SHA-256 over all of it). reversedBars: every bar
// with its members in the reverse order.
QByteArray sequenceDigest(int number, bool reversedBars = false)
{
    Generated g = generate(number);
    if (reversedBars) {
        for (JsonObject &operation : g.operations)
            operation = withBarReversed(operation);
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    auto add = [&hash](const QByteArray &bytes) {
        hash.addData(bytes);
        hash.addData(QByteArrayView("\n"));
    };
    std::optional<QuantCashBook> book;
    add(QByteArray::fromStdString(outcome([&] { book = QuantCashBook::create(g.config, validator()); })));
    if (!book)
        return hash.result().toHex().left(16);
    QuantCashReport report;
    add(quantCanonicalUtf8(book->state()));
    add(book->stateDigest().toLatin1());
    add(quantCanonicalUtf8(quantCashCheckpoint(book->state())));
    report.record(book->state(), book->valuation(), JsonObject{{QStringLiteral("action"), "initial"}}, 1, "batch:1");
    qint64 sequence = 1;
    for (const JsonObject &generated : g.operations) {
        const JsonObject operation = resolved(generated, *book);
        std::optional<QuantCashStage> staged;
        add(QByteArray::fromStdString(outcome([&] { staged = book->stage(operation); })));
        if (!staged)
            continue;
        add(quantCanonicalUtf8(staged->record));
        add(staged->book.stateDigest().toLatin1());
        add(quantCanonicalUtf8(quantCashDelta(book->state(), staged->book.state())));
        add(quantCanonicalUtf8(staged->book.account()));
        add(quantCanonicalUtf8(staged->book.position()));
        add(quantCanonicalUtf8(staged->book.valuation()));
        report.record(staged->book.state(), staged->book.valuation(), operation, ++sequence, "batch:1");
        book = std::move(staged->book);
    }
    add(QByteArray::fromStdString(outcome([&] {
        add(quantCanonicalUtf8(report.build(book->valuation())));
        add(QByteArray::fromStdString(outcome([&] { QuantCashBook::restore(book->state(), validator()); })));
    })));
    return hash.result().toHex().left(16);
}

const std::vector<QByteArray> &recorded()
{
    static const std::vector<QByteArray> lines = [] {
        std::vector<QByteArray> out;
        for (const QByteArray &line : test::readData(QStringLiteral("quant/cash_book_sequences.txt")).split('\n'))
            if (!line.isEmpty() && !line.startsWith('#'))
                out.push_back(line);
        return out;
    }();
    return lines;
}

class CashBookSequenceTest : public ::testing::TestWithParam<int> {};

TEST_P(CashBookSequenceTest, GivesTheRecordedDigests)
{
    const int shard = GetParam();
    const QByteArray folder = qgetenv("TAVRIN_RECORD_CASH_SEQUENCES");
    QByteArray written;
    int differing = 0;
    for (int number = shard; number < kSequences; number += kShards) {
        const QByteArray line = QByteArray::number(number) + ' ' + sequenceDigest(number);
        written += line + '\n';
        if (!folder.isEmpty())
            continue;
        ASSERT_EQ(recorded().size(), std::size_t(kSequences));
        if (recorded()[std::size_t(number)] != line && ++differing <= 5)
            ADD_FAILURE() << "sequence " << number << ": " << line.constData() << ", recorded "
                          << recorded()[std::size_t(number)].constData();
    }
    EXPECT_EQ(differing, 0);
    if (!folder.isEmpty()) {
        QFile file(QDir(QString::fromLocal8Bit(folder)).filePath(QStringLiteral("shard-%1.txt").arg(shard, 2, 10, QLatin1Char('0'))));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(written);
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, CashBookSequenceTest, ::testing::Range(0, kShards));

// Bars whose members come in another order than the usual one are read
// by the general contract check and from their texts, not from the check
// by fields: the book's results are the same.
TEST(CashBookSequenceOrder, BarsWithTheirMembersReversedGiveTheRecordedDigests)
{
    ASSERT_EQ(recorded().size(), std::size_t(kSequences));
    int differing = 0;
    for (int number = 0; number < kSequences; number += 10) {
        const QByteArray line = QByteArray::number(number) + ' ' + sequenceDigest(number, true);
        if (recorded()[std::size_t(number)] != line && ++differing <= 5)
            ADD_FAILURE() << "sequence " << number << ": " << line.constData() << ", recorded "
                          << recorded()[std::size_t(number)].constData();
    }
    EXPECT_EQ(differing, 0);
}

// A bar handed to the book typed stages as the bar map it writes: every bar
// of every other sequence that reads as a typed bar gives, from the same book,
// the record, state, delta, views and refusal of the operation with its
// written map. The run goes on from the typed stage, so later bars and
// orders meet the states typed bars made, and its last state restores.
class CashBookTypedBarTest : public ::testing::TestWithParam<int> {};

TEST_P(CashBookTypedBarTest, StagesAsTheMapItWrites)
{
    int compared = 0;
    int differing = 0;
    for (int number = GetParam(); number < kSequences; number += 2 * kShards) {
        const Generated g = generate(number);
        std::optional<QuantCashBook> book;
        outcome([&] { book = QuantCashBook::create(g.config, validator()); });
        if (!book)
            continue;
        for (const JsonObject &generated : g.operations) {
            const JsonObject operation = resolved(generated, *book);
            const std::optional<QuantCashBar> typed =
                operation.value(u"action").toString() == u"bar" ? typedBar(operation.value(u"bar").toObject())
                                                                 : std::nullopt;
            std::optional<QuantCashStage> staged;
            if (!typed) {
                outcome([&] { staged = book->stage(operation); });
            } else {
                ++compared;
                const std::string byMap = stagedText(*book, [&] { return book->stage(barOp(typed->toJson())); });
                const std::string byFields = stagedText(*book, [&] { return book->stage(*typed); });
                if (byMap != byFields && ++differing <= 3)
                    ADD_FAILURE() << "sequence " << number << "\nby map:    " << byMap << "\nby fields: " << byFields;
                outcome([&] { staged = book->stage(*typed); });
            }
            if (staged)
                book = std::move(staged->book);
        }
        // The last state, its last bar typed or not, restores as any
        // state the book made.
        const std::string restored = outcome([&] { QuantCashBook::restore(book->state(), validator()); });
        if (restored != "ok" && ++differing <= 3)
            ADD_FAILURE() << "sequence " << number << " restores: " << restored;
    }
    EXPECT_GT(compared, 0);
    EXPECT_EQ(differing, 0);
}

INSTANTIATE_TEST_SUITE_P(Shards, CashBookTypedBarTest, ::testing::Range(0, kShards));

// Every state of every sequence stored as its delta from the state before:
// the delta written straight from the two states is the delta map's
// canonical text byte for byte, and read back from that text it gives the
// state the map's reading gives, which is the state the book staged; and
// the whole state's checkpoint written from the book's kept text is the
// checkpoint map's text. The delta written from the two books (a bar's
// move from the staged head's values) is the same text. The bars of odd
// sequences go in typed where they can, so that their last bar is one the
// book wrote itself.
class CashBookStoredTextTest : public ::testing::TestWithParam<int> {};

TEST_P(CashBookStoredTextTest, TheStraightDeltaIsTheMapsTextAndReadsBackAsIt)
{
    int moves = 0;
    int differing = 0;
    const auto differs = [&](int number, const char *what, const std::string &a, const std::string &b) {
        if (a != b && ++differing <= 5)
            ADD_FAILURE() << "sequence " << number << ", " << what << ":\n" << a << "\n" << b;
    };
    for (int number = GetParam(); number < kSequences; number += kShards) {
        const Generated g = generate(number);
        std::optional<QuantCashBook> book;
        outcome([&] { book = QuantCashBook::create(g.config, validator()); });
        if (!book)
            continue;
        QuantCashStateCodec byText;
        QuantCashStateCodec byMap;
        const JsonObject first = checkpoint(book->state());
        byText.decodeStoredText(quantCanonicalUtf8(first));
        byMap.transform(batch(1, JsonArray{initializedEvent(first)}));
        for (const JsonObject &generated : g.operations) {
            const JsonObject operation = resolved(generated, *book);
            const std::optional<QuantCashBar> typed =
                number % 2 == 1 && operation.value(u"action").toString() == u"bar"
                    ? typedBar(operation.value(u"bar").toObject())
                    : std::nullopt;
            std::optional<QuantCashStage> staged;
            outcome([&] { staged = typed ? book->stage(*typed) : book->stage(operation); });
            if (!staged)
                continue;
            // Written from the books before the staged state's map is read,
            // so that a typed last bar is written from its fields.
            QByteArray fromBooks;
            quantAppendCashDeltaText(fromBooks, *book, staged->book);
            const JsonObject &before = book->state();
            const JsonObject &after = staged->book.state();
            QByteArray text;
            quantAppendCashDeltaText(text, before, after);
            const QByteArray mapText = quantCanonicalUtf8(delta(before, after));
            moves += mapText.contains(R"("histories":{},"remove":[],"set":)") ? 1 : 0;
            differs(number, "written", text.toStdString(), mapText.toStdString());
            differs(number, "written from the books", fromBooks.toStdString(), mapText.toStdString());

            std::string readByText;
            std::string readByMap;
            const std::string textOutcome =
                outcome([&] { readByText = quantCanonicalUtf8(byText.decodeStoredText(text)).toStdString(); });
            const std::string mapOutcome = outcome([&] {
                const JsonObject read =
                    byMap.transform(batch(1, JsonArray{transactionEvent(operation, Json::parse(mapText))}));
                const JsonObject event = read.value(u"events").toArray().at(0).toObject();
                readByMap = quantCanonicalUtf8(event.value(u"proposal").toObject().value(u"state")).toStdString();
            });
            differs(number, "read", textOutcome + readByText, mapOutcome + readByMap);
            differs(number, "staged", readByText, quantCanonicalUtf8(after).toStdString());
            QByteArray whole = "[";
            quantAppendCashCheckpointText(whole, staged->book);
            differs(number, "checkpoint", whole.toStdString(), "[" + quantCanonicalUtf8(checkpoint(after)).toStdString());
            book = std::move(staged->book);
        }
    }
    EXPECT_GT(moves, 100);
    EXPECT_EQ(differing, 0);
}

INSTANTIATE_TEST_SUITE_P(Shards, CashBookStoredTextTest, ::testing::Range(0, kShards));

// The book after every operation of the sequence (those refused left
// out), if its configuration makes one.
std::optional<QuantCashBook> lastBookOf(int number)
{
    const Generated g = generate(number);
    std::optional<QuantCashBook> book;
    outcome([&] { book = QuantCashBook::create(g.config, validator()); });
    for (std::size_t i = 0; book && i < g.operations.size(); ++i) {
        std::optional<QuantCashStage> staged;
        outcome([&] { staged = book->stage(resolved(g.operations[i], *book)); });
        if (staged)
            book = std::move(staged->book);
    }
    return book;
}

// Every fill the book made in the sequences, read back from the state's
// stored text as a restore reads it: the same typed values, and the
// restored state's text is the text it was read from, byte for byte.
TEST(CashBookSequenceFills, EveryFillWrittenReadsBackAsTheRecordItWasAndWritesTheSameText)
{
    int fills = 0;
    int differing = 0;
    for (int number = 0; number < kSequences; number += 2) {
        const std::optional<QuantCashBook> book = lastBookOf(number);
        if (!book)
            continue;
        const QByteArray text = quantCanonicalUtf8(book->state());
        const QuantCashBook restored = QuantCashBook::restore(Json::parse(text).asObject(), validator());
        const QuantCashFills &made = *book->stateHead().fills();
        const QuantCashFills &read = *restored.stateHead().fills();
        bool same = quantCanonicalUtf8(restored.state()) == text && read.size() == made.size();
        for (qsizetype i = 0; same && i < made.size(); ++i, ++fills)
            same = read.at(i).fill() == made.at(i).fill();
        if (!same && ++differing <= 3)
            ADD_FAILURE() << "sequence " << number;
    }
    EXPECT_GT(fills, 1000);
    EXPECT_EQ(differing, 0);
}

// Every protection group the book holds at the end of the sequences, read
// back from the state's stored text as a restore reads it: the same typed
// values, and each group's text the text it was read from, byte for byte.
TEST(CashBookSequenceGroups, EveryGroupWrittenReadsBackAsTheRecordItWasAndWritesTheSameText)
{
    int groups = 0;
    int differing = 0;
    for (int number = 0; number < kSequences; number += 2) {
        const std::optional<QuantCashBook> book = lastBookOf(number);
        if (!book || !book->stateHead().groups())
            continue;
        const QByteArray text = quantCanonicalUtf8(book->state());
        const QuantCashBook restored = QuantCashBook::restore(Json::parse(text).asObject(), validator());
        const QuantCashGroups &made = *book->stateHead().groups();
        const QuantCashGroups &read = *restored.stateHead().groups();
        const JsonArray &stored = book->state().value(QStringLiteral("groups")).asArray();
        bool same = read.size() == made.size() && stored.size() == made.size();
        for (qsizetype i = 0; same && i < made.size(); ++i, ++groups) {
            same = read.at(i).group() == made.at(i).group()
                   && quantCanonicalUtf8(read.at(i).json()) == quantCanonicalUtf8(stored.at(i))
                   && quantCanonicalUtf8(made.at(i).json()) == quantCanonicalUtf8(stored.at(i));
        }
        if (!same && ++differing <= 3)
            ADD_FAILURE() << "sequence " << number;
    }
    EXPECT_GT(groups, 100);
    EXPECT_EQ(differing, 0);
}

// Every order the book holds at the end of the sequences, read back from
// the state's stored text as a restore reads it: the same typed values,
// and each order's text the text it was read from, byte for byte (a made
// order's map written from its values, a changed one's from the map it
// was changed from).
TEST(CashBookSequenceOrders, EveryOrderWrittenReadsBackAsTheRecordItWasAndWritesTheSameText)
{
    int orders = 0;
    int changed = 0;
    int differing = 0;
    for (int number = 1; number < kSequences; number += 2) {
        const std::optional<QuantCashBook> book = lastBookOf(number);
        if (!book)
            continue;
        const QByteArray text = quantCanonicalUtf8(book->state());
        const QuantCashBook restored = QuantCashBook::restore(Json::parse(text).asObject(), validator());
        const QuantCashOrderList &made = *book->stateHead().orders();
        const QuantCashOrderList &read = *restored.stateHead().orders();
        const JsonArray &stored = book->state().value(QStringLiteral("orders")).asArray();
        bool same = quantCanonicalUtf8(restored.state()) == text && read.size() == made.size()
                    && stored.size() == made.size();
        for (qsizetype i = 0; same && i < made.size(); ++i, ++orders) {
            const QByteArray order = quantCanonicalUtf8(stored.at(i));
            same = read.at(i).values() == made.at(i).values() && quantCanonicalUtf8(read.at(i).json()) == order
                   && quantCanonicalUtf8(made.at(i).json()) == order;
            changed += made.at(i).values().status != QuantCashOrderValues::Status::accepted ? 1 : 0;
        }
        if (!same && ++differing <= 3)
            ADD_FAILURE() << "sequence " << number;
    }
    EXPECT_GT(orders, 4000);
    EXPECT_GT(changed, 2000);
    EXPECT_EQ(differing, 0);
}

// The generator reaches what the digests are meant to cover: every kind of
// refusal and outcome appears somewhere among the sequences.
TEST(CashBookSequenceCoverage, ReachesEveryOutcome)
{
    QSet<QString> seen;
    for (int number = 0; number < 2000; ++number) {
        const Generated g = generate(number);
        std::optional<QuantCashBook> book;
        seen.insert(QString::fromStdString(outcome([&] { book = QuantCashBook::create(g.config, validator()); })).section(u':', 0, 0));
        if (!book)
            continue;
        for (const JsonObject &generated : g.operations) {
            const JsonObject operation = resolved(generated, *book);
            std::optional<QuantCashStage> staged;
            const QString text = QString::fromStdString(outcome([&] { staged = book->stage(operation); }));
            seen.insert(text.left(text.indexOf(u':') < 0 ? text.size() : text.indexOf(u':', text.indexOf(u':') + 1)));
            if (!staged)
                continue;
            for (const JsonValue &o : staged->book.state().value(QStringLiteral("orders")).asArray())
                seen.insert(o.asObject().value(QStringLiteral("reason")).toString());
            book = std::move(staged->book);
        }
    }
    for (const char *expected : {"ok", "INVALID_ARGUMENT", "STOPPING", "PERMISSION_DENIED", "UNSUPPORTED_CAPABILITY",
                                 "PROTECTION_INVALID", "FILLED", "INSUFFICIENT_CASH", "INSUFFICIENT_POSITION",
                                 "USER_CANCEL", "OCO_FILLED", "END_OF_DATA", "EXPLICIT_EXIT"})
        EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [&](const QString &s) { return s.startsWith(QLatin1String(expected)); }))
            << expected;
}

} // namespace
} // namespace tavrin
