/*
 * Covers the chart settings button and the dialog it opens, from the click to the stored
 * preferences. A test opens the dialog through the button, edits controls found by object name,
 * then confirms or cancels and looks at two outcomes: the settings handed to the callback and the
 * preferences in a store kept in a temporary directory. Edits stay in the dialog until confirm,
 * and confirm with a bad period keeps it open. The event loop has to settle after each step before
 * its result is read, which the fixture's helpers do. Later tests cover the button's tone, its
 * repaints and its removal while the dialog is open.
 */
#include "app/widgets/chart/financial_chart_settings_button.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/market/widgets/kline/controllers/kline_preferences.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/storage/key_value_store.h"
#include "app/widgets/chart/financial_indicator_picker.h"
#include "app/widgets/chart/financial_price_chart.h"
#include "app/widgets/chart/view_models/financial_chart_preferences.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "candlegraph/view/k_chart_widget.h"
#include "editor_dialog_fixture.h"
#include "support/paint_counts.h"
#include "support/test_support.h"
#include "view_models/indicator_catalogue_gate.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

using Sub = FinancialSubIndicator;

// The three moving average periods are valid and distinct, so a dialog opened on this value can be
// confirmed untouched. All three lines start hidden, which lets a test see that confirming with MA
// as the overlay turns them on.
FinancialChartSettings settingsWith(QList<Sub> panes, MainState main = MainState::NONE)
{
    FinancialChartSettings::Options options;
    options.indicators = std::move(panes);
    options.maPeriods = {7, 25, 99};
    options.maVisibleList = QList<bool>{false, false, false};
    options.parameters = FinancialIndicatorParameters::create();
    return FinancialChartSettings(main, std::move(options));
}

// A chart whose host builds it from the stored preferences and rebuilds it
// whenever they change, as the market pages do.
struct FollowingChart {
    // The preferences reference is declared before the chart, so it is already bound when fields()
    // reads it to build the chart's first input. Swapping the two declarations would have fields()
    // use an unbound reference.
    FollowingChart(KlinePreferences &preferences, QWidget *parent)
        : preferences(preferences), chart(fields(), parent)
    {
        // The callback captures this object's address, so a FollowingChart has to stay where it
        // was built and must not be copied or moved while subscribed.
        const auto rebuild = [this](const auto &) { chart.setFields(fields()); };
        subscriptions.push_back(preferences.gridEnabled().subscribe(rebuild));
        subscriptions.push_back(preferences.secondaryState().subscribe(rebuild));
        subscriptions.push_back(preferences.secondaryState2().subscribe(rebuild));
        subscriptions.push_back(preferences.volumeVisible().subscribe(rebuild));
        subscriptions.push_back(preferences.indicatorParameters().subscribe(rebuild));
    }
    FinancialPriceChartFields fields() const
    {
        FinancialPriceChartFields out;
        // Settings are read afresh from the preferences on each call, so a rebuild after one
        // changed value picks up the others as they stand at that moment.
        out.settings = financialChartPreferences(preferences, false);
        return out;
    }

    KlinePreferences &preferences;
    FinancialPriceChart chart;
    // Declared last and so destroyed first, while the chart and the reference that the callbacks
    // use still exist.
    std::vector<Subscription> subscriptions;
};

class FinancialChartSettingsDialogTest : public test::EditorDialogFixture {
protected:
    FinancialChartSettingsDialogTest() : EditorDialogFixture(Brightness::light)
    {
        // The members are built before this body runs, so the directory is there for the store
        // file. Opening is an asynchronous task, run to its end here because the preferences on
        // the next line need the finished store. Declaration order also makes the preferences go
        // before the store, and the store before its directory.
        store = test::runTask(KeyValueStore::open(dir.filePath(QStringLiteral("store.json"))));
        preferences = std::make_unique<KlinePreferences>(*store);
    }

