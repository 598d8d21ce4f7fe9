#include "journal_fixture.h"

#include "app/quant/adapters/quant_journal_line.h"
#include "app/quant/adapters/quant_free_thread_chunks.h"
#include "app/quant/adapters/quant_journal_line_checks.h"
#include "app/quant/adapters/quant_journal_line_closes.h"
#include "app/quant/contracts/strict_json.h"
#include "app/quant/persistence/quant_encoding.h"
#include "app/utils/errors/exceptions.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <atomic>
#include <random>
#include <stdexcept>

namespace tavrin::journaltest {
namespace {

using namespace Qt::StringLiterals;

// What a reader made of a line: the digest and the payload's canonical
// text, or the failure's text form.
template <typename Read>
QString lineOutcome(Read read)
{
    try {
        const QuantJournalLine line = read();
        return u"ok "_s + line.digest + u' ' + quantCanonical(line.payload);
    } catch (const TavrinException &error) {
        return error.toString();
    }
}

// Holds the fast reading to the strict one: read (which takes the fast way
// first) must give what readParsed gives, verdict and message alike, and
// whatever readCanonical accepts readParsed must accept as the same line.
// Returns whether the strict reading accepted the line.
bool expectSameReading(const QByteArray &line, const std::string &context)
{
    const QString parsed = lineOutcome([&] { return QuantJournalLine::readParsed(line); });
    EXPECT_EQ(lineOutcome([&] { return QuantJournalLine::read(line); }).toStdString(), parsed.toStdString())
        << context << ": " << line.left(300).toStdString();
    if (const std::optional<QuantJournalLine> fast = QuantJournalLine::readCanonical(line)) {
        EXPECT_EQ(lineOutcome([&] { return *fast; }).toStdString(), parsed.toStdString()) << context;
        if (parsed.startsWith(u"ok "_s)) {
            EXPECT_TRUE(fast->payload == QuantJournalLine::readParsed(line).payload) << context << ": the payloads differ";
        }
    }
    return parsed.startsWith(u"ok "_s);
}

// Random persistent values that reach every escape rule, the key order by
// code point, and the integer bounds.
class ValueGenerator {
public:
    explicit ValueGenerator(quint32 seed) : random_(seed) {}

    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    QString text()
    {
        static const QList<char16_t> units{u'a', u'Z', u'0', u' ', u'"', u'\\', u'/', u'~', 0x7f, 0x00, 0x08,
                                           0x09, 0x0a, 0x0b, 0x0c, 0x0d, 0x1f, 0xe9, 0x4ea4, 0xffff,
                                           0xd83d, 0xde00, 0xdbff, 0xdc00};
        QString text;
        for (int n = below(7); n > 0; --n) {
            if (below(4) == 0) { // a pair: one code point above U+FFFF
                text.append(QChar(char16_t(0xd83d)));
                text.append(QChar(char16_t(0xde00)));
            } else {
                text.append(QChar(units.at(below(int(units.size())))));
            }
        }
        return text;
    }

    JsonValue integer()
    {
        static const QList<qint64> bounds{0, 1, -1, 9, 10, 9007199254740991, -9007199254740991, 1000000007};
        if (below(2) == 0)
            return bounds.at(below(int(bounds.size())));
        return qint64(std::uniform_int_distribution<qint64>(-9007199254740991, 9007199254740991)(random_));
    }

    JsonValue value(int depth)
    {
        switch (below(depth > 3 ? 5 : 7)) {
        case 0:
            return nullptr;
        case 1:
            return below(2) == 0;
        case 2:
            return integer();
        case 3:
        case 4:
            return text();
        case 5: {
            JsonArray array;
            for (int n = below(4); n > 0; --n)
                array.append(value(depth + 1));
            return array;
        }
        default:
            return object(depth + 1);
        }
    }

    JsonObject object(int depth)
    {
        static const QStringList keys{u""_s, u"a"_s, u"A"_s, u"b"_s, u"ab"_s, u"é"_s, QString(QChar(0xffff)),
                                      u"😀"_s, QStringLiteral("a\u0000"), u"kind"_s, u"\n"_s, u"\""_s};
        JsonObject object;
        for (int n = below(5); n > 0; --n)
            object.insert(below(3) == 0 ? text() : keys.at(below(int(keys.size()))), value(depth));
        return object;
    }

