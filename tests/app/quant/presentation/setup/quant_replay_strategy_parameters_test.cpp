/*
 * Opens the strategy parameter dialog from the panel's edit button and checks its fields, its
 * refusals and what the panel lists. The fixture brings up a workflow and puts the panel in a
 * shown window, which is also where the dialog route is looked up. One test takes the form through
 * a refusal and then a save; the other leaves the form for the JSON editor.
 */
#include "app/quant/presentation/setup/quant_replay_strategy_parameters.h"

#include "app/localization/translation_locale.h"
#include "app/quant/presentation/setup/controllers/quant_setup_fixture.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog_route.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

class StrategyParametersPanelTest : public test::QuantSetupFixture {
public:
    void SetUp() override
    {
        previous = TranslationLocale::current().value_or(TranslationLocale::fallback());
        TranslationLocale::apply(AppLocale(QStringLiteral("zh"), QStringLiteral("CN")));
        test::QuantSetupFixture::SetUp();
        window.resize(800, 600);
        auto *column = new QVBoxLayout(&window);
        panel = new QuantReplayStrategyParameters(*workflow, &window);
        column->addWidget(panel);
        window.show();
        QApplication::processEvents();
    }
    // The panel was built on `*workflow`, so it is deleted before the base teardown, while the
    // workflow still exists.
    void TearDown() override
    {
        delete panel;
        test::QuantSetupFixture::TearDown();
        TranslationLocale::apply(previous);
    }

    QString listed(const QString &name) const
    {
        // A parameter's label carries its name as a suffix. A missing label gives an empty text,
        // so a comparison fails instead of dereferencing null.
        const auto *line = panel->findChild<QLabel *>(u"replay-strategy-value-"_s + name);
        return line ? line->text() : QString();
    }

    AppLocale previous = TranslationLocale::fallback();
    QWidget window;
    QuantReplayStrategyParameters *panel = nullptr;
};

TEST_F(StrategyParametersPanelTest, TheDialogRefusesAQuantityOffTheStepAndSavesOneOnIt)
{
    EXPECT_EQ(listed(u"quantity"_s), u"每次开仓数量：10"_s);
    EXPECT_EQ(listed(u"ratio"_s), u"ratio：0.5"_s);
    QTest::mouseClick(panel->findChild<QPushButton *>(u"replay-edit-strategy-parameters"_s), Qt::LeftButton);
    QApplication::processEvents();
    FullDesktopDialogRoute *route = FullDesktopDialogRoute::topOf(&window);
    ASSERT_NE(route, nullptr);
    auto *quantity = route->findChild<QLineEdit *>(u"strategy-parameter-quantity"_s);
    ASSERT_NE(quantity, nullptr);
    // 12 is above the minimum of 10 but leaves 2 when divided by the step of 5, so it is the step
    // that refuses it; 15 meets both rules.
    quantity->setText(u"12"_s);
    QTest::mouseClick(route->findChild<QPushButton *>(u"strategy-parameter-save"_s), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(FullDesktopDialogRoute::topOf(&window), route) << "a refusal keeps the dialog";
    const auto *message = route->findChild<QLabel *>(u"strategy-parameter-message"_s);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text(), u"FormatException: 数量须至少为 10，且为 5 的整数倍"_s);
    // The field is looked up again, so the check holds even if the refusal rebuilt the form, and
    // the typed 12 must still be there to be corrected.
    quantity = route->findChild<QLineEdit *>(u"strategy-parameter-quantity"_s);
    EXPECT_EQ(quantity->text(), u"12"_s);
    quantity->setText(u"15"_s);
    QTest::mouseClick(route->findChild<QPushButton *>(u"strategy-parameter-save"_s), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return FullDesktopDialogRoute::topOf(&window) == nullptr; }));
    QApplication::processEvents();
    EXPECT_EQ(listed(u"quantity"_s), u"每次开仓数量：15"_s);
}

TEST_F(StrategyParametersPanelTest, AdvancedJsonSwitchesForGood)
{
    QTest::mouseClick(panel->findChild<QPushButton *>(u"replay-edit-strategy-parameters"_s), Qt::LeftButton);
    QApplication::processEvents();
    FullDesktopDialogRoute *route = FullDesktopDialogRoute::topOf(&window);
    ASSERT_NE(route, nullptr);
    QTest::mouseClick(route->findChild<QPushButton *>(u"strategy-parameter-advanced"_s), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return route->findChild<QPlainTextEdit *>(u"strategy-parameter-json"_s); }));
    auto *json = route->findChild<QPlainTextEdit *>(u"strategy-parameter-json"_s);
    // The JSON keeps the value types: quantity is a number, while ratio is the string "0.5",
    // although the panel lists both alike.
    EXPECT_EQ(json->toPlainText(), u"{\n  \"quantity\": 10,\n  \"ratio\": \"0.5\"\n}"_s);
    // The form's field must be gone, not merely hidden, since `findChild` also finds hidden
    // children.
    EXPECT_EQ(route->findChild<QLineEdit *>(u"strategy-parameter-quantity"_s), nullptr);
    route->reject();
    QApplication::processEvents();
}

} // namespace
} // namespace tavrin
