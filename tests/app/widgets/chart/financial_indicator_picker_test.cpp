/*
 * Drives the indicator picker through its public calls and its child widgets, and records what it
 * reports. The fixture owns a dark window and two lists: a pane choice lands in selections, a new
 * parameter set lands in changes. Tests that use the gate hold the indicator catalogue back until
 * answer() or fail() is called with a request index, so the busy state can be seen before the
 * result. The picker only reports; a test that wants it to show a reported value passes that value
 * back through setInputs(). Rebuilds replace child widgets, so dialog controls are looked up again
 * after settle().
 */
#include "app/widgets/chart/financial_indicator_picker.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/utils/errors/exceptions.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog.h"
#include "app/widgets/theme/theme_scope.h"
#include "support/test_support.h"
#include "theme/app_theme_builder.h"
#include "view_models/indicator_catalogue_gate.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QToolButton>

namespace tavrin {
namespace {

// Delivers queued events and deletes the views that a rebuild replaced.
void settle()
{
    QCoreApplication::processEvents();
    // Deletions queued with deleteLater() are sent explicitly, because processEvents() can leave
    // them pending when no event loop is running. Without this, findChild() could still return a
    // widget that a rebuild has already replaced.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class FinancialIndicatorPickerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ThemeScope::setTheme(&window, buildAppTheme(Brightness::dark));
        window.resize(1280, 800);
        window.show();
    }

    // The window is the parent and so deletes the picker. Both callbacks write into the fixture's
    // lists, which lets a test tell a pane choice from a parameter change and also see that
    // neither happened.
    FinancialIndicatorPicker *picker(SecondaryState selected, FinancialIndicatorParameters::Ptr parameters,
                                     IndicatorCatalogueLoader describe)
    {
        auto *view = new FinancialIndicatorPicker(
            {.selected = selected,
             .parameters = std::move(parameters),
             .onSelected = [this](SecondaryState state) { selections.append(state); },
             .onParametersChanged = [this](FinancialIndicatorParameters::Ptr next) { changes.append(next); },
             .services = {.describe = std::move(describe)}},
            &window);
        view->show();
        return view;
    }
    // The topmost dialog over the window, or null when none is open. It is asked anew each time,
    // so the result follows dialogs as they open and close.
    FullDesktopDialogRoute *route() const { return FullDesktopDialogRoute::topOf(&window); }

