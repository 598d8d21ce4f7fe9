#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_text_pool.h"
#include "app/utils/json/json_value.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace tavrin {
namespace {

// A slow, plain reader of JSON built on the public interface alone: the
// reference the parser's fast paths are held against. It answers the value,
// or nothing where the text is not JSON.
class ReferenceReader {
public:
    static std::optional<JsonValue> read(const std::string &text)
    {
        ReferenceReader reader(text);
        std::optional<JsonValue> value = reader.value(0);
        reader.skipSpace();
        if (!value || reader.at_ != text.size())
            return std::nullopt;
        return value;
    }

private:
    explicit ReferenceReader(const std::string &text) : text_(text) {}

    void skipSpace()
    {
        while (at_ < text_.size() && std::string_view(" \t\n\r").find(text_[at_]) != std::string_view::npos)
            ++at_;
    }

    bool take(std::string_view word)
    {
        if (text_.compare(at_, word.size(), word) != 0)
            return false;
        at_ += word.size();
        return true;
    }

    std::optional<JsonValue> value(int depth)
    {
        skipSpace();
        if (at_ == text_.size() || depth > 512)
            return std::nullopt;
        const char c = text_[at_];
        if (c == '{')
            return object(depth);
        if (c == '[')
            return array(depth);
        if (c == '"') {
            std::optional<QString> text = string();
            return text ? std::optional<JsonValue>(*text) : std::nullopt;
        }
        if (take("true"))
            return JsonValue(true);
        if (take("false"))
            return JsonValue(false);
        if (take("null"))
            return JsonValue();
        const std::size_t start = at_;
        while (at_ < text_.size() && std::string_view("+-.0123456789eE").find(text_[at_]) != std::string_view::npos)
            ++at_;
        const std::optional<JsonNumber> number =
            JsonNumber::fromText(QByteArrayView(text_.data() + start, qsizetype(at_ - start)));
        return number ? std::optional<JsonValue>(*number) : std::nullopt;
    }

    std::optional<JsonValue> object(int depth)
    {
        ++at_;
        JsonObject object;
        skipSpace();
        if (take("}"))
            return JsonValue(object);
        for (;;) {
            skipSpace();
            if (at_ == text_.size() || text_[at_] != '"')
                return std::nullopt;
            std::optional<QString> key = string();
            skipSpace();
            if (!key || !take(":"))
                return std::nullopt;
            std::optional<JsonValue> member = value(depth + 1);
            if (!member)
                return std::nullopt;
            object.insert(*key, *member); // a repeated key: first place, last value
            skipSpace();
            if (take("}"))
                return JsonValue(object);
            if (!take(","))
                return std::nullopt;
        }
    }

    std::optional<JsonValue> array(int depth)
    {
        ++at_;
        JsonArray array;
        skipSpace();
        if (take("]"))
            return JsonValue(array);
        for (;;) {
            std::optional<JsonValue> element = value(depth + 1);
            if (!element)
                return std::nullopt;
            array.append(*element);
            skipSpace();
            if (take("]"))
                return JsonValue(array);
            if (!take(","))
                return std::nullopt;
        }
    }

    // A run of bytes is valid UTF-8 exactly when decoding and encoding it
    // again gives it back (Qt replaces every invalid sequence).
    static std::optional<QString> utf8(const std::string &bytes)
    {
        const QString decoded = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
        if (decoded.toUtf8() != QByteArray(bytes.data(), qsizetype(bytes.size())))
            return std::nullopt;
        return decoded;
    }

