/*
 * Checks the editor shared by the oscillators and the professional studies, which differ in title,
 * fields, colours and choices by kind. Each test opens a dialog as a pending task, works on its
 * controls, then saves or rejects it and reads the result with runTask(). A caller may pass a
 * layout check that can refuse a save, and candles for a preview. A refused save or preview leaves
 * the dialog open with a message, so tests look for texts among its labels.
 */
#include "app/widgets/chart/financial_oscillator_editor.h"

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

class FinancialOscillatorEditorTest : public test::EditorDialogFixture {
protected:
    FinancialOscillatorEditorTest() : EditorDialogFixture(Brightness::light) {}

    // Collects the text of every label in the dialog, whether visible or not, in the order Qt
    // finds them. Tests use it both to look for a message and to compare an ordered set of
    // captions.
    QStringList labelsShown() const
    {
        QStringList out;
        for (QLabel *label : route()->findChildren<QLabel *>())
            out.append(label->text());
        return out;
    }
};

TEST_F(FinancialOscillatorEditorTest, WilliamsRWithoutInstancesOpensOneNamedAfterTheKind)
{
    // The list is empty, so the editor starts with one instance whose id is the kind itself. The
    // kind stays "WILLR" in ids and field names, while the captions say "Williams %R".
    auto task = showFinancialOscillatorParameters(&window, {}, QStringLiteral("WILLR"), test::answeringLoader());
    ASSERT_NE(route(), nullptr);
    EXPECT_TRUE(labelsShown().contains(QStringLiteral("Williams %R"))) << labelsShown().join(u'|').toStdString();
    EXPECT_TRUE(labelsShown().contains(QStringLiteral("Williams %R Instance")));
    EXPECT_NE(find<QLineEdit>(QStringLiteral("oscillator-WILLR-0-length")), nullptr);
    // The last instance cannot be removed, so an opened editor has something to save.
    EXPECT_FALSE(find<QToolButton>(QStringLiteral("oscillator-remove"))->isEnabled());
    QTest::mouseClick(find<QAbstractButton>(QStringLiteral("oscillator-save")), Qt::LeftButton);
    const auto saved = test::runTask(std::move(task));
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->size(), 1);
    // Saving without an edit still returns the instance the editor made.
    EXPECT_EQ(saved->first().id(), QStringLiteral("WILLR"));
}

