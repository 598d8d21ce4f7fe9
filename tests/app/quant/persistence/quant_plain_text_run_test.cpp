#include "app/quant/persistence/quant_plain_text_run.h"

#include <gtest/gtest.h>

#include <string>

namespace tavrin {
namespace {

// Every byte that ends a run, at every place of a text longer than two
// blocks of sixteen (so in a block, across its end and in the tail), is
// found there; the printable bytes at the edges of the range (the space and
// the tilde) never end one.
TEST(QuantPlainTextRun, EndsAtTheFirstByteACanonicalStringEscapesOrEnds)
{
    constexpr int kLength = 40;
    const std::string plain = [] {
        std::string text;
        for (int i = 0; i < kLength; ++i)
            text.push_back(i % 2 == 0 ? ' ' : '~');
        return text;
    }();
    EXPECT_EQ(quantPlainTextRunEnd(plain.data(), plain.data() + kLength), plain.data() + kLength);
    for (const char special : {'"', '\\', '\x00', '\x1f', '\x7f', '\x80', '\xff'}) {
        for (int at = 0; at < kLength; ++at) {
            std::string text = plain;
            text[std::size_t(at)] = special;
            if (at + 3 < kLength)
                text[std::size_t(at + 3)] = '"'; // a later end does not count
            EXPECT_EQ(quantPlainTextRunEnd(text.data(), text.data() + kLength) - text.data(), at)
                << int(static_cast<unsigned char>(special)) << " at " << at;
        }
    }
    // A quote just past the end is not taken for one within it.
    const std::string cut = plain + '"';
    EXPECT_EQ(quantPlainTextRunEnd(cut.data(), cut.data() + kLength), cut.data() + kLength);
}

// A text of units that stand for themselves is written as its bytes, at
// every length around the blocks of eight; any other unit, at any place,
// refuses the whole text (among them the units just outside printable
// ASCII and those above it whose low byte is printable).
TEST(QuantPlainTextRun, WritesATextOfPlainUnitsAsItsBytesAndRefusesAnyOther)
{
    constexpr int kLength = 20;
    std::u16string plain;
    for (int i = 0; i < kLength; ++i)
        plain.push_back(char16_t(i % 2 == 0 ? u' ' : u'~'));
    for (int size = 0; size <= kLength; ++size) {
        std::string out(std::size_t(size), '\0');
        EXPECT_TRUE(quantWritePlainText(out.data(), plain.data(), size)) << size;
        EXPECT_EQ(out, std::string(plain.begin(), plain.begin() + size)) << size;
    }
    for (const char16_t special : {u'"', u'\\', u'\x1f', u'\x7f', u'\x80', u'\u0120', u'\u8041', u'\uffff'}) {
        for (int at = 0; at < kLength; ++at) {
            std::u16string text = plain;
            text[std::size_t(at)] = special;
            std::string out(kLength, '\0');
            EXPECT_FALSE(quantWritePlainText(out.data(), text.data(), kLength)) << int(special) << " at " << at;
        }
    }
}

// A special unit at any place of a text of any length, the short ones and
// those a last block overlaps included, refuses it.
TEST(QuantPlainTextRun, RefusesASpecialUnitAtAnyPlaceOfAnyLength)
{
    for (int size = 1; size <= 20; ++size) {
        for (int at = 0; at < size; ++at) {
            for (const char16_t special : {u'"', u'\x1f', u'\x7f', u'\u0120'}) {
                std::u16string text(std::size_t(size), u'a');
                text[std::size_t(at)] = special;
                std::string out(std::size_t(size), '\0');
                EXPECT_FALSE(quantWritePlainText(out.data(), text.data(), size))
                    << size << ", " << int(special) << " at " << at;
            }
        }
    }
}

} // namespace
} // namespace tavrin