    std::optional<QString> string()
    {
        ++at_;
        QString out;
        std::string run; // raw bytes since the last escape
        for (;;) {
            if (at_ == text_.size())
                return std::nullopt;
            const char c = text_[at_++];
            if (c == '"' || c == '\\') {
                const std::optional<QString> decoded = utf8(run);
                if (!decoded)
                    return std::nullopt;
                out += *decoded;
                run.clear();
                if (c == '"')
                    return out;
                if (at_ == text_.size())
                    return std::nullopt;
                const char e = text_[at_++];
                const std::string_view simple = "\"\\/bfnrt";
                const std::u16string_view meant = u"\"\\/\b\f\n\r\t";
                if (const std::size_t i = simple.find(e); i != std::string_view::npos) {
                    out += QChar(meant[i]);
                } else if (e == 'u' && at_ + 4 <= text_.size()) {
                    const std::string hex = text_.substr(at_, 4);
                    if (hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
                        return std::nullopt;
                    const auto unit = std::stoul(hex, nullptr, 16);
                    out += QChar(char16_t(unit)); // a lone surrogate is kept
                    at_ += 4;
                } else {
                    return std::nullopt;
                }
            } else if (uchar(c) < 0x20) {
                return std::nullopt;
            } else {
                run.push_back(c);
            }
        }
    }

    const std::string &text_;
    std::size_t at_ = 0;
};

std::optional<JsonValue> ours(const std::string &text)
{
    try {
        return Json::parse(QByteArrayView(text.data(), qsizetype(text.size())));
    } catch (const FormatException &) {
        return std::nullopt;
    }
}

// The parser and the reference give the same value, or both refuse; for a
// valid text the decoded-text reading agrees as well.
void expectAgreement(const std::string &text)
{
    const std::optional<JsonValue> expected = ReferenceReader::read(text);
    const std::optional<JsonValue> actual = ours(text);
    ASSERT_EQ(actual.has_value(), expected.has_value()) << text;
    if (!expected)
        return;
    ASSERT_EQ(*actual, *expected) << text;
    EXPECT_EQ(Json::parse(QStringView(QString::fromUtf8(text.data(), qsizetype(text.size())))), *expected) << text;
}

// Keys that share starts and ends, so that a guessed or cached key that is
// only nearly right shows; an escaped twin of "price"; the empty key.
const char *const keys[] = {"price", "pric", "prices", "p", "", "ask", "asks", "bid", "side", "ticker",
                            "\\u0070rice", "a\\u0073k", "名", "time", "volume", "quoteVolume"};
const char *const texts[] = {"BUY", "SELL", "USDT", "", "BTC", "43000.25", "a\\\"b", "\\u00e9t\\u00e9", "Zürich",
                             "\\ud83d\\ude00", "\\udc00", "line\\nbreak", "aaaaaaaaaaaaaaaaaaaaaaaaa",
                             "aaaaaaaaaaaaaaaaaaaaaaaa", "0123456789abcdef01234567"};
const char *const numbers[] = {"0", "-0", "12", "-7", "1.50", "1e400", "-2.5E-3", "12345678901234567890123",
                               "9223372036854775807", "-9223372036854775808", "0.000001"};

class DocumentWriter {
public:
    explicit DocumentWriter(unsigned seed) : random_(seed) {}

    std::string document()
    {
        budget_ = 120;
        return value(0);
    }

    // One damage: a byte dropped, doubled or replaced, or the text cut.
    std::string damaged(std::string text)
    {
        if (text.empty())
            return "\"";
        const std::size_t at = pick(int(text.size()));
        const char stray[] = {'"', '\\', ',', ':', '{', '}', '[', ']', 'x', '\xC3', '\xFF', '\x01', ' ', '0', '.'};
        switch (pick(4)) {
        case 0:
            text.erase(at, 1);
            break;
        case 1:
            text.insert(at, 1, text[at]);
            break;
        case 2:
            text[at] = stray[pick(int(sizeof stray))];
            break;
        default:
            text.resize(at);
        }
        return text;
    }

private:
    std::size_t pick(int n) { return std::size_t(random_() % unsigned(n)); }

    std::string value(int depth)
    {
        // Containers while the document's budget of values lasts.
        const std::size_t kind = pick(depth > 12 || --budget_ < 0 ? 3 : 6);
        if (kind == 0)
            return numbers[pick(int(std::size(numbers)))];
        if (kind == 1)
            return std::string("\"") + texts[pick(int(std::size(texts)))] + "\"";
        if (kind == 2)
            return std::string(std::array{"true", "false", "null"}[pick(3)]);
        if (kind == 3) {
            std::string out = "[";
            for (std::size_t i = 0, n = pick(5); i < n; ++i)
                out += (i ? "," : "") + value(depth + 1);
            return out + "]";
        }
        std::string out = " {";
        // Now and then more members than any guess covers.
        const std::size_t count = pick(8) == 0 ? 33 + pick(10) : pick(7);
        for (std::size_t i = 0; i < count; ++i) {
            const std::string key = count > 20 && pick(2) ? "k" + std::to_string(pick(40)) : keys[pick(int(std::size(keys)))];
            out += std::string(i ? ", " : "") + "\"" + key + "\" : " + value(depth + 1);
        }
        return out + "}\n";
    }