    QWidget window;
    QList<SecondaryState> selections;
    QList<FinancialIndicatorParameters::Ptr> changes;
    test::IndicatorCatalogueGate gate;
};

TEST_F(FinancialIndicatorPickerTest, AnAtrToggleKeepsThePickerBusyUntilTheEngineAnswers)
{
    auto *view = picker(SecondaryState::MACD, FinancialIndicatorParameters::create(), gate.loader());
    EXPECT_EQ(view->faceText(), QStringLiteral("MACD"));
    // ATR needs its definition from the catalogue before an instance can be made, so this call
    // leaves one request waiting at the gate, with index 0.
    view->choose(QStringLiteral("ATR"));
    EXPECT_TRUE(view->busy());
    auto *face = view->findChild<QToolButton *>(QStringLiteral("chart-indicator-picker"));
    EXPECT_FALSE(face->isEnabled());
    gate.answer(0);
    settle();
    EXPECT_FALSE(view->busy());
    EXPECT_TRUE(face->isEnabled());
    ASSERT_EQ(changes.size(), 1);
    ASSERT_EQ(changes.first()->professionalInstances().size(), 1);
    EXPECT_EQ(changes.first()->professionalInstances().first().id(), QStringLiteral("ATR"));
    // Switching on a professional study leaves the selected pane as it was: MACD stays selected
    // and only the parameter set changes.
    EXPECT_TRUE(selections.isEmpty());

    // Plays the owner's part by handing the reported set back. The face then joins the pane and
    // the visible study, MACD plus ATR giving "MACD / ATR".
    view->setInputs(SecondaryState::MACD, changes.first());
    EXPECT_EQ(view->faceText(), QStringLiteral("MACD / ATR"));
}

TEST_F(FinancialIndicatorPickerTest, AFailedToggleShowsItsTextAndChangesNothing)
{
    auto *view = picker(SecondaryState::NONE, FinancialIndicatorParameters::create(), gate.loader());
    EXPECT_EQ(view->faceText(), QStringLiteral("无"));
    view->choose(QStringLiteral("ADX"));
    // The failure is delivered during this call, so the checks below need no settle(). The picker
    // keeps the exception's text, including the "Bad state: " prefix that StateError adds.
    gate.fail(0, std::make_exception_ptr(StateError(QStringLiteral("ZIV 指标引擎未就绪"))));
    EXPECT_FALSE(view->busy());
    EXPECT_EQ(view->error(), QStringLiteral("Bad state: ZIV 指标引擎未就绪"));
    EXPECT_TRUE(changes.isEmpty());
    // A later choice clears the old error. NONE is reported although it was already the selected
    // state, so an equal choice is not swallowed.
    view->choose(QStringLiteral("NONE"));
    EXPECT_EQ(view->error(), std::nullopt);
    EXPECT_EQ(selections, QList<SecondaryState>{SecondaryState::NONE});
}

TEST_F(FinancialIndicatorPickerTest, ASelectedAtrPaneIsSwitchedOffAndReportsNone)
{
    // The instance is hidden while the ATR pane is selected. The selected pane alone makes ATR
    // count as on, so choosing it again must switch it off instead of making the hidden instance
    // visible.
    ProfessionalConfiguration::Options hidden;
    hidden.visible = false;
    FinancialIndicatorParameters::Options options;
    options.professionalInstances = {ProfessionalConfiguration(QStringLiteral("atr"), QStringLiteral("ATR"), hidden)};
    auto *view = picker(SecondaryState::ATR, FinancialIndicatorParameters::create(options), test::answeringLoader());
    EXPECT_EQ(view->faceText(), QStringLiteral("ATR"));
    view->choose(QStringLiteral("ATR"));
    EXPECT_EQ(selections, QList<SecondaryState>{SecondaryState::NONE});
    // The parameters are reported as well as the pane, with the instance still in the list and
    // still hidden.
    ASSERT_EQ(changes.size(), 1);
    EXPECT_FALSE(changes.first()->professionalInstances().first().visible());
}

TEST_F(FinancialIndicatorPickerTest, TheMenuListsTheStatesWithSummariesAndSettings)
{
    auto *view = picker(SecondaryState::KDJ, FinancialIndicatorParameters::create(), test::answeringLoader());
    QTest::mouseClick(view->findChild<QToolButton *>(QStringLiteral("chart-indicator-picker")), Qt::LeftButton);
    ASSERT_NE(view->menu(), nullptr);
    // Object names carry the state after "indicator-select-", which is 17 characters long, hence
    // mid(17). The lists are compared in order, so moving a menu entry fails the test too.
    QStringList names;
    for (auto *entry : view->menu()->findChildren<QAbstractButton *>(QRegularExpression(QStringLiteral("^indicator-select-"))))
        names.append(entry->objectName().mid(17));
    EXPECT_EQ(names, (QStringList{QStringLiteral("MACD"), QStringLiteral("KDJ"), QStringLiteral("RSI"), QStringLiteral("WR"),
                                  QStringLiteral("CCI"), QStringLiteral("NONE"), QStringLiteral("ATR"), QStringLiteral("ADX")}));
    // An entry that is not selected starts with four spaces where the selected one has its tick.
    // The default RSI periods follow the name as its summary.
    EXPECT_EQ(view->menu()->findChild<QAbstractButton *>(QStringLiteral("indicator-select-RSI"))->text(),
              QStringLiteral("    RSI  7/14/21"));
    EXPECT_TRUE(view->menu()->findChild<QAbstractButton *>(QStringLiteral("indicator-select-KDJ"))->text().startsWith(u'✓'));
    // NONE has nothing to configure, so it gets no settings button.
    EXPECT_EQ(view->menu()->findChild<QAbstractButton *>(QStringLiteral("indicator-configure-NONE")), nullptr);
    view->menu()->close();
}

TEST_F(FinancialIndicatorPickerTest, TheRsiDialogWaitsForTheDefinitionThenAppliesSortedPeriods)
{
    auto *view = picker(SecondaryState::RSI, FinancialIndicatorParameters::create(), gate.loader());
    view->choose(QStringLiteral("settings:RSI"));
    ASSERT_NE(route(), nullptr);
    auto *apply = route()->findChild<QAbstractButton *>(QStringLiteral("indicator-parameters-apply"));
    // Applying before the definition has arrived must keep the dialog open and show the waiting
    // text; closing here would lose the user's edit.
    QTest::mouseClick(apply, Qt::LeftButton);
    settle();
    ASSERT_NE(route(), nullptr);
    bool waiting = false;
    for (QLabel *label : route()->findChildren<QLabel *>())
        waiting = waiting || label->text() == fullDesktopText(QStringLiteral("指标参数尚未读取完成"));
    EXPECT_TRUE(waiting);

    // Index 0 is the request made when the dialog opened. The early press on apply did not use up
    // that answer.
    gate.answer(0);
    settle();
    auto *preset = route()->findChild<QCheckBox *>(QStringLiteral("rsi-preset-21"));
    ASSERT_NE(preset, nullptr);
    // The defaults are 7, 14 and 21, so this click takes 21 out and leaves 7 and 14.
    preset->click();
    settle();
    route()->findChild<QCheckBox *>(QStringLiteral("rsi-custom-enabled"))->click();
    settle();
    QWidget *custom = route()->findChild<QWidget *>(QStringLiteral("rsi-custom"));
    ASSERT_NE(custom, nullptr);
    // Typed text: a full-width comma, and a letter that the field refuses.
    for (const QString &typed : {QStringLiteral("3"), QStringLiteral("0"), QStringLiteral("，"), QStringLiteral("5"), QStringLiteral("x")}) {
        // The key code is 0, so the text alone says what was typed. That allows the full-width
        // comma, which must separate numbers just as a plain one does.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, typed);
        QCoreApplication::sendEvent(custom, &press);
    }
    QTest::mouseClick(route()->findChild<QAbstractButton *>(QStringLiteral("indicator-parameters-apply")), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([this] { return !changes.isEmpty(); }));
    // The custom text reads as 30 and 5. Joined with the remaining presets 7 and 14 and sorted,
    // that gives 5, 7, 14, 30.
    EXPECT_EQ(changes.first()->rsiPeriods(), (QList<int>{5, 7, 14, 30}));
}

} // namespace
} // namespace tavrin
