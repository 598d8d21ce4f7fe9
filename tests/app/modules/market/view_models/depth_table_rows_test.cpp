/*
 * Checks how the levels of a depth book become table rows: the texts on each side and the length
 * of the bar behind them. Levels are built by hand with levels(), or read from JSON through three
 * readers, then passed to depthSideRows(), whose second argument chooses the bid side. A bar's
 * ratio is the level's quantity divided by the largest on its side, with 0.08 as the least for a
 * positive quantity. The rest pins down how volume texts are read, and that finished rows do not
 * change later.
 */
#include "app/modules/market/view_models/depth_table_rows.h"

#include "app/dataSdk/ws/wsHandle/depth_content_reader.h"
#include "app/utils/json/json_parser.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

// A missing volume (nullopt) leaves the level's volume unset, while "" sets one that has no
// readable number. The two are different inputs even though both end up with a bar of 0.
QList<MarketQuoteDepthItem> levels(std::initializer_list<std::pair<const char *, std::optional<const char *>>> items)
{
    QList<MarketQuoteDepthItem> result;
    for (const auto &[price, volume] : items) {
        MarketQuoteDepthItem level;
        level.price = Decimal::parse(QString::fromLatin1(price));
        if (volume)
            level.volume.emplace(QString::fromLatin1(*volume));
        result.append(level);
    }
    return result;
}

QList<double> ratios(const QList<DepthRow> &rows)
{
    QList<double> result;
    for (const DepthRow &row : rows)
        result.append(row.ratio);
    return result;
}

