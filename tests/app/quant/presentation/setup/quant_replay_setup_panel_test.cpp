/*
 * Drives the replay set-up panel through its buttons and fields and reads the result back from the
 * workflow, the service and the dialogs. The fixture builds workflow and service first, then the
 * panel on top of them, and takes them down in reverse. A dialog shows up as the top route over
 * the test window, so the dialog tests open one, wait for that route, act on it and wait for the
 * outcome. One plain test checks how the import fields are derived, without a panel.
 */
#include "app/quant/presentation/setup/quant_replay_setup_panel.h"

#include "app/localization/translation_locale.h"
#include "app/quant/presentation/scripted_file_picker.h"
#include "app/quant/presentation/setup/controllers/quant_replay_setup_state.h"
#include "app/quant/presentation/setup/controllers/quant_setup_fixture.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog_route.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// The panel over a real workflow and service, driven through its controls.
class ReplaySetupPanelTest : public test::QuantSetupFixture {
public:
    // The locale is set before the panel exists because the expected messages are Chinese, and the
    // base set-up has to run before `workflow` is used.
    void SetUp() override
    {
        previous = TranslationLocale::current().value_or(TranslationLocale::fallback());
        TranslationLocale::apply(AppLocale(u"zh"_s, u"CN"_s));
        test::QuantSetupFixture::SetUp();
        // With no strategy selected, a strategy id appearing later shows that the import went
        // through; otherwise the wait for it would pass at once.
        workflow->selectStrategy(std::nullopt);
        picker = std::make_shared<test::ScriptedFilePicker>();
        window.resize(900, 900);
        auto *column = new QVBoxLayout(&window);
        panel = new QuantReplaySetupPanel(*workflow, {}, picker, &window);
        column->addWidget(panel);
        window.show();
        settle();
    }
    // The panel was given the workflow by reference, so it goes before the base fixture is torn
    // down. Deleting it also takes it out of `window`, which therefore does not delete it a second
    // time.
    void TearDown() override
    {
        delete panel;
        test::QuantSetupFixture::TearDown();
        TranslationLocale::apply(previous);
    }

    static void settle()
    {
        // One pass can queue further events, such as a layout after a text change, so a few passes
        // are made. Work that needs longer goes through `waitUntil`.
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    template <typename T = QWidget>
    T *control(const QString &key) const
    {
        return panel->findChild<T *>(key);
    }
    QWidget *menuRow(const QString &key) const
    {
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *row = top->findChild<QWidget *>(key))
                return row;
        return nullptr;
    }

    AppLocale previous = TranslationLocale::fallback();
    std::shared_ptr<test::ScriptedFilePicker> picker;
    QWidget window;
    QuantReplaySetupPanel *panel = nullptr;
};

TEST(QuantReplaySetupStateTest, ImportFieldsComeFromTheFileAndTheDataset)
{
    struct Case {
        const char *file;
        const char *source;
        const char *name;
        const char *className;
    };
    // Just the final ".py" is dropped, so "a.py.py" gives "a.py". The class is chosen by its base:
    // `Plain(object)` does not qualify and the name falls back to UserStrategy, and `A(B)` is
    // passed over for `Trader(Strategy)`.
    for (const Case &c : {Case{"trend.py", "class MyAlgo(BaseStrategy):\n    pass\n", "trend", "MyAlgo"},
                          Case{"a.py.py", "class Plain(object):\n    pass\n", "a.py", "UserStrategy"},
                          Case{"x.py", "class A(B):\nclass Trader(Strategy):\n", "x", "Trader"}}) {
        SCOPED_TRACE(c.file);
        // No dataset is given here, so instrument and timeframe come out as the defaults TEST and
        // 1m.
        const auto fields = QuantReplaySetupState::importFields(QString::fromUtf8(c.file), QString::fromUtf8(c.source),
                                                                std::nullopt);
        EXPECT_EQ(fields.name, QString::fromUtf8(c.name));
        EXPECT_EQ(fields.className, QString::fromUtf8(c.className));
        EXPECT_EQ(fields.instrument, u"TEST"_s);
        EXPECT_EQ(fields.timeframe, u"1m"_s);
        EXPECT_EQ(fields.parameters, u"{}"_s);
    }
}

