/*
 * Pins the CSV grammar by sending texts through readCsvRows, which yields a list of records or
 * throws. One table holds texts that parse, a second holds texts that are refused with an exact
 * code and message, and the last test sits on the numeric bounds themselves. Refusals pass through
 * dataError, which gives the error as text, so code, message and row are compared as one string.
 */
#include "app/quant/market/quant_csv_historical_data_provider.h"

#include "app/quant/market/quant_data_error.h"
#include "market_fixture.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

using markettest::dataError;

QList<QStringList> rows(const QString &text)
{
    return QuantCsvHistoricalDataProvider::readCsvRows(text);
}

TEST(QuantCsvReaderTest, ReadsRecordsAndFields)
{
    // An empty text has no record, but an empty line is a record with one empty field, so "a\n\nb"
    // gives three. A final line end closes the last record without opening another.
    const struct {
        QString text;
        QList<QStringList> rows;
    } cases[] = {
        {QString(), {}},
        {QStringLiteral("a,b"), {{u"a"_s, u"b"_s}}},
        {QStringLiteral("a,b\n"), {{u"a"_s, u"b"_s}}},
        {QStringLiteral("a\r\nb\nc\r\n"), {{u"a"_s}, {u"b"_s}, {u"c"_s}}},
        {QStringLiteral("a\n\nb"), {{u"a"_s}, {u""_s}, {u"b"_s}}},
        {QStringLiteral("a,"), {{u"a"_s, u""_s}}},
        {QStringLiteral("\"\""), {{u""_s}}},
        {QStringLiteral("\"x,\r\ny\"\"z\",w"), {{u"x,\r\ny\"z"_s, u"w"_s}}},
        {QStringLiteral(" a , b "), {{u" a "_s, u" b "_s}}},
        {QString(QChar(0xFEFF)) + QStringLiteral("a"), {{u"a"_s}}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(rows(c.text), c.rows) << c.text.toStdString();
}

TEST(QuantCsvReaderTest, RefusesMalformedText)
{
    // The oversized cases are one past their bound: 11 columns, 16385 characters, 200002 records.
    const struct {
        QString text;
        const char *error;
    } cases[] = {
        {QStringLiteral("a\r"), "DATA_CSV: Bare CR is not supported"},
        {QStringLiteral("a\rb\n"), "DATA_CSV: Bare CR is not supported"},
        {QStringLiteral("\"a\"\r"), "DATA_CSV: Bare CR is not supported"},
        {QStringLiteral(" \"a\""), "DATA_CSV: Malformed quoted field"},
        {QStringLiteral("a\"b"), "DATA_CSV: Malformed quoted field"},
        {QStringLiteral("\"a\"b"), "DATA_CSV: Malformed quoted field"},
        {QStringLiteral("\"a"), "DATA_CSV: Unclosed quoted field"},
        {QStringLiteral("1,2,3,4,5,6,7,8,9,10,11"), "DATA_CSV: Too many columns"},
        {QString(16385, QLatin1Char('x')), "DATA_LIMIT: CSV field exceeds bounds"},
        {QLatin1Char('"') + QString(16385, QLatin1Char('x')) + QLatin1Char('"'), "DATA_LIMIT: CSV field exceeds bounds"},
        {QString(200002, QLatin1Char('\n')), "DATA_LIMIT: Too many CSV rows"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(dataError([&] { rows(c.text); }), QString::fromLatin1(c.error)) << c.text.left(20).toStdString();
}

TEST(QuantCsvReaderTest, TakesTheBoundsThemselves)
{
    // Largest accepted sizes, each one below a refused case above.
    EXPECT_EQ(rows(QString(16384, QLatin1Char('x'))).at(0).at(0).size(), 16384);
    EXPECT_EQ(rows(QStringLiteral("1,2,3,4,5,6,7,8,9,10")).at(0).size(), 10);
    EXPECT_EQ(rows(QString(200001, QLatin1Char('\n'))).size(), 200001);
    // The byte bound counts UTF-8 bytes, not characters.
    const QString wide(QuantCsvHistoricalDataProvider::kMaxCsvBytes / 3 + 1, QChar(0x4E2D));
    // U+4E2D takes three bytes, so a third of the bound plus one character is just too long: a
    // bound of 10 would give 4 characters and 12 bytes.
    EXPECT_EQ(dataError([&] { rows(wide); }), QStringLiteral("DATA_LIMIT: CSV exceeds byte bounds"));
}

} // namespace
} // namespace tavrin
