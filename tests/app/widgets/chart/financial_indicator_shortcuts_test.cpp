/*
 * Presses the quick add and remove chips of the chart and checks the settings they hand to the
 * owner. Adding MA or BOLL first asks for the indicator catalogue, so those tests press, look at
 * the busy state, then answer or fail the request by its index at the gate. Adding or removing a
 * lower pane such as MACD or RSI needs no answer and reports at once. An answer counts only while
 * the view still has the same parameter set and timeframe, and a failure opens a dialog instead of
 * changing settings. The view shows a new value once the owner passes it to setSettings().
 */
#include "app/widgets/chart/financial_indicator_shortcuts.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/utils/errors/exceptions.h"
#include "app/widgets/chart/financial_indicator_chip.h"
#include "app/widgets/containers/progress_ring.h"
#include "editor_dialog_fixture.h"
#include "view_models/indicator_catalogue_gate.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

using Sub = FinancialSubIndicator;

// A null parameters pointer stands for the default set, so a test names only what it cares about.
// Each call without one creates a new set, which matters where sets are compared by identity.
FinancialChartSettings settingsWith(QList<Sub> panes, FinancialIndicatorParameters::Ptr parameters = {})
{
    FinancialChartSettings::Options options;
    options.indicators = std::move(panes);
    options.parameters = parameters ? parameters : FinancialIndicatorParameters::create();
    return FinancialChartSettings(MainState::NONE, std::move(options));
}

class FinancialIndicatorShortcutsTest : public test::EditorDialogFixture {
protected:
    FinancialIndicatorShortcutsTest() : EditorDialogFixture(Brightness::dark) {}

    // The view belongs to the window, yet a test may delete it earlier; Qt then removes it from
    // its parent. Every view made here shares one gate and one changes list, so request and change
    // indices run on across views.
    FinancialIndicatorShortcuts *shortcuts(FinancialChartSettings settings, std::optional<QString> timeframe = QStringLiteral("1m"))
    {
        auto *view = new FinancialIndicatorShortcuts({.settings = std::move(settings),
                                                      .onChanged = [this](FinancialChartSettings next) { changes.append(next); },
                                                      .timeframe = std::move(timeframe),
                                                      .describe = gate.loader()},
                                                     &window);
        view->show();
        return view;
    }
    FinancialIndicatorChipButton *chip(FinancialIndicatorShortcuts *view, const QString &part) const
    {
        // Part is the end of the object name, such as "add-MA" for a chip that adds and
        // "secondary-RSI" for one that removes. The result is null when the view offers no such
        // chip at the moment.
        return view->findChild<FinancialIndicatorChipButton *>(QStringLiteral("chart-indicator-shortcut-") + part);
    }
    void press(FinancialIndicatorShortcuts *view, const QString &part)
    {
        FinancialIndicatorChipButton *button = chip(view, part);
        // A failed ASSERT leaves only this helper, not the calling test. It prevents a click on a
        // null button, but the caller's later checks still run.
        ASSERT_NE(button, nullptr) << part.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
        test::settleEditor();
    }

    test::IndicatorCatalogueGate gate;
    QList<FinancialChartSettings> changes;
};

TEST_F(FinancialIndicatorShortcutsTest, OneActionAtATimeWithEveryChipDisabledMeanwhile)
{
    auto *view = shortcuts(settingsWith({}));
    press(view, QStringLiteral("add-MA"));
    // The request is held at the gate, so the action is still running here and the ring and the
    // disabled chips can be observed.
    EXPECT_TRUE(view->busy());
    EXPECT_NE(view->findChild<ProgressRing *>(QStringLiteral("chart-indicator-shortcuts-busy")), nullptr);
    for (const char *part : {"add-MA", "add-BOLL", "add-RSI", "add-MACD"})
        EXPECT_FALSE(chip(view, QLatin1String(part))->isEnabled()) << part;
    // Goes to another chip while the first action is pending. The call count of 1 below shows that
    // the press did not even start a second catalogue request.
    view->findChild<FinancialIndicatorChipButton *>(QStringLiteral("chart-indicator-shortcut-add-RSI"))->click();
    test::settleEditor();
    EXPECT_TRUE(changes.isEmpty()) << "a press while an action runs does nothing";
    EXPECT_EQ(gate.callCount(), 1u);

    gate.answer(0);
    test::settleEditor();
    EXPECT_FALSE(view->busy());
    EXPECT_EQ(view->findChild<ProgressRing *>(QStringLiteral("chart-indicator-shortcuts-busy")), nullptr);
    // One change for two presses: the refused RSI press was not queued to run after the MA answer.
    ASSERT_EQ(changes.size(), 1);
    const auto &instances = changes[0].parameters()->professionalInstances();
    ASSERT_EQ(instances.size(), 1);
    EXPECT_EQ(instances[0].kind(), QStringLiteral("MA"));
    EXPECT_TRUE(instances[0].visible());
    EXPECT_TRUE(chip(view, QStringLiteral("add-RSI"))->isEnabled());
}

