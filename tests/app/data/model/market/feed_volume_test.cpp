#include "app/data/model/market/feed_volume.h"

#include <gtest/gtest.h>

#include <optional>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

// Volumes written for people group their whole digits in threes; that
// reading is the decoder's, beside the plain one, and a comma anywhere
// else leaves the text without a quantity (never a number made of its
// digits).
TEST(FeedVolumeTest, TheGroupedReadingTakesCommasBetweenThreesOnly)
{
    struct Case {
        const char *what;
        QString text;
        std::optional<const char *> plain;   // quantity(), as plain text
        std::optional<const char *> grouped; // groupedQuantity()
    };
    const Case cases[] = {
        {"no commas", u"1200.5"_s, "1200.5", "1200.5"},
        {"white space, no commas", u" 7 "_s, "7", "7"},
        {"an exponent, no commas", u"1e3"_s, "1000", "1000"},
        {"one group", u"1,200"_s, std::nullopt, "1200"},
        {"groups and a fraction", u"1,000,000.25"_s, std::nullopt, "1000000.25"},
        {"a full first group", u"123,456"_s, std::nullopt, "123456"},
        {"signed, trimmed", u" -12,345 "_s, std::nullopt, "-12345"},
        {"a short group", u"12,00"_s, std::nullopt, std::nullopt},
        {"a long group", u"1,2000"_s, std::nullopt, std::nullopt},
        {"a first group of four", u"1234,567"_s, std::nullopt, std::nullopt},
        {"a leading comma", u",100"_s, std::nullopt, std::nullopt},
        {"a trailing comma", u"100,"_s, std::nullopt, std::nullopt},
        {"two commas together", u"1,,000"_s, std::nullopt, std::nullopt},
        {"a comma in the fraction", u"1.000,5"_s, std::nullopt, std::nullopt},
        {"a decimal comma", u"12,5"_s, std::nullopt, std::nullopt},
        {"only a comma", u","_s, std::nullopt, std::nullopt},
        {"grouped letters", u"1,abc"_s, std::nullopt, std::nullopt},
        {"blank", u""_s, std::nullopt, std::nullopt},
        {"only spaces", u"   "_s, std::nullopt, std::nullopt},
    };
    const auto plainText = [](const std::optional<Quantity> &q) {
        return q ? std::optional<QString>(q->toString()) : std::nullopt;
    };
    const auto expected = [](std::optional<const char *> text) {
        return text ? std::optional<QString>(QString::fromLatin1(*text)) : std::nullopt;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const FeedVolume volume(c.text);
        EXPECT_EQ(volume.text(), c.text);
        EXPECT_EQ(plainText(volume.quantity()), expected(c.plain));
        EXPECT_EQ(plainText(volume.groupedQuantity()), expected(c.grouped));
        // The bar length follows the grouped quantity, 0 without one.
        EXPECT_EQ(volume.groupedDrawnLength(), c.grouped ? QString::fromLatin1(*c.grouped).toDouble() : 0.0);
    }
}

} // namespace
} // namespace tavrin
