/*
 * Drives the backtest funding and fee editors by resizing, clicking and typing, then checks what
 * they show and what they report back. The fixture puts the application in zh-CN, holds time still
 * with a virtual clock and wires the funding editor's callbacks to two lists, where a test reads
 * the saved and the chosen accounts. Widgets are found by object name, and events must be
 * processed before a layout result or a delayed callback can be read.
 */
#include "app/quant/presentation/workbench/quant_backtest_fee_editor.h"
#include "app/quant/presentation/workbench/quant_backtest_funding_editor.h"

#include "app/localization/translation_locale.h"
#include "app/quant/presentation/workbench/quant_workbench_input.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog_route.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace tavrin {
namespace {

QString fe(const char *text) { return QString::fromUtf8(text); }

class FundingEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous = TranslationLocale::current().value_or(TranslationLocale::fallback());
        TranslationLocale::apply(AppLocale(QStringLiteral("zh"), QStringLiteral("CN")));
        window.resize(900, 700);
        new QVBoxLayout(&window);
    }
    void TearDown() override { TranslationLocale::apply(previous); }

    // Returns the editor already shown and laid out in the shared window, which owns it. The
    // account list is read from `saved` at this moment, so the editor starts with none unless a
    // test fills `saved` first.
    QuantBacktestFundingEditor *editor(bool compact = false)
    {
        QuantBacktestFundingEditor::Inputs inputs{QuantBacktestAccount::standard(fe("USD")), fe("1000"), fe("USD")};
        inputs.accounts = saved;
        inputs.onAccountChanged = [this](const QuantBacktestAccount &account) { chosen << account; };
        inputs.saveAccount = [this](const QuantBacktestAccount &account) { saved << account; };
        inputs.compact = compact;
        auto *view = new QuantBacktestFundingEditor(std::move(inputs), &window);
        window.layout()->addWidget(view);
        window.show();
        QApplication::processEvents();
        return view;
    }

    AppLocale previous = TranslationLocale::fallback();
    // Declared before the override that refers to it and before the window. Members are destroyed
    // in reverse order, so the window's widgets go while the virtual clock is still in force.
    VirtualClock clock{1704067200000};
    Clock::Override useClock{clock};
    QWidget window;
    QList<QuantBacktestAccount> saved;
    QList<QuantBacktestAccount> chosen;
};

TEST_F(FundingEditorTest, TheAllocationStandsBesideTheChoiceFrom620Pixels)
{
    QuantBacktestFundingEditor *view = editor();
    const auto *selection = view->findChild<QWidget *>(fe("backtest-account-selection"));
    const auto *cash = view->findChild<QLineEdit *>(fe("backtest-maximum-cash"));
    ASSERT_NE(selection, nullptr);
    ASSERT_NE(cash, nullptr);
    for (const int width : {619, 620}) {
        SCOPED_TRACE(width);
        view->setFixedWidth(width);
        QApplication::processEvents();
        // Both positions are mapped to the editor, so they can be compared even if the two widgets
        // have different parents.
        const QPoint choiceAt = selection->mapTo(view, QPoint());
        const QPoint cashAt = cash->mapTo(view, QPoint());
        if (width == 620)
            EXPECT_GT(cashAt.x(), choiceAt.x());
        else
            EXPECT_GT(cashAt.y(), choiceAt.y() + selection->height());
    }
}

TEST_F(FundingEditorTest, ARefusedAccountKeepsTheDialogOpenAndACreatedOneIsChosenUnderANewId)
{
    QuantBacktestFundingEditor *view = editor();
    QTest::mouseClick(view->findChild<QPushButton *>(fe("backtest-account-create")), Qt::LeftButton);
    QApplication::processEvents();
    FullDesktopDialogRoute *route = FullDesktopDialogRoute::topOf(&window);
    ASSERT_NE(route, nullptr);
    auto *name = route->findChild<QLineEdit *>(fe("backtest-account-name"));
    auto *balance = route->findChild<QLineEdit *>(fe("backtest-account-balance"));
    auto *save = route->findChild<QPushButton *>(fe("backtest-account-save"));
    ASSERT_NE(name, nullptr);
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(name->text(), fe("我的模拟账户"));
    EXPECT_EQ(balance->text(), fe("100000"));
    balance->setText(fe("0"));
    QTest::mouseClick(save, Qt::LeftButton);
    QApplication::processEvents();
    // Still the same route: a refusal neither closes the dialog nor replaces it with a fresh one,
    // and the typed 0 stays in the field.
    ASSERT_EQ(FullDesktopDialogRoute::topOf(&window), route);
    EXPECT_EQ(route->findChild<QLabel *>(fe("backtest-account-message"))->text(),
              fe("FormatException: 账户可用资金须大于 0"));
    EXPECT_TRUE(saved.isEmpty());
    EXPECT_EQ(balance->text(), fe("0"));
    balance->setText(fe("5000"));
    QTest::mouseClick(save, Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return FullDesktopDialogRoute::topOf(&window) == nullptr; }));
    ASSERT_EQ(saved.size(), 1);
    EXPECT_TRUE(chosen.isEmpty()) << "the choice waits for the dialog to have gone";
    // The wait above does not move the virtual clock, so the choice stays pending until time is
    // advanced by hand.
    clock.advanceBy(std::chrono::milliseconds(250));
    QApplication::processEvents();
    ASSERT_EQ(chosen.size(), 1);
    // The digits are the clock's 1704067200000 ms times 1000, that is, microseconds. The 250 ms
    // added above are not in them, so the id was made before that step.
    EXPECT_EQ(chosen[0].id(), fe("simulation-custom:1704067200000000"));
    EXPECT_EQ(chosen[0].availableCash(), fe("5000"));
}

TEST_F(FundingEditorTest, TheFeeEditorSendsBasisPointsAndShowsRefusals)
{
    QStringList sent;
    auto *fee = new QuantBacktestFeeEditor(fe("10"), [&sent](const QString &bps) { sent << bps; }, &window);
    window.layout()->addWidget(fee);
    window.show();
    EXPECT_EQ(fee->input()->edit()->objectName(), fe("backtest-fee-percent"));
    EXPECT_EQ(fee->input()->edit()->text(), fe("0.1"));
    fee->input()->edit()->setText(fe("abc"));
    // Text that is not a number is reported as an empty string. The single entry also shows that
    // building the editor reported nothing.
    EXPECT_EQ(sent, QStringList{QString()});
    EXPECT_EQ(fee->message()->text(), fe("手续费率：请输入 0～100 之间的百分比，可填小数"));
    fee->input()->edit()->setText(fe("1.50"));
    // 1.50 percent is 150 basis points, the value just typed, so the text keeps its trailing zero.
    // 25 points is another value and rewrites the text as 0.25.
    fee->setFeeBps(fe("150"));
    EXPECT_EQ(fee->input()->edit()->text(), fe("1.50"));
    fee->setFeeBps(fe("25"));
    EXPECT_EQ(fee->input()->edit()->text(), fe("0.25"));
}

} // namespace
} // namespace tavrin
