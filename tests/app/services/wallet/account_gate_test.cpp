/*
 * Tests the check that stands before an action needing an open trading account.
 * onCheckAccountStatus either runs the callback or hands an AlertState to the presenter, and the
 * dialog's onConfirm leads to the opener: card binding, trade page or web form. The tests put
 * recording versions of both into the DependencyContainer. After the web page closes, the wallet
 * asks for the status again, and the tests step through that wait by moving a virtual clock.
 */
#include "wallet_fixture.h"

#include "app/localization/key_translator.h"
#include "app/localization/translation_locale.h"
#include "app/services/wallet/account_alert_presenter.h"
#include "app/services/wallet/account_gate_opener.h"
#include "app/utils/clock/clock.h"
#include "support/log_capture.h"

#include <QStringList>

#include <chrono>
#include <vector>

namespace tavrin {
namespace {

using namespace std::chrono_literals;
using test::runTask;
using test::waitUntil;
using Way = GetWayOpenAccountStatus;

// Keeps each AlertState instead of showing it, so a test can compare its texts and press the
// button by calling onConfirm.
class RecordingPresenter final : public AccountAlertPresenter {
public:
    void showAccountAlert(AlertState state) override { shown.push_back(std::move(state)); }
    std::vector<AlertState> shown;
};

// Records each page it is asked for; the web page stays open for a
// minute of virtual time.
class RecordingOpener final : public AccountGateOpener {
public:
    void openBindingCard() override { calls << QStringLiteral("binding card"); }
    // Takes the URL by value, so the coroutine's own copy lives on across the wait. The first
    // entry is added before the delay and the second after it, which lets a test tell an open page
    // from a closed one.
    QCoro::Task<void> openWebPage(QString url) override
    {
        calls << QStringLiteral("web page ") + url;
        co_await Clock::current().delay(1min);
        calls << QStringLiteral("web page closed");
    }
    // The bool is formatted as a number, so true gives "trade page 1", the text the table of cases
    // expects.
    void openTradePage(bool trade) override { calls << QStringLiteral("trade page %1").arg(trade); }
    QStringList calls;
};

const QString kFormAddress = QStringLiteral("https://accounts.example/open");

class AccountGateTest : public test::WalletFixture {
protected:
    void SetUp() override
    {
        WalletFixture::SetUp();
        // The dialogs are compared with their English texts, so the translator and the en_US
        // locale must be in place before a check runs.
        KeyTranslator::install();
        TranslationLocale::apply(AppLocale(QStringLiteral("en"), QStringLiteral("US")));
    }

    void TearDown() override
    {
        // The locale outlives this fixture, so it goes back to the fallback for whatever runs
        // next.
        TranslationLocale::apply(TranslationLocale::fallback());
        WalletFixture::TearDown();
    }

    void registerDialogs(bool withOpener = true)
    {
        DependencyContainer::instance().put<AccountAlertPresenter>(presenter);
        if (withOpener)
            DependencyContainer::instance().put<AccountGateOpener>(opener);
    }

    // A service in the state the answer and the seeding give.
    std::shared_ptr<WalletService> walletAfter(const char *statusAnswer, bool opened = false, bool bindBank = false)
    {
        auto wallet = makeWallet({.openAccountPage = [] { return kFormAddress; }});
        // Without an answer no status request is made here and the wallet keeps its initial state,
        // which openAccountStatus reports as pending.
        if (statusAnswer) {
            answer(kStatus, statusAnswer);
            runTask(wallet->refreshStatus(true));
        }
        // The setters run after the refresh, so they win over the answer. The bank card flag is
        // set in either case, with false as the default.
        if (opened) {
            wallet->setAccountOpenStatus(OpenStatusEnum::opened);
            wallet->setKycOpenStatus(OpenStatusEnum::opened);
        }
        wallet->setBindBank(bindBank);
        return wallet;
    }