TEST_F(FinancialIndicatorShortcutsTest, AnAnswerForAnotherSetOrTimeframeIsDropped)
{
    // Each row changes one thing between the press at "1m" and the answer. Handed says whether the
    // result may still reach the owner.
    const struct {
        QString name;
        bool newSet;
        std::optional<QString> timeframe;
        bool handed;
    } cases[] = {
        {u"unchanged"_s, false, QStringLiteral("1m"), true},
        {u"an equal but new set"_s, true, QStringLiteral("1m"), false},
        {u"another timeframe"_s, false, QStringLiteral("1h"), false},
        {u"no timeframe"_s, false, std::nullopt, false},
    };
    // The gate is shared and each round makes exactly one request, so the case index is also the
    // request index passed to answer().
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto &c = cases[i];
        changes.clear();
        const FinancialChartSettings settings = settingsWith({});
        auto *view = shortcuts(settings);
        press(view, QStringLiteral("add-BOLL"));
        // withMacd() with the set's own instances yields equal content in a new object. The answer
        // is dropped all the same, so the view compares the set by identity and not by value. The
        // first row passes the very same settings, and its answer is kept.
        view->setSettings(c.newSet ? settingsWith({}, settings.parameters()->withMacd(settings.parameters()->macdInstances()))
                                   : settings,
                          c.timeframe);
        gate.answer(i);
        test::settleEditor();
        EXPECT_EQ(changes.size(), c.handed ? 1 : 0) << c.name.toStdString();
        // Dropping an answer must still end the action; otherwise the chips would stay disabled
        // for good.
        EXPECT_FALSE(view->busy()) << c.name.toStdString();
        delete view;
    }
}

TEST_F(FinancialIndicatorShortcutsTest, AFailureShowsInTheIndicatorDialogAndChangesNothing)
{
    // Starts with a volume pane, so the failure is tested on settings that hold something.
    auto *view = shortcuts(settingsWith({Sub::volume}));
    press(view, QStringLiteral("add-MA"));
    gate.fail(0, std::make_exception_ptr(StateError(QStringLiteral("ZIV 指标引擎未就绪"))));
    test::settleEditor();
    ASSERT_NE(route(), nullptr);
    auto *message = find<QLabel>(QStringLiteral("chart-indicator-shortcut-failure"));
    ASSERT_NE(message, nullptr);
    // The dialog shows the exception text after it has passed through the desktop translation, so
    // the expected value takes the same path.
    EXPECT_EQ(message->text(), fullDesktopText(QStringLiteral("Bad state: ZIV 指标引擎未就绪")));
    EXPECT_EQ(route()->frame()->spec().title, QStringLiteral("技术指标"));
    // There is nothing to decide, so the dialog offers only the confirm button.
    EXPECT_EQ(route()->frame()->cancelButton(), nullptr);
    EXPECT_FALSE(view->busy());
    EXPECT_TRUE(changes.isEmpty());
    QTest::mouseClick(route()->frame()->confirmButton(), Qt::LeftButton);
    test::settleEditor();
    EXPECT_EQ(route(), nullptr);
    // Confirming the message merely closes it; it does not retry or apply anything.
    EXPECT_TRUE(changes.isEmpty());
}