    FinancialChartSettingsServices services() const
    {
        return {.editors = {.describe = test::answeringLoader()}, .preferences = preferences.get()};
    }
    // A button whose owner keeps the value in memory (the replay chart).
    FinancialChartSettingsButton *button(FinancialChartSettings settings, std::optional<QString> failure = {})
    {
        // The answer goes to a list in the fixture and not to the preferences. Yet the services
        // still carry the preferences, which is how a confirm can store the parameter set for a
        // chart that keeps its other settings itself.
        auto *view = new FinancialChartSettingsButton({.settings = std::move(settings),
                                                       .onChanged = [this](FinancialChartSettings next) { answers.append(next); },
                                                       .failure = std::move(failure),
                                                       .services = services()},
                                                      &window);
        view->show();
        return view;
    }
    // Leaves the dialog open and settled, with route() pointing at it; the helpers below look up
    // their controls after this.
    void open(FinancialChartSettingsButton *view)
    {
        QTest::mouseClick(view, Qt::LeftButton);
        test::settleEditor();
        ASSERT_NE(route(), nullptr);
    }
    void click(const QString &key)
    {
        auto *control = find<QAbstractButton>(key);
        ASSERT_NE(control, nullptr) << key.toStdString();
        // Calling click() on a disabled button does nothing, so without this check a blocked
        // control would show up later as a puzzling wrong result.
        ASSERT_TRUE(control->isEnabled()) << key.toStdString();
        // A press as the user makes it (a wide check box takes clicks only
        // on its box and title).
        control->click();
        test::settleEditor();
    }
    void confirm()
    {
        click(QStringLiteral("replay-chart-settings-apply"));
    }
    // Selecting all first makes the typed keys replace the old period and not extend it: typing 5
    // over 7 gives 5, not 75. An empty text sends no keys, so Backspace deletes the selection
    // instead.
    void type(qsizetype index, const QString &text)
    {
        auto *field = find<QLineEdit>(QStringLiteral("financial-chart-ma-period-%1").arg(index));
        ASSERT_NE(field, nullptr) << index;
        field->selectAll();
        QTest::keyClicks(field, text);
        if (text.isEmpty())
            QTest::keyClick(field, Qt::Key_Backspace);
    }
    // No label gives nullopt and an empty label gives an empty string, so a test can tell "no
    // message" from "a message without text".
    std::optional<QString> messageUnder(qsizetype index) const
    {
        auto *label = find<QLabel>(QStringLiteral("financial-chart-ma-period-%1-message").arg(index));
        return label ? std::optional<QString>(label->text()) : std::nullopt;
    }

    QTemporaryDir dir;
    std::unique_ptr<KeyValueStore> store;
    std::unique_ptr<KlinePreferences> preferences;
    QList<FinancialChartSettings> answers;
};

TEST_F(FinancialChartSettingsDialogTest, TheButtonsDialogStoresPreferencesThatEveryDesktopChartFollows)
{
    FollowingChart first(*preferences, &window);
    FollowingChart second(*preferences, &window);
    auto *view = new FinancialChartSettingsButton(
        {.settings = financialChartPreferences(*preferences, false),
         .onChanged = [this](FinancialChartSettings next) {
             // The write is started and not waited for. The charts may be read afterwards because
             // confirm() settles the event loop before it returns.
             startDetached(applyFinancialChartPreferences(*preferences, std::move(next)), QStringLiteral("test write"));
         },
         .services = services()},
        &window);
    view->show();
    EXPECT_EQ(view->objectName(), QStringLiteral("replay-chart-settings"));
    open(view);
    EXPECT_EQ(route()->frame()->spec().title, QStringLiteral("图表设置"));
    EXPECT_EQ(route()->frame()->spec().maxWidth, 360);

    // The three edits take different ways into the settings: the grid is a flag, KDJ is a pane,
    // and MA is an instance in the parameter set. Each is looked for below in both charts.
    click(QStringLiteral("financial-chart-grid"));
    click(QStringLiteral("replay-chart-sub-kdj"));
    click(QStringLiteral("professional-toggle-MA"));
    EXPECT_TRUE(preferences->gridEnabled().value()) << "nothing is stored before confirm";
    confirm();
    EXPECT_EQ(route(), nullptr);

    for (const FollowingChart *chart : {&first, &second}) {
        // Read from the chart view's own inputs, so the check covers the whole way from the store
        // through the subscription to the view. The view's flag is the reverse of the preference:
        // grid off arrives as hideGrid true.
        const KChartInputs &inputs = chart->chart.chartView()->inputs();
        EXPECT_TRUE(inputs.hideGrid);
        EXPECT_EQ(inputs.secondaryState, SecondaryState::KDJ);
        const auto &parameters = chart->chart.fields().settings->parameters();
        EXPECT_EQ(parameters, preferences->indicatorParameters().value());
        ASSERT_EQ(parameters->professionalInstances().size(), 1);
        EXPECT_EQ(parameters->professionalInstances()[0].kind(), QStringLiteral("MA"));
    }
}

