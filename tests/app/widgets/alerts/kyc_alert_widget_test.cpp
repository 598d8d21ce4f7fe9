/*
 * The identity check notice is tested first as three text parts, where only the middle one has its
 * day count filled in, and then as a widget showing the joined sentence. The widget test compares
 * the label with the parts translated for the same count, so the sentence and its source cannot
 * drift apart. It needs the translator installed before any text is read.
 */
#include "app/localization/key_translator.h"
#include "app/utils/format/key_text.h"
#include "app/widgets/alerts/kyc_alert_parts.h"
#include "app/widgets/alerts/kyc_alert_widget.h"
#include "app/widgets/alerts/kyc_verify_button.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QTextDocument>

namespace tavrin {
namespace {

// Only the exact lower-case placeholder is replaced, wherever it occurs in the text, and zero is
// written like any other count.
TEST(KycAlertPartsTest, EveryDaysPlaceholderGetsTheCountAndATextWithoutOneKeepsNone)
{
    struct Case {
        const char *name;
        int days;
        QString daysText;
        QString shown;
    };
    const Case cases[] = {
        {"once", 30, QStringLiteral("{days} days"), QStringLiteral("30 days")},
        {"twice", 7, QStringLiteral("{days} of {days}"), QStringLiteral("7 of 7")},
        {"absent", 30, QStringLiteral("a few days"), QStringLiteral("a few days")},
        {"zero", 0, QStringLiteral("{days} days"), QStringLiteral("0 days")},
        {"not a placeholder", 5, QStringLiteral("{day} {Days} days"), QStringLiteral("{day} {Days} days")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The suffix holds a placeholder too, so that filling in the wrong part would be noticed.
        const KycAlertParts parts =
            KycAlertParts::fill(c.days, QStringLiteral("Verify within "), c.daysText, QStringLiteral(" {days}."));
        // Only the days text is filled in.
        EXPECT_EQ(parts, (KycAlertParts{QStringLiteral("Verify within "), c.shown, QStringLiteral(" {days}.")}));
    }
}

TEST(KYCAlertWidgetTest, ShowsTheTranslatedSentenceWithTheDaysInAmberAndTheButtonRunsTheAction)
{
    KeyTranslator::install();
    // A key that comes back unchanged counts as untranslated. Without this check, the later
    // comparisons would also pass on bare keys.
    for (const QString &key : {QStringLiteral("kycAlert_prefix"), QStringLiteral("kycAlert_days"),
                              QStringLiteral("kycAlert_suffix"), QStringLiteral("kycAlert_verify")})
        EXPECT_NE(keyText(key), key) << key.toStdString() << " is not translated";
    // Zero is included so that it is not mistaken for a missing count.
    for (const int days : {0, 30}) {
        SCOPED_TRACE(days);
        int verified = 0;
        QWidget window;
        auto *bar = new KYCAlertWidget(days, [&verified] { ++verified; }, &window);
        window.resize(1280, 200);
        // The window has no layout, so the bar gets its width by hand and keeps its own height.
        bar->resize(1280, bar->height());
        window.show();

        const KycAlertParts parts = KycAlertParts::translated(days);
        EXPECT_TRUE(parts.days.contains(QString::number(days)));
        // The label's text is HTML. Passing it through a document drops the tags and decodes the
        // entities, leaving the sentence as the user reads it.
        QTextDocument shown;
        shown.setHtml(bar->textLabel()->text());
        EXPECT_EQ(shown.toPlainText(), parts.prefix + parts.days + parts.suffix);
        // name() gives the colour as "#rrggbb" without alpha, and the label's HTML must spell it
        // the same way.
        EXPECT_TRUE(bar->textLabel()->text().contains(QColor::fromRgba(KYCAlertWidget::daysColor).name()));

        KycVerifyButton *verify = bar->verifyButton();
        EXPECT_EQ(verify->text(), keyText(QStringLiteral("kycAlert_verify")));
        // The bar is 1280 wide, so a button stretched by its layout would fail here.
        EXPECT_EQ(verify->size(), verify->sizeHint()) << "the button is as small as its label";
        QTest::mouseClick(verify, Qt::LeftButton, {}, verify->rect().center());
        EXPECT_EQ(verified, 1);
    }
}

} // namespace
} // namespace tavrin
