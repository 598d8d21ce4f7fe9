/*
 * Checks that the number field steps, reads and shows decimals exactly. Here configure takes the
 * minimum, maximum, step, decimal places and value, in that order; after that the value changes by
 * steps or by typed text, and submitted reports the new value, though not for a step that changes
 * nothing.
 */
#include "app/modules/market/widgets/trade_form/trade_form_number_field.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

Decimal number(const char *text)
{
    return Decimal::parse(QByteArrayView(text));
}

TEST(TradeFormNumberField, StepsAddTheStepExactlyAndStayWithinTheBounds)
{
    TradeFormNumberField field;
    field.configure(number("0"), number("0.3"), number("0.1"), 1, number("0.1"));
    QSignalSpy submitted(&field, &TradeFormNumberField::submitted);
    field.stepBy(2);
    EXPECT_EQ(field.value(), number("0.3")) << "0.1 + 2 x 0.1, not 0.30000000000000004";
    EXPECT_EQ(field.text(), QStringLiteral("0.3"));
    ASSERT_EQ(submitted.size(), 1);
    EXPECT_EQ(submitted.first().first().value<Decimal>(), number("0.3"));
    field.stepBy(1);
    EXPECT_EQ(field.value(), number("0.3")) << "the maximum holds";
    EXPECT_EQ(submitted.size(), 1) << "no change, no submit";
    // 0.3 - 5 x 0.1 would be -0.2, so the minimum of 0 holds.
    field.stepBy(-5);
    EXPECT_EQ(field.value(), number("0"));

    TradeFormNumberField fine;
    // With no maximum given the field is open upwards, and all sixteen digits have to survive a
    // step in the last place.
    fine.configure(number("0"), std::nullopt, number("0.00000001"), 8, number("12345678.12345678"));
    fine.stepBy(1);
    EXPECT_EQ(fine.value(), number("12345678.12345679"));
    EXPECT_EQ(fine.text(), QStringLiteral("12345678.12345679"));
}

TEST(TradeFormNumberField, TypedTextIsReadExactlyOnSubmitAndRefusedBeyondItsPlaces)
{
    TradeFormNumberField field;
    field.configure(number("0"), number("200"), number("0.01"), 2, number("0"));
    QSignalSpy submitted(&field, &TradeFormNumberField::submitted);
    QString typed = QStringLiteral("1.155");
    int position = 0;
    EXPECT_EQ(field.validate(typed, position), QValidator::Invalid) << "three places in a field of two";
    typed = QStringLiteral("1.15");
    EXPECT_EQ(field.validate(typed, position), QValidator::Acceptable);
    typed = QStringLiteral("1e2");
    EXPECT_EQ(field.validate(typed, position), QValidator::Invalid) << "digits and a point only";
    // Intermediate rather than Invalid lets the user go on typing; fixup then brings the text down
    // to the maximum and pads it to two places.
    typed = QStringLiteral("250");
    EXPECT_EQ(field.validate(typed, position), QValidator::Intermediate) << "above the maximum";
    QString fixed = QStringLiteral("250");
    field.fixup(fixed);
    EXPECT_EQ(fixed, QStringLiteral("200.00"));

    // Setting the text from code does not make a line edit report the end of editing, so the
    // signal that commits the text is emitted by hand.
    field.findChild<QLineEdit *>()->setText(QStringLiteral("1.15"));
    emit field.editingFinished();
    EXPECT_EQ(field.value(), number("1.15")) << "not 1.14 from 114.99999999999999 hundredths";
    ASSERT_EQ(submitted.size(), 1);
    EXPECT_EQ(field.text(), QStringLiteral("1.15"));

    // Outside typing a configure shows the value it is given.
    field.configure(number("0"), number("300"), number("0.01"), 2, number("5"));
    EXPECT_EQ(field.value(), number("5"));
    EXPECT_EQ(field.maximum(), number("300"));
}

} // namespace
} // namespace tavrin
