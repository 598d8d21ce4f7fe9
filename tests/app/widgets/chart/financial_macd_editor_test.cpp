/*
 * Runs the MACD parameter dialog from opening to result. Showing it returns a task that stays
 * pending while the test works on the controls, and runTask() then fetches the edited instances,
 * or nullopt when the dialog was rejected. Controls are found by object name, and many are looked
 * up again after an action because the editor may rebuild them. The gate delays the engine's
 * definitions, which saving and resetting both depend on.
 */
#include "app/widgets/chart/financial_macd_editor.h"

#include "editor_dialog_fixture.h"
#include "support/test_support.h"
#include "view_models/indicator_catalogue_gate.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace tavrin {
namespace {

// Makes an instance that differs from the default only in what a test checks. The multiplier is
// text because parameters are kept as strings.
MacdConfiguration macd(const char *id, const char *multiplier = "1.0", quint32 color = MacdConfiguration::kMacdColor)
{
    MacdConfiguration::Options options;
    options.parameters = {{QStringLiteral("histogram_multiplier"), QString::fromLatin1(multiplier)}};
    options.macdColor = color;
    return MacdConfiguration(QString::fromLatin1(id), options);
}

class FinancialMacdEditorTest : public test::EditorDialogFixture {
protected:
    FinancialMacdEditorTest() : EditorDialogFixture(Brightness::dark) {}

    QString errorText() const
    {
        // The message label is recognised by its wording, and hidden labels are skipped, so a
        // message that is present but not shown does not count. The result is empty when there is
        // none.
        for (QLabel *label : route()->findChildren<QLabel *>()) {
            if (label->isVisible() && label->text().contains(QStringLiteral("MACD engine")))
                return label->text();
        }
        return {};
    }

    test::IndicatorCatalogueGate gate;
};

TEST_F(FinancialMacdEditorTest, TheTabsHoldTheParameterStyleAndVisibilityControls)
{
    // Both values are chosen to show up in the controls: multiplier "2" appears as "Scaled (2×)",
    // and 0xFF010203 is not among the preset colours.
    auto task = showFinancialMacdParameters(&window, {macd("macd", "2", 0xFF010203)}, test::answeringLoader());
    ASSERT_NE(route(), nullptr);
    auto *tabs = route()->findChild<QTabWidget *>();
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(2), QStringLiteral("Visibility"));
    // A field's name is built from the instance id, its index and the parameter, so
    // "macd-macd-0-fast" belongs to the instance with id "macd" at index 0.
    for (const char *key : {"macd-macd-0-fast", "macd-macd-0-slow", "macd-macd-0-signal"})
        EXPECT_NE(find<QLineEdit>(QString::fromLatin1(key)), nullptr) << key;
    EXPECT_EQ(find<QComboBox>(QStringLiteral("macd-histogram_multiplier"))->currentText(), QStringLiteral("Scaled (2×)"));
    EXPECT_EQ(comboTexts(QStringLiteral("macd-source")),
              (QStringList{QStringLiteral("Open"), QStringLiteral("High"), QStringLiteral("Low"),
                           QStringLiteral("Close"), QStringLiteral("hl2"), QStringLiteral("hlc3"), QStringLiteral("ohlc4")}));
    EXPECT_EQ(comboTexts(QStringLiteral("macd-macdColor")).first(), QStringLiteral("#010203"));
    // Seven presets plus the instance's own colour, which is put in front because it is not one of
    // them.
    EXPECT_EQ(comboTexts(QStringLiteral("macd-macdColor")).size(), 8);
    EXPECT_EQ(comboTexts(QStringLiteral("macd-signalColor")).size(), 7) << "the current colour is a preset";
    EXPECT_EQ(find<QComboBox>(QStringLiteral("macd-lineWidth"))->currentText(), QStringLiteral("1"));
    EXPECT_EQ(route()->findChildren<QCheckBox *>(QRegularExpression(QStringLiteral("^macd-timeframe-"))).size(), 13);

