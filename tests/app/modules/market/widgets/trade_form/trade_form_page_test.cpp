/*
 * Exercises the trade form through real widgets and mouse clicks, on top of the fixture's
 * signed-in account and its ETHUSDT logic. The dialog tests open the form over a window from a
 * detached coroutine, act on it, and then poll a flag until the coroutine has stored the result.
 * Others build the page or the broker notice directly, without a dialog. Form, logic and window
 * share state: an entry made in the form is read back from the logic, and the window's width picks
 * the layout. Call settle() after a resize or rebuild, before looking widgets up.
 */
#include "app/modules/market/widgets/trade_form/trade_form_page.h"

#include "app/modules/market/widgets/await_trade_result/trade_result_maker_avatar.h"
#include "app/modules/market/widgets/trade_form/show_trade_form.h"
#include "app/modules/market/widgets/trade_form/trade_form_broker_notice.h"
#include "app/modules/market/widgets/trade_form/view_models/trade_form_backend_fixture.h"
#include "app/modules/market/widgets/trade_form/trade_form_dialog_overlay.h"
#include "app/modules/market/widgets/trade_form/trade_form_choice_button.h"
#include "app/modules/market/widgets/trade_form/trade_form_tab_strip.h"
#include "app/modules/market/widgets/trade_form/trade_form_number_field.h"
#include "app/modules/market/widgets/trade_form/view_models/trade_form_state.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/format/key_text.h"
#include "app/utils/notice/app_notice.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

// Stands in for the app's notice display: it drops the duration and keeps the texts in call order,
// so a test can compare the whole list.
class RecordingNotice final : public AppNotice {
public:
    void showNotice(const QString &text, std::chrono::milliseconds) override { texts << text; }
    QStringList texts;
};

class TradeFormPageTest : public test::TradeFormBackendFixture {
protected:
    // The base fixture comes first because the tests need its logic. A width of 1280 is above the
    // 960 at which the dialog layout begins, so tests start on the desktop form unless they
    // resize.
    void SetUp() override
    {
        TradeFormBackendFixture::SetUp();
        window = std::make_unique<QWidget>();
        window->resize(1280, 800);
        window->show();
    }

    void TearDown() override
    {
        // The window goes before the base class drops the logic, because a form still open over it
        // was built on that logic.
        window.reset();
        TradeFormBackendFixture::TearDown();
    }

    // Opens the form over the window; the result lands in `outcome`.
    void open()
    {
        // Cleared on each call, because a second open() in the same test would otherwise find the
        // first run's true and stop waiting at once. The old outcome stays until the new run
        // overwrites it, so wait for done before reading it.
        done = false;
        // The lambda captures nothing and takes the test as a parameter: parameters are copied
        // into the coroutine frame, while captures would die with the temporary lambda at the
        // first suspension.
        startDetached(
            [](TradeFormPageTest *test) -> QCoro::Task<void> {
                auto shown = showTradeForm(test->window.get(), *test->logic);
                test->outcome = co_await std::move(shown);
                // Set after outcome, so whoever sees done as true also sees the finished result.
                test->done = true;
            }(this),
            QStringLiteral("the test's form"));
        settle();
    }

    // Looked up anew on each call rather than stored, since the overlay comes and goes with the
    // form; null when none is up.
    TradeFormDialogOverlay *dialog() const { return TradeFormDialogOverlay::topOf(window.get()); }

    std::unique_ptr<QWidget> window;
    // Empty after a dismissal, filled after OK.
    std::optional<TradeEntity> outcome;
    bool done = false;
};

TEST_F(TradeFormPageTest, OkHandsTheEntityOverAndTheBarrierHandsNothing)
{
    open();
    ASSERT_NE(dialog(), nullptr) << "a desktop frame shows the dialog";
    TradeFormPage *form = dialog()->form();
    EXPECT_EQ(form->currentLayout(), TradeFormPage::Layout::desktopDialog);
    EXPECT_LE(form->width(), TradeFormDialogOverlay::maxWidth);
    // OK is expected to be enabled once a quantity is in; 2 is also the number traced into the
    // entity below.
    form->state().submitQuantity(Decimal::fromInt64(2));
    settle();
    ASSERT_EQ(form->okButtons().size(), 1);
    QPushButton *ok = form->okButtons().first();
    ASSERT_TRUE(ok->isEnabled());
    QTest::mouseClick(ok, Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return done; }));
    ASSERT_TRUE(outcome.has_value());
    EXPECT_TRUE(outcome->isBuy);
    EXPECT_EQ(outcome->quantity.decimal(), Decimal::fromInt64(2));
    // The fixture's ask, 2250.60: a fresh form is a buy, and a buy is priced at the ask.
    EXPECT_EQ(outcome->price.decimal(), Decimal::parse(u"2250.6"));
    EXPECT_EQ(outcome->ticker, logic->symbol());

    open();
    ASSERT_NE(dialog(), nullptr);
    // The point (5, 5) is in the overlay's corner, outside the centred form, so the click lands on
    // the barrier.
    QTest::mouseClick(dialog(), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(test::waitUntil([&] { return done; }));
    // The first round left an entity in outcome, so an empty value here proves that the dismissal
    // overwrote it.
    EXPECT_FALSE(outcome.has_value());
}