TEST_F(FinancialChartSettingsDialogTest, ConfirmingFromAChartThatKeepsItsOwnValueStoresTheParameterSetToo)
{
    // Taken before the dialog opens. The later comparison against it shows that confirm really
    // wrote a new set, which equality with the answer alone would not tell apart from an unchanged
    // one.
    const FinancialIndicatorParameters::Ptr before = preferences->indicatorParameters().value();
    open(button(settingsWith({Sub::volume})));
    click(QStringLiteral("professional-toggle-BOLL"));
    confirm();
    ASSERT_EQ(answers.size(), 1);
    EXPECT_NE(preferences->indicatorParameters().value(), before);
    EXPECT_EQ(preferences->indicatorParameters().value(), answers[0].parameters());
    EXPECT_TRUE(preferences->gridEnabled().value()) << "only the parameter set is stored";
    EXPECT_TRUE(preferences->volumeVisible().value());
}

TEST_F(FinancialChartSettingsDialogTest, CancellingGivesNothingAndStoresNothing)
{
    const FinancialIndicatorParameters::Ptr before = preferences->indicatorParameters().value();
    open(button(settingsWith({Sub::volume})));
    // Gives the dialog a pending edit, so that the unchanged parameter set afterwards means the
    // edit was dropped and not that there was nothing to store.
    click(QStringLiteral("professional-toggle-MA"));
    QTest::mouseClick(route()->frame()->cancelButton(), Qt::LeftButton);
    test::settleEditor();
    EXPECT_EQ(route(), nullptr);
    EXPECT_TRUE(answers.isEmpty());
    EXPECT_EQ(preferences->indicatorParameters().value(), before);
}

TEST_F(FinancialChartSettingsDialogTest, PeriodFieldsBlockConfirmWithTheirMessages)
{
    // The whole message for an entry outside 1 to 200, or one that is no number. Its dash is an en
    // dash, so a hyphen would not match.
    const QString range = QStringLiteral("1–200");
    const QString repeated = QStringLiteral("周期不能重复");
    // With 7, 7 and 99 the repeat message stands under all three fields, even the 99 that is not
    // repeated. A range error marks just its own field: 0 lies below the range, 201 above it, and
    // abc is no number, while their neighbours stay without a message.
    const struct {
        QStringList texts;
        QList<std::optional<QString>> messages;
    } cases[] = {
        {{u"7"_s, u"7"_s, u"99"_s}, {repeated, repeated, repeated}},
        {{u"0"_s, u"25"_s, u"99"_s}, {range, std::nullopt, std::nullopt}},
        {{u"7"_s, u"201"_s, u"99"_s}, {std::nullopt, range, std::nullopt}},
        {{u"7"_s, u"25"_s, u"abc"_s}, {std::nullopt, std::nullopt, range}},
    };
    for (const auto &c : cases) {
        // Each round confirms once successfully, so the list has to start empty for the count of
        // one below to hold.
        answers.clear();
        open(button(settingsWith({}, MainState::MA)));
        for (qsizetype i = 0; i < 3; ++i)
            type(i, c.texts[i]);
        EXPECT_EQ(messageUnder(0), std::nullopt) << "messages wait for the check";
        confirm();
        ASSERT_NE(route(), nullptr) << c.texts.join(u',').toStdString();
        for (qsizetype i = 0; i < 3; ++i)
            EXPECT_EQ(messageUnder(i), c.messages[i]) << c.texts.join(u',').toStdString() << " at " << i;
        // The same dialog is corrected in place, which shows that a refused confirm leaves the
        // fields editable and that the errors do not outlast valid input.
        type(0, QStringLiteral("5"));
        type(1, QStringLiteral("10"));
        type(2, QStringLiteral("20"));
        confirm();
        EXPECT_EQ(route(), nullptr);
        ASSERT_EQ(answers.size(), 1);
        EXPECT_EQ(answers[0].maPeriods(), (QList<int>{5, 10, 20}));
        EXPECT_EQ(answers[0].maVisibleList(), (QList<bool>{true, true, true})) << "MA with no line shown shows all";
    }
}