    // The members in a random order, nested objects too.
    JsonValue shuffled(const JsonValue &value)
    {
        if (value.isArray()) {
            JsonArray array;
            for (const JsonValue &element : value.asArray())
                array.append(shuffled(element));
            return array;
        }
        if (!value.isObject())
            return value;
        QList<JsonMember> members(value.asObject().begin(), value.asObject().end());
        std::shuffle(members.begin(), members.end(), random_);
        JsonObject object;
        for (const JsonMember &member : members)
            object.append(member.key, shuffled(member.value));
        return object;
    }

    std::mt19937 &random() { return random_; }

private:
    std::mt19937 random_;
};

QByteArray framed(const QByteArray &payload, const QByteArray &digest)
{
    return "{\"payload\":" + payload + ",\"sha256\":\"" + digest + "\"}";
}

// The payload's text written in other ways, each framed with the digest a
// forger would choose: of the canonical text of what it reads as, and of
// its own bytes (which a reader that hashes the bytes without checking
// their form would take).
QList<QByteArray> variantsOf(const JsonObject &payload, ValueGenerator &generator)
{
    const QByteArray canonical = quantCanonicalUtf8(payload);
    QList<QByteArray> texts{Json::compact(generator.shuffled(payload)), Json::compact(payload),
                            Json::pretty(payload)};
    // Canonical but for the order of the outer members: each member's text
    // as the canonical writer writes it, in reverse.
    QByteArray reversed = "{";
    for (auto member = payload.end(); member != payload.begin();) {
        --member;
        reversed += quantCanonicalUtf8(member->key) + ':' + quantCanonicalUtf8(member->value) + ',';
    }
    reversed.back() = '}';
    texts.append(reversed.size() == 1 ? "{}" : reversed);
    auto mutate = [&](const QRegularExpression &pattern, auto replacement) {
        QString text = QString::fromLatin1(canonical);
        QList<QRegularExpressionMatch> matches;
        for (const QRegularExpressionMatch &match : pattern.globalMatch(text))
            matches.append(match);
        if (matches.isEmpty())
            return;
        const QRegularExpressionMatch &match = matches.at(generator.below(int(matches.size())));
        text.replace(match.capturedStart(), match.capturedLength(), replacement(match.captured()));
        texts.append(text.toLatin1());
    };
    // Escapes: a printable character escaped, upper-case hex digits, a
    // short escape written long, an escaped slash.
    mutate(QRegularExpression(u"[a-zA-Z0-9 ~]"_s), [](const QString &c) {
        return u"\\u%1"_s.arg(uint(c.at(0).unicode()), 4, 16, QChar(u'0'));
    });
    mutate(QRegularExpression(u"\\\\u[0-9a-f]{4}"_s), [](const QString &e) { return e.toUpper().replace(u"\\U"_s, u"\\u"_s); });
    mutate(QRegularExpression(u"\\\\n"_s), [](const QString &) { return u"\\u000a"_s; });
    mutate(QRegularExpression(u"\\\\u000b"_s), [](const QString &) { return u"\\v"_s; });
    mutate(QRegularExpression(u"/"_s), [](const QString &) { return u"\\/"_s; });
    // Number forms.
    const QRegularExpression number(u"(?<=[:,\\[])-?[0-9]+(?=[,\\]}])"_s);
    for (const char *form : {"%1.0", "%1e0", "%1E+0", "0%1", "+%1", "-%1", "%10"})
        mutate(number, [form](const QString &n) { return QString::fromLatin1(form).arg(n); });
    mutate(number, [](const QString &) { return u"9007199254740992"_s; });
    mutate(number, [](const QString &) { return u"-0"_s; });
    // White space at a random place, a member twice, a byte changed,
    // dropped or cut off.
    for (const char *white : {" ", "\t", "\r", "\n", "\xc2\xa0"}) {
        QByteArray text = canonical;
        texts.append(text.insert(generator.below(int(text.size()) + 1), white));
    }
    mutate(QRegularExpression(u"(?<=[{,])\"[^\"]*\":[^,{}\\[\\]]*(?=[,}])"_s), [](const QString &m) { return m + u',' + m; });
    QByteArray changed = canonical;
    changed[generator.below(int(changed.size()))] = char(generator.below(256));
    texts.append(changed);
    texts.append(QByteArray(canonical).remove(generator.below(int(canonical.size())), 1));
    texts.append(canonical.left(generator.below(int(canonical.size()))));

    QList<QByteArray> lines;
    for (const QByteArray &text : std::as_const(texts)) {
        lines.append(framed(text, quantSha256(text).toLatin1()));
        try {
            lines.append(framed(text, quantDigest(decodeQuantJson(QString::fromUtf8(text))).toLatin1()));
        } catch (const TavrinException &) {
            // Not a persistent value: the first digest serves.
        }
    }
    return lines;
}

TEST(QuantJournalLineTest, TheFastReadingAcceptsWhatWritersWriteAndAgreesWithTheStrictOneOnEveryLine)
{
    // The line-level cases of the scan's edge table.
    const JsonObject one = payload(u"batch:1"_s, 1, 1, {object(uR"({"kind": "A"})"_s)}, QString(64, u'0'));
    const QByteArray canonical = quantCanonicalUtf8(one);
    const QByteArray digest = digestOf(one).toLatin1();
    const QByteArray body = lineOf(one).chopped(1);
    const QList<QByteArray> edgeCases{
        body,
        body + "\r",
        QByteArray(),
        "{\"sha256\":\"" + digest + "\",\"payload\":" + canonical + "}",
        "{\"payload\": " + canonical + ",\"sha256\":\"" + digest + "\"}",
        framed(canonical, digest.toUpper()),
        QByteArray(body).replace("\"A\"", "\"\\u0041\""),
        framed(canonical, digest).chopped(1) + ",\"x\":1}",
        "{\"payload\":[],\"sha256\":\"" + digest + "\"}",
        "\xff",
        QByteArray(body).replace("\"A\"", "1.5"),
        framed(canonical, digest + "0"),
        framed(canonical, digest.chopped(1)),
        framed("{}", quantSha256("{}").toLatin1()),
        framed(QByteArray(600, '[') + QByteArray(600, ']'), quantSha256(QByteArray(600, '[') + QByteArray(600, ']')).toLatin1()),
        framed("{\"a\":" + QByteArray(510, '[') + QByteArray(510, ']') + '}', quantSha256("{\"a\":" + QByteArray(510, '[') + QByteArray(510, ']') + '}').toLatin1()),
        framed("{\"a\":" + QByteArray(509, '[') + QByteArray(509, ']') + '}', quantSha256("{\"a\":" + QByteArray(509, '[') + QByteArray(509, ']') + '}').toLatin1()),
    };
    for (const QByteArray &line : edgeCases)
        expectSameReading(line, "edge case");
    EXPECT_TRUE(QuantJournalLine::readCanonical(body).has_value());

    ValueGenerator generator(20261217);
    int variants = 0;
    int acceptedVariants = 0;
    for (int round = 0; round < 1500; ++round) {
        const JsonObject payload = generator.object(0);
        const QByteArray line = QuantJournalLine::encode(payload).bytes.chopped(1);
        const std::string context = "round " + std::to_string(round);
        EXPECT_TRUE(expectSameReading(line, context));
        // Every line a writer makes takes the fast way.
        EXPECT_TRUE(QuantJournalLine::readCanonical(line).has_value()) << context << ": " << line.toStdString();
        for (const QByteArray &variant : variantsOf(payload, generator)) {
            ++variants;
            acceptedVariants += expectSameReading(variant, context) ? 1 : 0;
        }
    }
    // The variants reach both verdicts.
    EXPECT_GT(acceptedVariants, 1000);
    EXPECT_GT(variants - acceptedVariants, 10000);
}

// The lines' checks made on several threads at once give, line by line,
// the fast reading's verdict, and a checked line (parsed ahead when long)
// reads as the reading of that line alone reads it, refusals alike. Enough
// lines, good and bad mixed, for every thread to take a share; the lines
// written with openLine and closeLine are encode's.
TEST(QuantJournalLineTest, LinesCheckedTogetherGetTheVerdictsOfTheFastReadingOneByOne)
{
    ValueGenerator generator(20261231);
    QList<QByteArray> lines;
    for (int round = 0; round < 400; ++round) {
        const JsonObject payload = generator.object(0);
        QByteArray written = QuantJournalLine::openLine();
        quantAppendCanonicalUtf8(written, payload);
        const QString digest = QuantJournalLine::closeLine(written);
        const QuantJournalLine encoded = QuantJournalLine::encode(payload);
        EXPECT_EQ(written, encoded.bytes) << round;
        EXPECT_EQ(digest, encoded.digest) << round;
        lines.append(written.chopped(1));
        lines.append(variantsOf(payload, generator));
    }
    // Long lines too, which are parsed beside their checks.
    for (int round = 0; round < 20; ++round) {
        JsonObject payload = generator.object(0);
        payload.insert(u"long"_s, QString(int(QuantCheckedJournalLine::kParsedAheadBytes) + round, u'x'));
        lines.append(QuantJournalLine::encode(payload).bytes.chopped(1));
        lines.append(variantsOf(payload, generator));
    }
    std::vector<QByteArrayView> views(lines.begin(), lines.end());
    std::vector<QuantCheckedJournalLine> checked = quantCheckJournalLines(views);
    ASSERT_EQ(checked.size(), views.size());
    int accepted = 0;
    int parsedAhead = 0;
    for (std::size_t i = 0; i < views.size(); ++i) {
        const std::optional<QuantJournalLine> fast = QuantJournalLine::readCanonical(views[i]);
        ASSERT_EQ(checked[i].canonical, fast.has_value()) << i << ": " << lines.at(qsizetype(i)).left(200).toStdString();
        parsedAhead += checked[i].payload ? 1 : 0;
        EXPECT_EQ(lineOutcome([&] { return std::move(checked[i]).read(views[i]); }).toStdString(),
                  lineOutcome([&] { return QuantJournalLine::read(views[i]); }).toStdString())
            << i;
        accepted += fast ? 1 : 0;
    }
    EXPECT_GT(accepted, 400);
    EXPECT_GE(parsedAhead, 20);
    EXPECT_GT(int(views.size()) - accepted, 4000);
    EXPECT_TRUE(quantCheckJournalLines({}).empty());
}

// What a closer of lines gives for open: closed on the caller's thread by
// closeHere, or apart by closeApart, the lines kept in the result's kept.
template <typename Closed, typename Open, typename Here, typename Apart>
Closed closedHereOrApart(bool apart, Open open, Open Closed::*kept, Here closeHere, Apart closeApart)
{
    if (apart)
        return closeApart(std::move(open)).takeResult();
    Closed closed;
    closed.digests = closeHere(open);
    closed.*kept = std::move(open);
    return closed;
}

// A group of lines closed together, on several threads, here or apart
// from the caller's thread, is line for line what encode writes, digests
// in order; groups around a chunk's length and far beyond it, and none.
TEST(QuantJournalLineTest, LinesClosedTogetherAreTheLinesEncodeWrites)
{
    ValueGenerator generator(20261230);
    for (const bool apart : {false, true}) {
        for (const int count : {0, 1, 63, 64, 65, 129, 1000}) {
            std::vector<JsonObject> payloads;
            std::vector<QByteArray> lines;
            for (int i = 0; i < count; ++i) {
                payloads.push_back(generator.object(0));
                lines.push_back(QuantJournalLine::openLine());
                quantAppendCanonicalUtf8(lines.back(), payloads.back());
            }
            const QuantClosedJournalLines closed = closedHereOrApart(
                apart, std::move(lines), &QuantClosedJournalLines::lines,
                [](std::vector<QByteArray> &open) { return quantCloseJournalLines(open); }, quantCloseJournalLinesApart);
            ASSERT_EQ(closed.lines.size(), std::size_t(count)) << count;
            ASSERT_EQ(closed.digests.size(), std::size_t(count)) << count;
            for (std::size_t i = 0; i < closed.lines.size(); ++i) {
                const QuantJournalLine encoded = QuantJournalLine::encode(payloads[i]);
                ASSERT_EQ(closed.lines[i], encoded.bytes) << apart << ", " << count << " lines, line " << i;
                ASSERT_EQ(closed.digests[i], encoded.digest) << apart << ", " << count << " lines, line " << i;
            }
        }
    }
}

// Lines written one after another into one buffer and closed there, here
// or apart, are each the line encode writes with its digest, in order:
// groups around a chunk's length and none, with long payloads among them
// so that the buffer grows while the group is written.
TEST(QuantJournalLineTest, LinesClosedInOneBufferAreTheLinesEncodeWrites)
{
    ValueGenerator generator(20261231);
    for (const bool apart : {false, true}) {
        for (const int count : {0, 1, 64, 65, 300}) {
            std::vector<JsonObject> payloads;
            QuantJournalLineGroup group;
            for (int i = 0; i < count; ++i) {
                payloads.push_back(generator.object(0));
                if (i % 50 == 7)
                    payloads.back().insert(QStringLiteral("long"), QString(5000 + i, u'x'));
                group.openLine();
                quantAppendCanonicalUtf8(group.bytes, payloads.back());
                group.endLine();
            }
            const QuantClosedJournalLineGroup closed =
                closedHereOrApart(apart, std::move(group), &QuantClosedJournalLineGroup::group,
                                  quantCloseJournalLineGroup, quantCloseJournalLineGroupApart);
            ASSERT_EQ(closed.group.size(), std::size_t(count)) << count;
            ASSERT_EQ(closed.digests.size(), std::size_t(count)) << count;
            QByteArray whole;
            for (std::size_t i = 0; i < closed.group.size(); ++i) {
                const QuantJournalLine encoded = QuantJournalLine::encode(payloads[i]);
                ASSERT_EQ(closed.group.line(i), encoded.bytes) << apart << ", " << count << " lines, line " << i;
                ASSERT_EQ(closed.digests[i], encoded.digest) << apart << ", " << count << " lines, line " << i;
                whole.append(encoded.bytes);
            }
            EXPECT_EQ(closed.group.bytes, whole) << apart << ", " << count;
        }
    }
}

// A closed group's digests are read from its lines: they stay each line's
// digest after the group itself is dropped or written on.
TEST(QuantJournalLineTest, AClosedGroupsDigestsOutliveTheGroup)
{
    ValueGenerator generator(20270101);
    std::vector<QString> expected;
    QuantJournalLineGroup group;
    for (int i = 0; i < 70; ++i) {
        const JsonObject payload = generator.object(0);
        expected.push_back(QuantJournalLine::encode(payload).digest);
        group.openLine();
        quantAppendCanonicalUtf8(group.bytes, payload);
        group.endLine();
    }
    const QuantJournalLineDigests digests = quantCloseJournalLineGroup(group);
    group.bytes.fill('x');
    group = {};
    ASSERT_EQ(digests.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(digests[i], expected[i]) << i;
}

// Every chunk runs once, whichever thread takes it; a chunk's failure
// reaches the caller after every other chunk has run.
TEST(QuantFreeThreadChunksTest, RunsEveryChunkOnceAndCarriesAFailureBack)
{
    for (const std::size_t chunks : {std::size_t(0), std::size_t(1), std::size_t(7), std::size_t(500)}) {
        std::vector<std::atomic<int>> runs(chunks);
        quantRunChunksOnFreeThreads(chunks, [&](std::size_t chunk) { ++runs[chunk]; });
        for (std::size_t i = 0; i < chunks; ++i)
            ASSERT_EQ(runs[i].load(), 1) << chunks << " chunks, chunk " << i;
    }
    std::vector<std::atomic<int>> runs(300);
    EXPECT_THROW(quantRunChunksOnFreeThreads(runs.size(),
                                             [&](std::size_t chunk) {
                                                 ++runs[chunk];
                                                 if (chunk == 150)
                                                     throw std::runtime_error("chunk 150");
                                             }),
                 std::runtime_error);
    for (std::size_t i = 0; i < runs.size(); ++i)
        ASSERT_EQ(runs[i].load(), 1) << i;
}

} // namespace
} // namespace tavrin::journaltest