TEST_F(FinancialOscillatorEditorTest, PerKindControls)
{
    // What differs by kind: the colour captions, and whether there is a price source or a
    // smoothing method to choose.
    struct Case {
        const char *kind;
        QStringList colorLabels;
        bool cciSource;
    };
    const Case cases[] = {
        {"kdj", {QStringLiteral("K Line Color"), QStringLiteral("D Line Color"), QStringLiteral("J Line Color")}, false},
        {"cci", {QStringLiteral("Line Color")}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        auto task = showFinancialOscillatorParameters(&window, {}, QString::fromLatin1(c.kind), test::answeringLoader());
        QStringList shownColors;
        for (const QString &text : labelsShown()) {
            // The bare "Line Color" of CCI passes this test as well as "K Line Color", so one
            // filter serves both cases. The order of captions is compared too.
            if (text.endsWith(QStringLiteral("Line Color")))
                shownColors.append(text);
        }
        EXPECT_EQ(shownColors, c.colorLabels);
        if (c.cciSource) {
            EXPECT_EQ(comboTexts(QStringLiteral("oscillator-source")),
                      (QStringList{QStringLiteral("Open"), QStringLiteral("High"), QStringLiteral("Low"),
                                   QStringLiteral("Close"), QStringLiteral("HL2"), QStringLiteral("HLC3"),
                                   QStringLiteral("OHLC4")}));
            auto *source = find<QComboBox>(QStringLiteral("oscillator-source"));
            // The signal is sent with the index found by text, as if the user had picked it. The
            // stored value is the lower-case "hlc3", unlike the "HLC3" on display.
            source->activated(source->findText(QStringLiteral("HLC3")));
            test::settleEditor();
            EXPECT_EQ(find<QComboBox>(QStringLiteral("oscillator-source"))->currentData().toString(), QStringLiteral("hlc3"));
            EXPECT_NE(find<QLineEdit>(QStringLiteral("oscillator-cci-0-upper_level")), nullptr);
        } else {
            // A single entry: KDJ offers SMMA and no other smoothing method.
            EXPECT_EQ(comboTexts(QStringLiteral("oscillator-smoothing_method")), QStringList{QStringLiteral("SMMA")});
        }
        // Each round ends its own dialog and task, so the next route() finds the new dialog.
        route()->reject();
        EXPECT_EQ(test::runTask(std::move(task)), std::nullopt);
    }
}

TEST_F(FinancialOscillatorEditorTest, OverlayControlsTheLayoutRefusalAndAPaneChoice)
{
    ProfessionalConfiguration::Options options;
    // Panes count from 0 here but from 1 in the list, so this study sits in "Pane 2".
    options.pane = 1;
    const ProfessionalConfiguration adx(QStringLiteral("ADX"), QStringLiteral("ADX"), options);
    auto task = showFinancialProfessionalParameters(
        &window, {adx}, QStringLiteral("ADX"), {},
        [](const QList<ProfessionalConfiguration> &edited) -> std::optional<QString> {
            // The layout check sees the edited instances, not the original ones. Returning a text
            // refuses the save and becomes the message; nullopt lets it through.
            if (edited.first().pane() == 1)
                return QStringLiteral("ATR and ADX cannot share a pane.");
            return std::nullopt;
        },
        test::answeringLoader());
    EXPECT_NE(find<QLineEdit>(QStringLiteral("oscillator-ADX-0-di_length")), nullptr);
    EXPECT_NE(find<QLineEdit>(QStringLiteral("oscillator-ADX-0-reference_level")), nullptr);
    EXPECT_EQ(comboTexts(QStringLiteral("oscillator-pane")), (QStringList{QStringLiteral("Pane 1"), QStringLiteral("Pane 2")}));
    // Nothing has been edited, so pane 1 goes to the check and is refused. The task stays pending
    // and the dialog open.
    QTest::mouseClick(route()->frame()->confirmButton(), Qt::LeftButton);
    test::settleEditor();
    ASSERT_NE(route(), nullptr);
    EXPECT_TRUE(labelsShown().contains(QStringLiteral("ATR and ADX cannot share a pane.")));
    auto *pane = find<QComboBox>(QStringLiteral("oscillator-pane"));
    // Moves the study to pane 0. The edit alone removes the old message, before the next save is
    // tried.
    pane->activated(0);
    test::settleEditor();
    EXPECT_FALSE(labelsShown().contains(QStringLiteral("ATR and ADX cannot share a pane.")));
    QTest::mouseClick(route()->frame()->confirmButton(), Qt::LeftButton);
    const auto saved = test::runTask(std::move(task));
    ASSERT_TRUE(saved);
    // The second save passes the check with pane 0, and that value is what the caller receives.
    EXPECT_EQ(saved->first().pane(), 0);
}

TEST_F(FinancialOscillatorEditorTest, APreviewWithoutHistoryAsksForIt)
{
    // The list of candles exists but is empty. VWAP cannot be computed until the user says what
    // the volume means, so the request for a volume type is there as soon as the dialog opens.
    auto task = showFinancialProfessionalParameters(&window, {}, QStringLiteral("VWAP"), std::make_shared<KLineList>(), {},
                                                    test::answeringLoader());
    EXPECT_TRUE(labelsShown().join(u'|').contains(QStringLiteral("VWAP requires an explicitly selected volume type")));
    EXPECT_EQ(find<QComboBox>(QStringLiteral("oscillator-volume_type"))->currentData().toString(), QStringLiteral("unknown"));
    route()->reject();
    EXPECT_EQ(test::runTask(std::move(task)), std::nullopt);

    // MA needs no volume type, which leaves the missing history as the reason the preview cannot
    // run.
    auto ma = showFinancialProfessionalParameters(&window, {}, QStringLiteral("MA"), std::make_shared<KLineList>(), {},
                                                  test::answeringLoader());
    QTest::mouseClick(find<QAbstractButton>(QStringLiteral("professional-preview")), Qt::LeftButton);
    test::settleEditor();
    EXPECT_TRUE(labelsShown().contains(QStringLiteral("Load chart history to preview this indicator.")));
    // A preview that could not run must leave the button usable, so the user can try again.
    EXPECT_TRUE(find<QAbstractButton>(QStringLiteral("professional-preview"))->isEnabled());
    route()->reject();
    EXPECT_EQ(test::runTask(std::move(ma)), std::nullopt);
}

} // namespace
} // namespace tavrin