TEST_F(FinancialChartSettingsDialogTest, AnInvalidPeriodHiddenWithTheOverlayStillBlocksConfirm)
{
    open(button(settingsWith({}, MainState::MA)));
    // The bad text goes in while MA shows the period fields. Choosing NONE then takes the field
    // away, but its text must survive, since the refused confirm brings the field back still
    // reading abc.
    type(1, QStringLiteral("abc"));
    click(QStringLiteral("replay-chart-main-NONE"));
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("financial-chart-ma-period-1")), nullptr);
    confirm();
    ASSERT_NE(route(), nullptr) << "the hidden field is checked as well";
    ASSERT_NE(find<QLineEdit>(QStringLiteral("financial-chart-ma-period-1")), nullptr) << "shown again with its message";
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("financial-chart-ma-period-1"))->text(), QStringLiteral("abc"));
    EXPECT_EQ(messageUnder(1), QStringLiteral("1–200"));
    type(1, QStringLiteral("30"));
    confirm();
    EXPECT_EQ(route(), nullptr);
    ASSERT_EQ(answers.size(), 1);
    // Showing the fields again for the message must not bring the overlay back: the answer keeps
    // NONE. The corrected 30 is kept as well, between the untouched 7 and 99.
    EXPECT_EQ(answers[0].main(), MainState::NONE);
    EXPECT_EQ(answers[0].maPeriods(), (QList<int>{7, 30, 99}));
}

TEST_F(FinancialChartSettingsDialogTest, TwoChosenPanesDisableAndMuteTheOtherBoxes)
{
    open(button(settingsWith({Sub::volume, Sub::macd})));
    // Looks the box up on every call, so no pointer is held across a click that might rebuild the
    // dialog's content.
    const auto box = [this](const QString &name) {
        return find<QCheckBox>(QStringLiteral("replay-chart-sub-") + name);
    };
    EXPECT_TRUE(box(u"volume"_s)->isChecked());
    EXPECT_TRUE(box(u"macd"_s)->isChecked());
    // Two panes are the limit, so with volume and MACD chosen the other four boxes are shut. The
    // chosen two must stay usable, as unchecking one is the way to free a place.
    for (const QString &name : {u"kdj"_s, u"rsi"_s, u"wr"_s, u"cci"_s}) {
        EXPECT_FALSE(box(name)->isEnabled()) << name.toStdString();
        // The muted colour is looked for by its hex name in the style sheet, so colouring the box
        // by another means, such as its palette, would fail here even if it looked the same.
        EXPECT_TRUE(box(name)->styleSheet().contains(FullDesktopPalette::muted(box(name)).name())) << name.toStdString();
    }
    click(QStringLiteral("replay-chart-sub-macd"));
    for (const QString &name : {u"kdj"_s, u"rsi"_s, u"wr"_s, u"cci"_s})
        EXPECT_TRUE(box(name)->isEnabled()) << name.toStdString();

    auto *picker = route()->findChild<FinancialIndicatorPicker *>();
    ASSERT_NE(picker, nullptr);
    // Fills both places again before the picker is used. Choosing RSI then takes MACD's place and
    // leaves volume alone, although the RSI box itself could not have been clicked at this point.
    click(QStringLiteral("replay-chart-sub-macd"));
    picker->choose(QStringLiteral("RSI"));
    test::settleEditor();
    EXPECT_TRUE(box(u"rsi"_s)->isChecked());
    EXPECT_FALSE(box(u"macd"_s)->isChecked());
    picker->choose(QStringLiteral("ATR"));
    test::settleEditor();
    EXPECT_TRUE(box(u"rsi"_s)->isChecked()) << "ATR goes through the parameter set";
    // NONE clears the picker's pane, RSI, and not the volume pane. Volume is what keeps the clear
    // button enabled until it is pressed.
    picker->choose(QStringLiteral("NONE"));
    test::settleEditor();
    EXPECT_FALSE(box(u"rsi"_s)->isChecked());
    EXPECT_TRUE(box(u"volume"_s)->isChecked());
    EXPECT_TRUE(find<QPushButton>(QStringLiteral("replay-chart-indicators-clear"))->isEnabled());
    click(QStringLiteral("replay-chart-indicators-clear"));
    EXPECT_FALSE(box(u"volume"_s)->isChecked());
    EXPECT_FALSE(find<QPushButton>(QStringLiteral("replay-chart-indicators-clear"))->isEnabled());
    confirm();
    ASSERT_EQ(answers.size(), 1);
    EXPECT_TRUE(answers[0].indicators().isEmpty());
}