TEST_F(TradeFormPageTest, ATapOnTheBarrierOfTheDetailPagesSheetSendsNoOrder)
{
    bool finished = false;
    // Goes through the logic's own sheet handling instead of calling showTradeForm directly,
    // because that is the code which would send an order after the form closes. The flag is passed
    // by pointer and must outlive the coroutine.
    startDetached(
        [](MarketDetailLogic *logic, QWidget *window, bool *finished) -> QCoro::Task<void> {
            auto sheet = logic->onShowTradeSheet(openTradeSheet(window));
            co_await std::move(sheet);
            *finished = true;
        }(logic.get(), window.get(), &finished),
        QStringLiteral("the test's sheet"));
    settle();
    ASSERT_NE(dialog(), nullptr);
    // A valid quantity makes the form confirmable, so the missing order is due to the dismissal
    // and not to an empty form.
    dialog()->form()->state().submitQuantity(Decimal::fromInt64(1));
    QTest::mouseClick(dialog(), Qt::LeftButton, {}, QPoint(5, 5));
    // The sheet's own end is the barrier: by then an order would have been sent.
    ASSERT_TRUE(test::waitUntil([&] { return finished; }));
    EXPECT_FALSE(logic->awaitingOrderResult()());
}

TEST_F(TradeFormPageTest, ANarrowWindowShowsTheCompactPageWithTheSameEntries)
{
    open();
    ASSERT_NE(dialog(), nullptr);
    TradeFormPage *form = dialog()->form();
    // Side, type, price and quantity are entered before the resize, so that the checks after it
    // show them surviving the change of layout.
    form->state().chooseSide(false);
    form->state().chooseOrderType(TradeFormState::limitOrder);
    form->state().submitLimitPrice(Price(Decimal::fromInt64(2300)));
    form->state().submitQuantity(Decimal::fromInt64(3));
    settle();
    // 959 and 960 are the two sides of the breakpoint: one pixel less gives the compact page, 960
    // the dialog again.
    window->resize(959, 800);
    settle();
    EXPECT_EQ(form->currentLayout(), TradeFormPage::Layout::compactPage);
    EXPECT_FALSE(form->state().isBuy());
    EXPECT_TRUE(form->state().isLimitOrder());
    auto *limitField = form->findChild<TradeFormNumberField *>(QStringLiteral("limitPriceField"));
    ASSERT_NE(limitField, nullptr) << "the compact limit row";
    EXPECT_EQ(limitField->value(), Decimal::fromInt64(2300));
    auto *quantityField = form->findChild<TradeFormNumberField *>(QStringLiteral("quantityField"));
    ASSERT_NE(quantityField, nullptr);
    EXPECT_EQ(quantityField->value(), Decimal::fromInt64(3));
    window->resize(960, 800);
    settle();
    EXPECT_EQ(form->currentLayout(), TradeFormPage::Layout::desktopDialog);
    // The field is found again by name instead of reusing limitField, which belonged to the
    // compact layout.
    EXPECT_EQ(form->findChild<TradeFormNumberField *>(QStringLiteral("limitPriceField"))->value(), Decimal::fromInt64(2300));
}