TEST_F(FinancialIndicatorShortcutsTest, AnUnreadableCatalogueIsShownAsAFailureNotACrash)
{
    // Three ways for a catalogue to arrive yet be of no use: the definitions key is absent, the
    // list lacks the wanted kind, or the value is a string where a list is expected. All must end
    // in the failure dialog.
    const struct {
        QString name;
        JsonObject catalogue;
    } cases[] = {
        {u"no definitions"_s, JsonObject()},
        {u"no MA definition"_s, Json::parse(QByteArrayView(R"({"definitions": [{"kind": "BOLL", "parameters": {}}]})")).asObject()},
        {u"definitions of another shape"_s, Json::parse(QByteArrayView(R"({"definitions": "MA"})")).asObject()},
    };
    for (const auto &c : cases) {
        // Built directly because shortcuts() is tied to the gate, while each case needs a loader
        // that answers with its own catalogue.
        auto *view = new FinancialIndicatorShortcuts({.settings = settingsWith({}),
                                                      .onChanged = [this](FinancialChartSettings next) { changes.append(next); },
                                                      .timeframe = u"1m"_s,
                                                      .describe = test::answeringLoader(c.catalogue)},
                                                     &window);
        view->show();
        press(view, u"add-MA"_s);
        ASSERT_NE(route(), nullptr) << c.name.toStdString();
        auto *message = find<QLabel>(u"chart-indicator-shortcut-failure"_s);
        ASSERT_NE(message, nullptr) << c.name.toStdString();
        // The wording differs by case and is left open; what counts is that the user sees some
        // text.
        EXPECT_FALSE(message->text().isEmpty()) << c.name.toStdString();
        EXPECT_TRUE(changes.isEmpty()) << c.name.toStdString();
        // The dialog has to go before the next round, or route() could find this one instead of
        // the new failure.
        route()->reject();
        test::settleEditor();
        EXPECT_FALSE(view->busy()) << c.name.toStdString();
        delete view;
    }
}

TEST_F(FinancialIndicatorShortcutsTest, AFailureAfterTheViewWentAwayIsDropped)
{
    auto *view = shortcuts(settingsWith({}));
    press(view, QStringLiteral("add-BOLL"));
    // The request is still pending when its view is destroyed. The late failure must neither touch
    // the dead view nor open a dialog for it.
    delete view;
    gate.fail(0, std::make_exception_ptr(StateError(QStringLiteral("ZIV 指标引擎未就绪"))));
    test::settleEditor();
    EXPECT_EQ(route(), nullptr);
    EXPECT_TRUE(changes.isEmpty());
}

TEST_F(FinancialIndicatorShortcutsTest, ChipsRemoveTheirIndicatorAndAddPanes)
{
    // The MACD instance exists but is limited to "1h", while the view shows "1m". Adding the pane
    // alone would show no line there.
    MacdConfiguration::Options hourly;
    hourly.timeframes = {QStringLiteral("1h")};
    FinancialIndicatorParameters::Options parameters;
    parameters.macdInstances = QList<MacdConfiguration>{MacdConfiguration(QStringLiteral("macd"), hourly)};
    const auto limited = FinancialIndicatorParameters::create(std::move(parameters));

    auto *adding = shortcuts(settingsWith({Sub::volume}, limited));
    // The add chip is offered because no MACD pane is among the indicators, even though an
    // instance is configured.
    press(adding, QStringLiteral("add-MACD"));
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes[0].indicators(), (QList<Sub>{Sub::volume, Sub::macd}));
    // The current timeframe is appended and the existing limit is kept: {1h} becomes {1h, 1m}. The
    // instance is widened, not replaced by a new one.
    EXPECT_EQ(changes[0].parameters()->macdInstances()[0].timeframes(), (QStringList{u"1h"_s, u"1m"_s}));

    // A second view that writes into the same list, so its first change is at index 1.
    auto *removing = shortcuts(settingsWith({Sub::volume, Sub::rsi}));
    FinancialIndicatorChipButton *rsi = chip(removing, QStringLiteral("secondary-RSI"));
    ASSERT_NE(rsi, nullptr);
    EXPECT_TRUE(rsi->removes());
    // A chip that removes names the indicator with its periods, while the add chip further down
    // shows the bare name.
    EXPECT_EQ(rsi->toolTip(), fullDesktopText(QStringLiteral("关闭")) + QStringLiteral(" RSI(7/14/21)"));
    press(removing, QStringLiteral("secondary-RSI"));
    ASSERT_EQ(changes.size(), 2);
    EXPECT_EQ(changes[1].indicators(), QList<Sub>{Sub::volume});

    // Removing only reported the new settings. Handing them back makes the remove chip give way to
    // an add chip.
    removing->setSettings(changes[1], QStringLiteral("1m"));
    test::settleEditor();
    EXPECT_EQ(chip(removing, QStringLiteral("secondary-RSI")), nullptr) << "the owner's new value shows at once";
    EXPECT_NE(chip(removing, QStringLiteral("add-RSI")), nullptr);
    EXPECT_EQ(chip(removing, QStringLiteral("add-RSI"))->toolTip(), fullDesktopText(QStringLiteral("添加")) + QStringLiteral(" RSI"));
    press(removing, QStringLiteral("add-RSI"));
    ASSERT_EQ(changes.size(), 3);
    // The pane returns at the end of the list, after volume.
    EXPECT_EQ(changes[2].indicators(), (QList<Sub>{Sub::volume, Sub::rsi}));
}

} // namespace
} // namespace tavrin