TEST(DepthTableRows, BarLengthsAgainstTheSidesLargestQuantity)
{
    struct Case {
        const char *what;
        QList<MarketQuoteDepthItem> side;
        QList<double> expected;
    };
    const Case cases[] = {
        {"empty", {}, {}},
        {"unreadable", levels({{"1.1", "0"}, {"1.2", ""}, {"1.3", "abc"}, {"1.4", std::nullopt}}), {0, 0, 0, 0}},
        {"negative", levels({{"1.1", "-5"}, {"1.2", "-1"}}), {0, 0}},
        {"negative beside positive", levels({{"1.1", "-5"}, {"1.2", "10"}}), {0, 1}},
        {"tiny", levels({{"1.1", "1"}, {"1.2", "1000"}}), {0.08, 1}},
        {"half", levels({{"1.1", "250"}, {"1.2", " 500 "}, {"1.3", "1e3"}}), {0.25, 0.5, 1}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ratios(depthSideRows(c.side, true)), c.expected) << c.what;
}

TEST(DepthTableRows, PricesStandNextToTheCentreExactlyAsGiven)
{
    const auto side = levels({{"1.08500", "12.50"}, {"1.0849", "3"}});
    // The price passes through Decimal and loses its trailing zeros, while the quantity keeps its
    // text as given. The second ratio is 3 / 12.5 = 0.24.
    EXPECT_EQ(depthSideRows(side, true),
              (QList<DepthRow>{{true, QStringLiteral("1.085"), QStringLiteral("12.50"), 1.0},
                               {true, QStringLiteral("1.0849"), QStringLiteral("3"), 0.24}}));
    const auto asks = depthSideRows(side, false);
    // Asks mirror bids: the quantity moves to the left and the price to the right, in the same row
    // order.
    EXPECT_EQ(asks[0].leftText, QStringLiteral("12.50"));
    EXPECT_EQ(asks[0].rightText, QStringLiteral("1.085"));
    EXPECT_FALSE(asks[0].isBid);
}

// Plain quantities are read without the general conversion; every text
// still reads as that conversion reads it, to the last bit.
TEST(DepthTableRows, AQuantityReadsAsTheGeneralConversionReadsIt)
{
    // The list holds plain numbers, ones at the limits of a double, and texts that are no plain
    // number. 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold, so it
    // shows whether rounding agrees.
    const char *const texts[] = {
        "12",  "0",   "0.1", "0.3", "1.1", "2.675", "3.5", "0.30000000000000004", "900719925474099", "9007199254740993",
        "123456789.123456789", "0.0000000000000000000001", "0.00000000000000000000001", "00012.50",
        "12.", ".5",  "1e3", " 7 ", "-5", "", "abc", "1,000", "inf", "nan", "1.7976931348623157e309",
    };
    for (const char *text : texts) {
        SCOPED_TRACE(text);
        MarketQuoteDepthItem level;
        level.volume.emplace(QString::fromLatin1(text));
        bool ok = false;
        const double general = level.volume->text().trimmed().toDouble(&ok);
        // Texts that cannot be read, or that give an infinity or NaN, must yield 0. "-5" must come
        // back as -5: negative quantities are only flattened when the rows are built.
        EXPECT_EQ(depthQuantity(level), ok && std::isfinite(general) ? general : 0.0);
    }
}

// A volume is read once, by whichever reader takes its frame: the text is
// kept byte for byte (shown and written back so) and the quantity beside
// it sizes the bar against a level of 100, with no text read again.
TEST(DepthTableRows, AVolumeIsDecodedOnceByEveryReaderAndItsBarFollowsItsQuantity)
{
    const QString seventyDigits = u'1' + QString(69, u'0');
    struct Case {
        const char *what;
        QString volume;
        std::optional<const char *> quantity; // its plain text; none: no quantity
        double ratio;
    };
    const Case cases[] = {
        {"plain digits", u"50"_s, "50", 0.5},
        {"a fraction kept with its zeros", u"12.50"_s, "12.5", 0.125},
        {"an exponent", u"5E1"_s, "50", 0.5},
        {"a fractional exponent", u"1.5e1"_s, "15", 0.15},
        {"white space around", u" 25 "_s, "25", 0.25},
        {"the least bar", u"0.00000001"_s, "0.00000001", 0.08},
        {"negative", u"-5"_s, "-5", 0},
        {"blank", u""_s, std::nullopt, 0},
        {"only spaces", u"   "_s, std::nullopt, 0},
        {"not a number", u"abc"_s, std::nullopt, 0},
        {"grouped", u"1,000"_s, std::nullopt, 0},
        {"infinite", u"inf"_s, std::nullopt, 0},
        {"beyond the decimal's places", u"1e-40"_s, std::nullopt, 0},
        {"very long, within the bounds", u"123456789012345678901234567890.5"_s, "123456789012345678901234567890.5", 1},
        {"very long, beyond the bounds", seventyDigits, std::nullopt, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The volume is pasted into the JSON unescaped, so a case must not contain a quote or a
        // backslash. The second level's 100 sets the scale: "12.50" gives 12.5 / 100 = 0.125.
        const QByteArray content = R"({"marketType":2,"ticker":"BTCUSDT","ask":[],"bid":[{"price":"2","volume":")"
                                   + c.volume.toUtf8() + R"("},{"price":"1","volume":"100"}]})";
        const QByteArray frame = R"({"action":3,"msgType":2,"content":)" + content + u'}';
        const JsonObject json = Json::parse(QByteArrayView(content)).asObject();
        const std::optional<MarketQuoteDepth> plain = readPlainDepthFrame(frame);
        const std::optional<MarketQuoteDepth> common = readCommonDepthContent(json);
        ASSERT_TRUE(plain && common);
        // The same content goes through three routes: the reader of the raw frame, the reader of
        // the parsed content, and fromJson(). All of them must agree on the text, the quantity and
        // the bar.
        const MarketQuoteDepth books[] = {*plain, *common, MarketQuoteDepth::fromJson(json)};
        for (const MarketQuoteDepth &book : books) {
            const MarketQuoteDepthItem &level = book.bids.constFirst();
            ASSERT_TRUE(level.volume);
            EXPECT_EQ(level.volume->text(), c.volume);
            EXPECT_EQ(level.toJson().value(u"volume").toString(), c.volume);
            ASSERT_EQ(level.volume->quantity().has_value(), c.quantity.has_value());
            if (c.quantity) {
                // The quantity's own text is normalised, "12.50" to "12.5" and "5E1" to "50",
                // while the volume's text above stays as it came.
                EXPECT_EQ(level.volume->quantity()->toString(), QString::fromLatin1(*c.quantity));
                // The bar's length is the nearest double, as reading the text would give it.
                EXPECT_EQ(level.volume->drawnLength(), c.volume.trimmed().toDouble());
            }
            const QList<DepthRow> rows = depthSideRows(book.bids, true);
            EXPECT_EQ(rows[0].rightText, c.volume);
            EXPECT_DOUBLE_EQ(rows[0].ratio, c.ratio);
        }
    }
}

// Row lists are reused from book to book: rows a table still holds keep
// what they showed while later books are turned into rows.
TEST(DepthTableRows, RowsATableHoldsStayAsTheyWereThroughLaterBooks)
{
    const QList<DepthRow> held = depthSideRows(levels({{"1.5", "10"}, {"1.4", "5"}}), true);
    // Written out in full and not copied from held: a copied QList shares its storage, so a change
    // made behind its back would show in both and go unnoticed.
    const QList<DepthRow> expected{{true, QStringLiteral("1.5"), QStringLiteral("10"), 1.0},
                                   {true, QStringLiteral("1.4"), QStringLiteral("5"), 0.5}};
    for (int i = 0; i < 100; ++i) {
        // Each of these lists is released at the end of its pass, which lets its storage be used
        // again, while held keeps its own throughout. The sides alternate so that both are
        // covered.
        const QList<DepthRow> later = depthSideRows(levels({{"2", "1"}, {"3", "2"}, {"4", "4"}}), i % 2 == 0);
        ASSERT_EQ(later.size(), 3);
        EXPECT_EQ(later[2].ratio, 1.0);
    }
    EXPECT_EQ(held, expected);
}

} // namespace
} // namespace tavrin