TEST_F(ReplaySetupPanelTest, ImportChooseRangeAndAccountThroughTheControls)
{
    EXPECT_FALSE(control<QPushButton>(u"replay-load-history"_s)->isEnabled()) << "no finished run yet";
    // Import the strategy from a file; a list of parameters is refused first.
    const QString file = folder.filePath(u"trend.py"_s);
    QFile source(file);
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    source.write("class Trend(Strategy):\n    q = self.parameters.get('quantity', 10)\n");
    source.close();
    // The scripted picker hands out this queued answer instead of opening a system dialog, and
    // records the question in `asked`.
    picker->answers.push_back(file);
    QTest::mouseClick(control<QPushButton>(u"replay-import-strategy"_s), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return FullDesktopDialogRoute::topOf(&window) != nullptr; }));
    FullDesktopDialogRoute *route = FullDesktopDialogRoute::topOf(&window);
    EXPECT_EQ(picker->asked, QStringList{u"open py"_s});
    EXPECT_EQ(route->findChild<QLineEdit *>(u"replay-import-name"_s)->text(), u"trend"_s);
    EXPECT_EQ(route->findChild<QLineEdit *>(u"replay-import-class"_s)->text(), u"Trend"_s);
    route->findChild<QLineEdit *>(u"replay-import-parameters"_s)->setText(u"[1]"_s);
    QTest::mouseClick(route->findChild<QPushButton *>(u"replay-import-save"_s), Qt::LeftButton);
    settle();
    // The same route still on top means that the refusal kept the dialog open, so corrected
    // parameters can be typed into it.
    ASSERT_EQ(FullDesktopDialogRoute::topOf(&window), route);
    EXPECT_EQ(route->findChild<QLabel *>(u"replay-import-error"_s)->text(),
              u"FormatException: 策略参数必须为 JSON 对象"_s);
    route->findChild<QLineEdit *>(u"replay-import-parameters"_s)->setText(u"{}"_s);
    QTest::mouseClick(route->findChild<QPushButton *>(u"replay-import-save"_s), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return workflow->strategyId().has_value(); }));
    EXPECT_NE(*workflow->strategyId(), strategyId);
    settle();

    // The range follows the dataset; the whole span resets the warm-up.
    QTest::mouseClick(control<QToolButton>(u"replay-advanced"_s), Qt::LeftButton);
    settle();
    auto *warmup = control<QLineEdit>(u"replay-warmup-bars"_s);
    ASSERT_NE(warmup, nullptr);
    EXPECT_TRUE(warmup->isEnabled());
    // A nonzero warm-up is typed first, so the 0 seen after choosing the full range is a reset and
    // not the starting value.
    warmup->setText(u"1"_s);
    settle();
    QTest::mouseClick(control<QPushButton>(u"replay-full-range"_s), Qt::LeftButton);
    settle();
    const JsonObject dataset = *service->datasets().selected();
    EXPECT_EQ(workflow->rangeStart(), dataset.value(u"first_open").toString());
    EXPECT_EQ(workflow->rangeEnd(), dataset.value(u"last_close").toString());
    EXPECT_EQ(workflow->warmupBars(), u"0"_s);
    EXPECT_EQ(control<QLineEdit>(u"replay-warmup-bars"_s)->text(), u"0"_s);

    // A new account is selected under its clock-made id.
    QTest::mouseClick(control<QPushButton>(u"backtest-account-create"_s), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return FullDesktopDialogRoute::topOf(&window) != nullptr; }));
    route = FullDesktopDialogRoute::topOf(&window);
    QTest::mouseClick(route->findChild<QPushButton *>(u"backtest-account-save"_s), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return FullDesktopDialogRoute::topOf(&window) == nullptr; }));
    // The account is awaited after the test clock has been moved on by hand; its id is matched by
    // prefix because the rest is taken from the clock.
    clock.advanceBy(250ms);
    ASSERT_TRUE(test::waitUntil([&] { return workflow->account().id().startsWith(u"simulation-custom:"_s); }));
    EXPECT_EQ(workflow->account().name(), u"我的模拟账户"_s);
}

// In a short dialog the form scrolls, and the set-up's actions and status
// stay whole below it; on a narrow one the action row wraps instead of
// pushing its last buttons past the edge.
TEST_F(ReplaySetupPanelTest, TheActionsStayInSightBelowTheScrolledForm)
{
    for (const QSize size : {QSize(900, 320), QSize(420, 320)}) {
        window.resize(size);
        settle();
        auto *scroll = panel->findChild<QScrollArea *>(u"replay-setup-scroll"_s);
        ASSERT_NE(scroll, nullptr);
        EXPECT_GT(scroll->widget()->height(), scroll->viewport()->height()) << "the form is taller than its room";
        for (const QString &key : {u"replay-import-strategy"_s, u"replay-start-backtest"_s, u"replay-status"_s}) {
            QWidget *shown = control(key);
            ASSERT_NE(shown, nullptr) << key.toStdString();
            // Being outside the scroll area is what keeps a control from scrolling away; the
            // rectangle test then needs the whole control, mapped to panel coordinates, to lie
            // within the panel.
            EXPECT_FALSE(scroll->isAncestorOf(shown)) << key.toStdString();
            const QRect inPanel(shown->mapTo(panel, QPoint()), shown->size());
            EXPECT_TRUE(panel->rect().contains(inPanel)) << key.toStdString() << " at " << size.width();
        }
    }
}

TEST_F(ReplaySetupPanelTest, TheStopConfirmationAnswersOnlyItsConfirmButton)
{
    // An empty optional means not answered yet, which differs from an answer of false. It is
    // shared because the detached coroutine writes it on its own time.
    auto answer = std::make_shared<std::optional<bool>>();
    // A coroutine lambda reads its captures from the closure object, not from its own frame, so
    // `ask` has to be a named local that outlives both runs.
    auto ask = [&window = window, answer]() -> QCoro::Task<void> {
        *answer = co_await confirmQuantReplayStop(&window, true);
    };
    startDetached(ask(), u"asking"_s);
    ASSERT_TRUE(test::waitUntil([&] { return FullDesktopDialogRoute::topOf(&window) != nullptr; }));
    FullDesktopDialogRoute::topOf(&window)->reject();
    ASSERT_TRUE(test::waitUntil([&] { return answer->has_value(); }));
    EXPECT_FALSE(**answer);
    // Without the reset the second wait would pass at once on the first answer.
    answer->reset();
    startDetached(ask(), u"asking"_s);
    ASSERT_TRUE(test::waitUntil([&] { return FullDesktopDialogRoute::topOf(&window) != nullptr; }));
    QTest::mouseClick(FullDesktopDialogRoute::topOf(&window)->findChild<QPushButton *>(u"replay-confirm-stop"_s),
                      Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return answer->has_value(); }));
    EXPECT_TRUE(**answer);
}

} // namespace
} // namespace tavrin