TEST_F(FinancialChartSettingsDialogTest, TheButtonShowsTheEnginesFailure)
{
    auto *plain = button(settingsWith({}));
    EXPECT_EQ(plain->size(), QSize(26, 26));
    EXPECT_EQ(plain->tone(), ChartIconButton::Tone::muted);
    EXPECT_EQ(plain->toolTip(), fullDesktopText(QStringLiteral("图表设置")));
    // The raw error text is kept whole, with its prefix, and the tooltip puts the indicator's name
    // in front of it.
    auto *failed = button(settingsWith({}), QStringLiteral("Bad state: ZIV 指标引擎未就绪"));
    EXPECT_EQ(failed->tone(), ChartIconButton::Tone::error);
    EXPECT_EQ(failed->toolTip(), fullDesktopText(QStringLiteral("ZIV 指标：Bad state: ZIV 指标引擎未就绪")));
    open(failed);
    confirm();
    EXPECT_EQ(answers.size(), 1) << "the button works as usual";
    // Passing no failure takes the error tone away again, so the tone follows the latest inputs
    // and does not stick.
    failed->setInputs(settingsWith({}), std::nullopt, {});
    EXPECT_EQ(failed->tone(), ChartIconButton::Tone::muted);
}

// A live chart hands the button its inputs on every frame: only a change of
// its tone repaints it.
TEST_F(FinancialChartSettingsDialogTest, TheButtonRepaintsOnlyWhenItsToneChanges)
{
    auto *view = button(settingsWith({}));
    window.show();
    // Its first paint done before the steps count: a window shown late in
    // a busy turn is still to be painted after one pass of the loop.
    window.repaint();
    QCoreApplication::processEvents();
    // Created after the first paint, so that paint is not counted against the first step.
    test::PaintedRegions paints(view);
    struct Step {
        const char *name;
        std::optional<QString> failure;
        bool repaints;
    };
    // The steps build on each other, as each is judged against the tone the one before it left:
    // muted, error, error, muted. Two of the four change the tone, and those are the two that may
    // paint. Reordering them changes the expected values.
    const Step steps[] = {
        {"the same inputs", std::nullopt, false},
        {"a failure", QStringLiteral("Bad state: ZIV 指标引擎未就绪"), true},
        {"the same failure", QStringLiteral("Bad state: ZIV 指标引擎未就绪"), false},
        {"no failure again", std::nullopt, true},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        paints.painted = QRegion();
        // The settings are built anew for each step, so the button must stay quiet even when it is
        // handed a separately created value with the same content.
        view->setInputs(settingsWith({}), step.failure, {});
        QCoreApplication::processEvents();
        EXPECT_EQ(!paints.painted.isEmpty(), step.repaints);
    }
}

TEST_F(FinancialChartSettingsDialogTest, AnAnswerAfterTheButtonWentAwayIsDropped)
{
    auto *view = button(settingsWith({}));
    open(view);
    // The dialog stays open without its button, and confirm must still close it. The callback
    // captures the fixture, which is alive, so a call that slipped through would show up in
    // answers.
    delete view;
    confirm();
    EXPECT_EQ(route(), nullptr);
    EXPECT_TRUE(answers.isEmpty());
}

} // namespace
} // namespace tavrin