    std::mt19937 random_;
    int budget_ = 0;
};

TEST(JsonParserDifferential, FixedDocumentsReadAsTheReferenceReadsThem)
{
    const std::string documents[] = {
        R"({"a":1,"b":[true,false,null],"c":{"d":"e"}})",
        R"({"price":"1","price":"2","pric":"3","prices":"4","\u0070rice":"5"})",
        R"({"":0,"":1})",
        R"([{"ask":"1"},{"asks":"2"},{"as":"3"},{"ask":"4","a\u0073k":"5"}])",
        R"("\ud83d\ude00 \udc00 \u00e9")",
        "\"Z\xC3\xBCrich \xE6\xA0\xAA\"",
        "\"\xC0\x80\"",
        "\"\xED\xA0\x80\"",
        "\"\xF4\x90\x80\x80\"",
        "\"\xE6\xA0\"",
        R"({"a":1,})",
        R"([1,2,])",
        R"({"a" 1})",
        R"({"price":"1")",
        R"({"pri)",
        "",
        " ",
        "01",
        "-",
        "1.",
        "[1e]",
        "nul",
        "[\"tab\there\"]",
        R"(["\x"])",
        R"(["\u12G4"])",
        std::string(600, '[') + std::string(600, ']'),
    };
    std::string deep; // more levels than any guess covers
    for (int i = 0; i < 12; ++i)
        deep += R"({"a":[)";
    deep += "1";
    for (int i = 0; i < 12; ++i)
        deep += "]}";
    expectAgreement(deep);
    for (const std::string &document : documents)
        expectAgreement(document);
}

// Keys read again and again at one place take the guessed path once they
// recur; the shapes here change under them: a key cut short, one grown
// longer, the escaped twin, input ending inside the key, shapes taking turns.
TEST(JsonParserDifferential, ShapesThatChangeUnderRecurringKeys)
{
    const std::string recurring = R"({"price":"1","side":"BUY","ticker":"BTC"})";
    const std::string changed[] = {
        R"({"pric":"1","side":"BUY","ticker":"BTC"})",
        R"({"prices":"1","side":"BUY","ticker":"BTC"})",
        R"({"price2":"1","sidee":"BUY","ticke":"BTC"})",
        R"({"\u0070rice":"1","side":"BUY","price":"2"})",
        R"({"price":"1","side":"BUY","side":"SELL"})",
        R"({"price":"1","side)",
        R"({"price":"1","sid)",
        R"({"price":"1","side")",
        R"({"side":"BUY","price":"1","ticker":"BTC"})",
        R"({"":"1","side":"BUY","ticker":"BTC"})",
        R"([{"price":"1","side":"BUY","ticker":"BTC"}])",
    };
    for (int round = 0; round < 6; ++round) {
        for (const std::string &other : changed) {
            for (int i = 0; i < 4; ++i)
                expectAgreement(recurring);
            expectAgreement(other);
            expectAgreement(other); // the changed shape in its turn
        }
    }
}

TEST(JsonParserDifferential, SeededDocumentsWholeAndDamaged)
{
    DocumentWriter writer(34);
    for (int i = 0; i < 2000; ++i) {
        const std::string document = writer.document();
        ASSERT_TRUE(ReferenceReader::read(document)) << document; // the writer writes JSON
        expectAgreement(document);
        expectAgreement(writer.damaged(document));
    }
}

// Values outlive the thread that parsed them, its parser and its caches.
TEST(JsonParserDifferential, ValuesOutliveTheThreadThatParsedThem)
{
    DocumentWriter writer(1216);
    std::vector<std::string> documents;
    for (int i = 0; i < 200; ++i)
        documents.push_back(writer.document());
    std::vector<JsonValue> parsed;
    std::thread parser([&] {
        for (const std::string &document : documents)
            parsed.push_back(Json::parse(QByteArrayView(document.data(), qsizetype(document.size()))));
    });
    parser.join();
    for (std::size_t i = 0; i < documents.size(); ++i)
        EXPECT_EQ(parsed[i], *ReferenceReader::read(documents[i])) << documents[i];
}

