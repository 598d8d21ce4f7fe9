#include "app/widgets/chart/tabular_text.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>

#include <algorithm>

namespace tavrin {
namespace {

// What a line should measure: every digit at the widest digit's width, every
// run of other characters at its own advance.
qreal expectedWidth(const QFontMetricsF &metrics, const QString &text)
{
    qreal digit = 0;
    for (char c = '0'; c <= '9'; ++c)
        digit = std::max(digit, metrics.horizontalAdvance(QString(QLatin1Char(c))));
    qreal total = 0;
    QString run;
    for (const QChar c : text) {
        if (c.isDigit()) {
            total += (run.isEmpty() ? 0 : metrics.horizontalAdvance(run)) + digit;
            run.clear();
        } else {
            run += c;
        }
    }
    return total + (run.isEmpty() ? 0 : metrics.horizontalAdvance(run));
}

// Lines measured one after another on one text object, as a rolling number
// and a row's cells use it: each measures as its own pieces do, whatever was
// measured before it (texts of the same length, the same text again, an
// empty one, a run that joins around no digit).
TEST(TabularTextTest, EachLineMeasuresItsOwnPiecesWhateverWasMeasuredBefore)
{
    QFont font;
    font.setPixelSize(14);
    const TabularText line(font);
    const QFontMetricsF metrics(font);
    const char *const texts[] = {"1,234.50", "9,876.01", "9,876.01", "-0.5%", "", "USDT", "1 BTC", "11111111",
                                 "1,234.50"};
    for (const char *text : texts) {
        const QString shown = QString::fromUtf8(text);
        EXPECT_NEAR(line.width(shown), expectedWidth(metrics, shown), 1e-9) << text;
    }
    EXPECT_DOUBLE_EQ(line.width(QStringLiteral("1")), line.width(QStringLiteral("8")));
}

// A line too wide for its box loses characters from its end behind "…"
// until it fits, and keeps every one that still fits.
TEST(TabularTextTest, ATooWideLineIsCutBehindAnEllipsisJustWhereItFits)
{
    QFont font;
    font.setPixelSize(14);
    const TabularText line(font);
    const QString text = QStringLiteral("123,456,789.25 USDT");
    const qreal full = line.width(text);
    EXPECT_EQ(line.fitted(text, full, TextOverflow::ellipsis), text);
    EXPECT_EQ(line.fitted(text, full / 2, TextOverflow::clip), text);
    for (const qreal box : {full - 1, full / 2, full / 4}) {
        const QString cut = line.fitted(text, box, TextOverflow::ellipsis);
        ASSERT_TRUE(cut.endsWith(QChar(0x2026))) << box;
        const QString kept = cut.chopped(1);
        EXPECT_TRUE(text.startsWith(kept)) << cut.toStdString();
        EXPECT_LE(line.width(cut), box);
        EXPECT_GT(line.width(text.left(kept.size() + 1) + QChar(0x2026)), box) << cut.toStdString();
    }
}

} // namespace
} // namespace tavrin