TEST_F(TradeFormPageTest, SideAndOrderTypeChangeAtOnceWhileTheirDrawingEases)
{
    open();
    ASSERT_NE(dialog(), nullptr);
    TradeFormPage *form = dialog()->form();
    // The cast is unchecked: it relies on the named button being a TradeFormChoiceButton. A
    // missing name yields null, hence the null checks on the result.
    const auto choice = [form](const char *name) {
        auto *button = form->findChild<QPushButton *>(QString::fromLatin1(name));
        return static_cast<TradeFormChoiceButton *>(button);
    };
    ASSERT_NE(choice("sellSide"), nullptr);
    choice("sellSide")->click();
    EXPECT_FALSE(form->state().isBuy());
    EXPECT_FALSE(logic->isBuy());
    EXPECT_TRUE(choice("sellSide")->isChosen());
    EXPECT_FALSE(choice("buySide")->isChosen());
    // Must run without a settle() after the click, which could let the animation advance. The
    // state and isChosen() have already changed, while the drawn level is still below 1.
    EXPECT_LT(choice("sellSide")->chosenLevel(), 1) << "the fill is still fading in";
    choice("limitTab")->click();
    EXPECT_TRUE(form->state().isLimitOrder());
    EXPECT_TRUE(logic->isLimitOrder().value());
    settle();
    // The limit form is built anew, its tabs on the limit order.
    TradeFormChoiceButton *limit = choice("limitTab");
    ASSERT_NE(limit, nullptr);
    EXPECT_TRUE(limit->isChosen());
    // Tabs count from 0, with the market order first, so the limit order is 1.
    EXPECT_EQ(static_cast<TradeFormTabStrip *>(limit->parentWidget())->selected(), 1);
}

TEST_F(TradeFormPageTest, ATapOnTheQuantityWithNothingAffordableShowsTheMarginNotice)
{
    const auto notices = std::make_shared<RecordingNotice>();
    // Registered before the page exists; the test keeps its own pointer to read the texts
    // afterwards.
    DependencyContainer::instance().put<AppNotice>(notices);
    TradeFormPage form(*logic, false);
    form.resize(1280, 800);
    form.show();
    settle();
    auto *field = form.findChild<TradeFormNumberField *>(QStringLiteral("quantityField"));
    ASSERT_NE(field, nullptr);
    QTest::mouseClick(field, Qt::LeftButton);
    EXPECT_TRUE(notices->texts.isEmpty()) << "the wallet affords some";

    // At this ask even the smallest step, 0.001 ether, is worth 900,000,000 USDT, so the
    // affordable quantity is cut down to 0.
    movePrices("900000000000", "899999999999");
    ASSERT_TRUE(form.state().maxQuantity().isZero());
    QTest::mouseClick(field, Qt::LeftButton);
    // Comparing the whole list also proves that the two clicks together raised one notice.
    EXPECT_EQ(notices->texts, QStringList{keyText(QStringLiteral("marketPage_marginNotEnough2"))});
    EXPECT_FALSE(form.okButtons().first()->isEnabled());
}

TEST_F(TradeFormPageTest, TheDesktopPageShowsItsSummaryAndTheBrokerNoticeWithTheFallbackLabel)
{
    TradeFormPage form(*logic, false, TradeFormPage::Options{QStringLiteral("House broker")});
    form.resize(1440, 900);
    form.show();
    settle();
    EXPECT_EQ(form.currentLayout(), TradeFormPage::Layout::desktopPage);
    EXPECT_EQ(form.okButtons().size(), 2) << "the market form's and the summary's";
    auto *side = form.findChild<QLabel *>(QStringLiteral("summarySide"));
    ASSERT_NE(side, nullptr);
    EXPECT_EQ(side->text(), keyText(QStringLiteral("tradeOrder_collectBuy")));
    // The label is read again straight away, with no settle(), so the summary has to follow the
    // side synchronously.
    form.state().chooseSide(false);
    EXPECT_EQ(side->text(), keyText(QStringLiteral("tradeOrder_collectSell")));
    // After the switch to sell the summary quotes the bid, written with the row's two decimals:
    // 2250.10, not 2250.1.
    EXPECT_EQ(form.findChild<QLabel *>(QStringLiteral("summaryPrice"))->text(), QStringLiteral("2250.10"));
    EXPECT_NE(form.findChild<TradeFormBrokerNotice *>(), nullptr);
}

TEST(TradeFormBrokerNoticeTest, WithoutMakerInformationItNamesTheFallbackLabelAndShowsTheBuildingGlyph)
{
    // With no maker given, the label passed here supplies both the name and the sentence, and the
    // avatar has nothing to load.
    TradeFormBrokerNotice notice(nullptr, QStringLiteral("House broker"));
    EXPECT_EQ(notice.brokerName(), QStringLiteral("House broker"));
    EXPECT_TRUE(notice.logoUrl().isEmpty());
    EXPECT_EQ(notice.sentence()->text(), keyText(QStringLiteral("tradeOrder_brokerExecutionNotice"),
                                                 {{QStringLiteral("broker"), QStringLiteral("House broker")}}));
    auto *avatar = notice.findChild<TradeResultMakerAvatar *>();
    ASSERT_NE(avatar, nullptr);
    EXPECT_FALSE(avatar->hasImage());
    EXPECT_FALSE(avatar->isLoading());
}

} // namespace
} // namespace tavrin