// Texts and nodes of many values share storage blocks. Values kept from a
// document, changed and dropped on other threads while the parser moves on
// to new blocks, each keep their own reading: a change copies first where
// the block is still shared, and a block dies with its last value.
TEST(JsonParserDifferential, ValuesSharingStorageChangeAndDieApart)
{
    const auto answer = [](int round) {
        std::string text = "[";
        for (int i = 0; i < 400; ++i) {
            const std::string id = std::to_string(round) + "-" + std::to_string(i);
            text += std::string(i ? "," : "") + R"({"id":"order-)" + id + R"(","tags":["t)" + id + R"(","u)" + id
                + R"("],"note":"é)" + id + R"(-with-a-text-too-long-for-any-cache"})";
        }
        return text + "]";
    };
    const auto parsed = [](const std::string &text) {
        return Json::parse(QByteArrayView(text.data(), qsizetype(text.size())));
    };
    std::vector<JsonValue> kept;
    {
        const JsonValue document = parsed(answer(0));
        for (const JsonValue &entry : document.asArray())
            kept.push_back(entry);
    }
    QString lone = kept[7].asObject().value(u"id").asString();
    for (int round = 1; round < 40; ++round)
        ASSERT_EQ(parsed(answer(round)).asArray().size(), 400);

    const auto changeAndDrop = [&](std::size_t first) {
        for (std::size_t i = first; i < kept.size(); i += 2) {
            const JsonObject entry = kept[i].asObject();
            QString id = entry.value(u"id").asString();
            id.append(QStringLiteral("!"));
            JsonArray tags = entry.value(u"tags").asArray();
            tags.append(JsonValue(id));
            EXPECT_EQ(id, QStringLiteral("order-0-%1!").arg(i));
            EXPECT_EQ(tags.size(), 3);
            EXPECT_EQ(entry.value(u"tags").asArray().size(), 2);
            EXPECT_EQ(entry.value(u"note").asString(), QStringLiteral("\u00e90-%1-with-a-text-too-long-for-any-cache").arg(i));
            kept[i] = JsonValue();
        }
    };
    std::thread even(changeAndDrop, 0);
    std::thread odd(changeAndDrop, 1);
    even.join();
    odd.join();
    // The last string of its block grows over texts that are gone.
    QString grown = lone;
    lone = QString();
    grown.append(QString(3000, u'x'));
    EXPECT_EQ(grown, QStringLiteral("order-0-7") + QString(3000, u'x'));
}

// A string over storage it does not own (as a literal's) has no header.
bool holdsNoHeapText(const QString &text)
{
    return !text.isEmpty() && !text.data_ptr().isMutable();
}

// Recurring short texts move into the permanent pool (copies then own no
// heap text); once the pool is at its bound, texts stay ordinary strings
// and every reading is still right.
TEST(JsonParserDifferential, RecurringTextsUseThePoolUpToItsBound)
{
    const std::string frame = R"({"fieldOfThisTest":"VALUEOFTHISTEST"})";
    JsonValue last;
    for (int i = 0; i < 5; ++i)
        last = *ours(frame);
    const JsonMember &member = *last.asObject().begin();
    EXPECT_TRUE(holdsNoHeapText(member.key));
    EXPECT_TRUE(holdsNoHeapText(member.value.asString()));
    // So do texts with escapes or beyond ASCII, decoded; and the strings
    // outlive their documents.
    const std::string decoded = R"({"noteOfThisTest":"分批 \"A\"\u00e9","other":"分批 \"A\"\u00e9"})";
    QString note;
    for (int i = 0; i < 5; ++i) {
        const JsonValue value = *ours(decoded);
        note = value.asObject().begin()->value.asString();
        EXPECT_EQ(value.asObject().find(u"other")->asString(), note);
    }
    EXPECT_TRUE(holdsNoHeapText(note));
    EXPECT_EQ(note, QString::fromUtf8("分批 \"A\"é"));

    // Distinct texts, each four times in a row, until the pool stops
    // growing: full, its last chunk included.
    qsizetype used = JsonTextPool::usedBytes();
    int serial = 0;
    for (int round = 0; round < 200; ++round) {
        std::string document = "[";
        for (int i = 0; i < 2000; ++i, ++serial) {
            const std::string text = "\"pool" + std::to_string(1000000 + serial) + "filler\"";
            for (int k = 0; k < 4; ++k)
                document += text + ",";
        }
        document += "0]";
        ASSERT_TRUE(ours(document));
        const qsizetype now = JsonTextPool::usedBytes();
        if (now == used && round > 0)
            break;
        used = now;
    }
    EXPECT_LE(JsonTextPool::usedBytes(), JsonTextPool::capacityBytes);
    EXPECT_GT(JsonTextPool::usedBytes(), JsonTextPool::capacityBytes / 2);

    const std::string newcomer = R"({"keyAfterThePoolIsFull":"textAfterThePoolIsFull"})";
    for (int i = 0; i < 5; ++i)
        last = *ours(newcomer);
    const JsonMember &late = *last.asObject().begin();
    EXPECT_FALSE(holdsNoHeapText(late.key));
    EXPECT_EQ(late.key, QStringLiteral("keyAfterThePoolIsFull"));
    EXPECT_EQ(late.value.asString(), QStringLiteral("textAfterThePoolIsFull"));
    // Texts pooled before still read right, and so does everything else.
    for (int i = 0; i < 3; ++i) {
        expectAgreement(frame);
        expectAgreement(newcomer);
    }
    DocumentWriter writer(4);
    for (int i = 0; i < 300; ++i)
        expectAgreement(writer.document());
}

} // namespace
} // namespace tavrin