    std::shared_ptr<RecordingPresenter> presenter = std::make_shared<RecordingPresenter>();
    std::shared_ptr<RecordingOpener> opener = std::make_shared<RecordingOpener>();
};

// Each state's dialog, word for word, and where its button leads.
TEST_F(AccountGateTest, EachStateRunsTheActionOrShowsItsDialog)
{
    // Ends in two spaces, and the remark follows directly. A failed status with a remark gives
    // "Reason:  ID unreadable"; one with just a code gives the bare text, without the code.
    const QString failTip = QStringLiteral("*Your account opening application was not approved. Reason:  ");
    const struct {
        const char *name;
        const char *statusAnswer;
        bool opened;
        bool bindBank;
        Way way;
        std::optional<QString> tip; // none: the action runs, no dialog
        std::optional<QString> subtitle;
        std::optional<QString> button;
        std::optional<AlertTipStyle> style;
        const char *pressed; // the page the button opened
    } cases[] = {
        {"open with a card", nullptr, true, true, Way::opened, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
         nullptr},
        {"an old user", R"({"openStatus":0,"oldUser":true})", false, false, Way::opened, std::nullopt, std::nullopt,
         std::nullopt, std::nullopt, nullptr},
        {"open without a card", nullptr, true, false, Way::notBindBank,
         QStringLiteral("*Bind a bank card to your account before you can continue."),
         QStringLiteral("Bind bank card"), QStringLiteral("Bind bank card"), std::nullopt, "binding card"},
        {"under review", nullptr, false, false, Way::pending,
         QStringLiteral("*Your account opening application is under review. You can browse the markets in the "
                        "meantime."),
         std::nullopt, QStringLiteral("Go to trade"), std::nullopt, "trade page 1"},
        {"to fill in", R"({"openStatus":0,"kyc":{"status":4},"account":{"status":4}})", false, false, Way::unopen,
         QStringLiteral("*You need to open a trading account before you can continue."),
         QStringLiteral("Open account"), QStringLiteral("Open account"), std::nullopt,
         "web page https://accounts.example/open"},
        {"failed with a reason", R"({"openStatus":0,"kyc":{"status":3,"remark":"ID unreadable"}})", false, false,
         Way::openFail, failTip + QStringLiteral("ID unreadable"), std::nullopt, std::nullopt,
         AlertTipStyle::largeBodyError, nullptr},
        {"failed without one", R"({"openStatus":0,"account":{"status":3,"code":"SECOND_REVIEW"}})", false, false,
         Way::openFail, failTip, std::nullopt, std::nullopt, AlertTipStyle::largeBodyError, nullptr},
    };
    registerDialogs();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        presenter->shown.clear();
        opener->calls.clear();
        const auto wallet = walletAfter(c.statusAnswer, c.opened, c.bindBank);
        ASSERT_EQ(wallet->accountOpening().openAccountStatus(), c.way);
        int ran = 0;
        wallet->onCheckAccountStatus([&ran] { ++ran; });
        EXPECT_EQ(ran, c.tip ? 0 : 1);
        ASSERT_EQ(presenter->shown.size(), c.tip ? 1U : 0U);
        if (!c.tip)
            continue;
        const AlertState &dialog = presenter->shown.front();
        EXPECT_EQ(dialog.tip, *c.tip);
        EXPECT_EQ(dialog.subtitle, c.subtitle);
        EXPECT_EQ(dialog.buttonText, c.button);
        EXPECT_EQ(dialog.tipStyle, c.style);
        EXPECT_EQ(static_cast<bool>(dialog.onConfirm), c.pressed != nullptr);
        if (dialog.onConfirm)
            dialog.onConfirm();
        // The clock does not move in this test, so the web form case records the opening but no
        // closing entry.
        EXPECT_EQ(opener->calls, c.pressed ? QStringList{QString::fromUtf8(c.pressed)} : QStringList());
    }
}

// The form's page closes, the status is asked again, and the account the
// user has just opened lets the next check through.
TEST_F(AccountGateTest, AfterTheOpeningPageClosesTheStatusIsAskedAgain)
{
    registerDialogs();
    const auto wallet = walletAfter(R"({"openStatus":0,"kyc":{"status":4},"account":{"status":4}})");
    int ran = 0;
    wallet->onCheckAccountStatus([&ran] { ++ran; });
    ASSERT_EQ(presenter->shown.size(), 1U);
    answer(kStatus, R"({"openStatus":1,"hasBindBank":true,"kyc":{"status":1},"account":{"status":1}})");
    // Taken after walletAfter has made its own request, so the comparisons count just the requests
    // that follow the button.
    const int asked = timesAsked(kStatus);
    presenter->shown.front().onConfirm();
    // The page is still open (in virtual time): nothing asked yet.
    EXPECT_EQ(opener->calls, QStringList{QStringLiteral("web page ") + kFormAddress});
    EXPECT_EQ(timesAsked(kStatus), asked);

    // Ends the opener's one-minute delay. The status request that follows finishes in its own
    // time, hence the wait, and there must be exactly one.
    clock.advanceBy(1min);
    ASSERT_TRUE(waitUntil([&] { return wallet->accountOpening().isOpenAccount(); }));
    EXPECT_EQ(timesAsked(kStatus), asked + 1);
    // The action that was refused before now runs: ran goes from 0 to 1 and no second dialog
    // appears.
    wallet->onCheckAccountStatus([&ran] { ++ran; });
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(presenter->shown.size(), 1U);
}

TEST_F(AccountGateTest, WithoutAPresenterOrAnOpenerTheRefusalIsLogged)
{
    // Capturing starts before the wallet is made, so the exact line counts also rule out extra
    // lines from its setup.
    test::LogCapture log;
    const auto wallet = walletAfter(nullptr);
    int ran = 0;
    wallet->onCheckAccountStatus([&ran] { ++ran; });
    EXPECT_EQ(ran, 0);
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines().front().contains(QStringLiteral("could not be shown"))) << log.lines().front().toStdString();

    // With a presenter but no opener the dialog does appear, and the failure moves to its button,
    // which adds the second log line.
    registerDialogs(false);
    wallet->onCheckAccountStatus([&ran] { ++ran; });
    ASSERT_EQ(presenter->shown.size(), 1U);
    presenter->shown.front().onConfirm();
    ASSERT_EQ(log.lines().size(), 2);
    EXPECT_TRUE(log.lines().back().contains(QStringLiteral("trade page was not opened")))
        << log.lines().back().toStdString();
}

TEST_F(AccountGateTest, GetWayFallsBackToDefOrGivesNothing)
{
    // Neither map has an entry for pending, so that state gets "gate" from def or, without def,
    // nullopt. For an opened account its own entry wins over def, and both maps give "trade".
    const std::map<Way, QString> withDef{{Way::opened, QStringLiteral("trade")}, {Way::def, QStringLiteral("gate")}};
    const std::map<Way, QString> withoutDef{{Way::opened, QStringLiteral("trade")}};
    const auto pending = walletAfter(nullptr);
    EXPECT_EQ(pending->getWayByOpenAccountStatus(withDef), QStringLiteral("gate"));
    EXPECT_EQ(pending->getWayByOpenAccountStatus(withoutDef), std::nullopt);
    const auto opened = walletAfter(nullptr, true, true);
    EXPECT_EQ(opened->getWayByOpenAccountStatus(withDef), QStringLiteral("trade"));
    EXPECT_EQ(opened->getWayByOpenAccountStatus(withoutDef), QStringLiteral("trade"));
}

} // namespace
} // namespace tavrin