    // Choosing a preset colour puts it first.
    auto *color = find<QComboBox>(QStringLiteral("macd-macdColor"));
    // Emits the signal a user's choice would send; setting the index from code would not emit
    // activated(). Index 3 is the third preset, since the custom colour takes index 0.
    color->activated(3);
    test::settleEditor();
    EXPECT_EQ(comboTexts(QStringLiteral("macd-macdColor")).first(), QStringLiteral("#22C984"));
    // The custom colour is no longer in use and leaves the list, so 8 entries become 7.
    EXPECT_EQ(comboTexts(QStringLiteral("macd-macdColor")).size(), 7);
    route()->reject();
    EXPECT_EQ(test::runTask(std::move(task)), std::nullopt);
}

TEST_F(FinancialMacdEditorTest, SaveWaitsForTheEngineAndAnswersTheEditedInstances)
{
    // With no instances given, the editor opens one with id "macd", which the field names below
    // rely on.
    auto task = showFinancialMacdParameters(&window, {}, gate.loader());
    auto *save = find<QAbstractButton>(QStringLiteral("macd-save"));
    ASSERT_NE(save, nullptr);
    EXPECT_FALSE(find<QAbstractButton>(QStringLiteral("macd-reset"))->isEnabled());
    // Without the engine's definitions the values cannot be checked, so saving shows a message and
    // leaves the dialog open.
    QTest::mouseClick(save, Qt::LeftButton);
    test::settleEditor();
    ASSERT_NE(route(), nullptr);
    EXPECT_EQ(errorText(), QStringLiteral("MACD engine parameters are unavailable."));

    gate.answer(0);
    test::settleEditor();
    EXPECT_TRUE(find<QAbstractButton>(QStringLiteral("macd-reset"))->isEnabled());
    auto *fast = find<QLineEdit>(QStringLiteral("macd-macd-0-fast"));
    fast->setFocus();
    // Two backspaces empty the field, and the typed 5 then stands alone. Had a rebuild replaced
    // the field after a key, focus and cursor would be lost, so the same pointer is expected
    // afterwards.
    QTest::keyClick(fast, Qt::Key_Backspace);
    QTest::keyClick(fast, Qt::Key_Backspace);
    QTest::keyClicks(fast, QStringLiteral("5"));
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("macd-macd-0-fast")), fast) << "typing keeps the field";
    EXPECT_EQ(fast->text(), QStringLiteral("5"));
    // The earlier refusal does not block a second try: once the definitions are there, the same
    // button finishes the task.
    QTest::mouseClick(find<QAbstractButton>(QStringLiteral("macd-save")), Qt::LeftButton);
    const auto saved = test::runTask(std::move(task));
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->size(), 1);
    EXPECT_EQ(saved->first().parameters().value(u"fast"), QStringLiteral("5"));
}

TEST_F(FinancialMacdEditorTest, AddAndRemoveFollowTheInstanceLimits)
{
    // Seven is one below the limit of eight, so a single add reaches it and disables the button.
    QList<MacdConfiguration> seven;
    for (int i = 0; i < 7; ++i)
        seven.append(macd(QByteArray("m" + QByteArray::number(i)).constData()));
    auto task = showFinancialMacdParameters(&window, seven, test::answeringLoader());
    auto *add = find<QToolButton>(QStringLiteral("macd-add"));
    ASSERT_TRUE(add->isEnabled());
    EXPECT_EQ(add->toolTip(), QStringLiteral("Add MACD"));
    QTest::mouseClick(add, Qt::LeftButton);
    EXPECT_FALSE(find<QToolButton>(QStringLiteral("macd-add"))->isEnabled());
    EXPECT_EQ(find<QComboBox>(QStringLiteral("macd-instance"))->count(), 8);
    // The new instance is selected at once; index 7 is the last of the eight.
    EXPECT_EQ(find<QComboBox>(QStringLiteral("macd-instance"))->currentIndex(), 7);
    // Seven removals take eight instances down to one, which must stay. The button is looked up
    // for each click because a removal may rebuild the row.
    for (int i = 0; i < 7; ++i)
        QTest::mouseClick(find<QToolButton>(QStringLiteral("macd-remove")), Qt::LeftButton);
    EXPECT_FALSE(find<QToolButton>(QStringLiteral("macd-remove"))->isEnabled());
    EXPECT_EQ(find<QComboBox>(QStringLiteral("macd-instance"))->count(), 1);
    QTest::mouseClick(route()->frame()->cancelButton(), Qt::LeftButton);
    EXPECT_EQ(test::runTask(std::move(task)), std::nullopt);
}

} // namespace
} // namespace tavrin
