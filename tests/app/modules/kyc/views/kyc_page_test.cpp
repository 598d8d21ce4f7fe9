/*
 * Drives the identity and account opening page through a real route navigator against the local
 * back end, and checks what its two steps show and which web addresses they open. The fixture
 * holds the shared state: the review stages on the back end, the wallet's last status answer, and
 * an opener that holds a web page open on command. A test sets the stages first, then opens the
 * page, because the page shows the status it asks for at start. Changing the stages afterwards
 * shows once the page asks again, as it does when the web page closes. Waits compare the wallet's
 * status value with the one held before the action.
 */
#include "app/modules/kyc/views/kyc_page.h"

#include "app/modules/home/widgets/dialogs/full_desktop_account_dialog.h"
#include "app/modules/kyc/controllers/kyc_logic.h"
#include "app/modules/kyc/controllers/kyc_test_support.h"
#include "app/modules/kyc/views/kyc_status_icon.h"
#include "app/modules/kyc/views/kyc_step_button.h"
#include "app/modules/kyc/views/kyc_step_view.h"
#include "app/routes/app_pages.h"
#include "app/routes/route_app_navigation.h"
#include "app/routes/route_navigator.h"
#include "app/services/global/account_backend_fixture.h"
#include "app/services/page/page_service.h"
#include "app/services/wallet/wallet_service.h"
#include "app/widgets/containers/progress_ring.h"
#include "app/widgets/financial_text/financial_text.h"

#include "backend/endpoints/onboarding_page_endpoints.h"

#include <QStackedWidget>
#include <QTest>

namespace tavrin {
namespace {

using test::key;
using test::runTask;
using test::waitUntil;

// The two widths lie on either side of the page's switch between forms: 900 must give the compact
// form and 1280 the desktop form, which the first test checks through isDesktopForm.
constexpr int kCompact = 900;
constexpr int kDesktop = 1280;

// The page on its route over the demo account of the local back end,
// whose review records the test sets, with a web page opener that stays
// open until the test closes it.
class KycPageTest : public test::AccountBackendFixture {
protected:
    // The opener and both services are in the container before the navigator exists, so a page
    // pushed later can find them. Waiting for the first configuration and the first status means
    // the tests start from answers that have arrived, and a later change of status can't be
    // mistaken for this first one.
    void SetUp() override
    {
        AccountBackendFixture::SetUp();
        signInForReal(QStringLiteral("100001"));
        DependencyContainer &container = DependencyContainer::instance();
        container.put<WebPageOpener>(opener);
        pages = container.put<PageService>(std::make_shared<PageService>());
        ASSERT_TRUE(waitUntil([&] { return pages->webPageConfig()() != nullptr; }));
        wallet = container.put<WalletService>(std::make_shared<WalletService>());
        ASSERT_TRUE(waitUntil([&] { return wallet->userStatus()() != nullptr; }));
        navigator = std::make_unique<RouteNavigator>(&area, AppPages::routes({}));
        // The page the route opens over, so that leaving it closes the route.
        navigator->pushPage({QStringLiteral("/below"), [](const QVariant &) { return std::make_unique<QWidget>(); }, {}});
    }

    // The navigator goes before the base class tears its own state down, since some tests end with
    // the page still on it.
    void TearDown() override
    {
        navigator.reset();
        AccountBackendFixture::TearDown();
    }

    // An empty optional is the stage of a step that is complete, as in the "both complete" case. A
    // page already open keeps its old state until it asks for the status again.
    void stages(std::optional<DemoReviewStage> kyc, std::optional<DemoReviewStage> account)
    {
        backend.setDemoReviewStages(std::move(kyc), std::move(account));
    }

    // Opens the route at that width and waits for the status the page
    // asks at start.
    KycPage *open(int width)
    {
        // Taken before the push: the page asks as soon as it opens, and a value read later could
        // already be the new answer, leaving the wait below with nothing to see.
        const auto before = wallet->userStatus()();
        navigator->push(QStringLiteral("/kyc"));
        area.resize(width, 800);
        area.show();
        auto *page = qobject_cast<KycPage *>(navigator->currentPage());
        // EXPECT rather than ASSERT, because a fatal assertion can't return from a function that
        // gives back a value. On failure the caller still gets a pointer, possibly null.
        EXPECT_NE(page, nullptr);
        EXPECT_TRUE(waitUntil([&] { return wallet->userStatus()() != before; }));
        // The forms are built again a turn after the records changed.
        QCoreApplication::processEvents();
        return page;
    }

    // Goes back to the page under the route. Page pointers from open() must not be used after
    // this.
    void close() { navigator->back(); }

    // The user leaves the web page; returns once the status it asks again
    // has arrived, so that no answer of the old stages is still under way.
    void leaveWebPage()
    {
        const auto before = wallet->userStatus()();
        opener->close();
        // Both conditions are needed: the opener is closed as soon as its timer fires, while the
        // status answer comes later from the back end. A failure here ends this helper, not the
        // calling test.
        ASSERT_TRUE(waitUntil([&] { return !opener->isOpen() && wallet->userStatus()() != before; }));
    }

    QString servedPage(const QString &path) const { return backend.origin().toString() + path; }

    // Declared before the navigator, which keeps its address, so that it is also destroyed after
    // it.
    QStackedWidget area;
    std::unique_ptr<RouteNavigator> navigator;
    // Shared with the container, so the tests read the addresses from the same object the page
    // calls.
    std::shared_ptr<test::RecordingWebPageOpener> opener = std::make_shared<test::RecordingWebPageOpener>();
    std::shared_ptr<PageService> pages;
    std::shared_ptr<WalletService> wallet;
};

// What one step shows, as the test reads it.
struct StepShown {
    QString status;
    bool spinner = false;
    int items = 0;
    QString description;
    QString button;
    bool active = false;

    // A part the step doesn't have reads as an empty text or false, so a whole step compares in
    // one check. A step under review, for example, has a spinner, no items and no button: its
    // button text is empty and active is false.
    static StepShown of(const KycStepView &view)
    {
        StepShown shown;
        shown.status = view.statusText() ? view.statusText()->sourceText() : QString();
        shown.spinner = view.spinner() != nullptr;
        shown.items = static_cast<int>(view.shownItems().size());
        shown.description = view.description() ? view.description()->sourceText() : QString();
        shown.button = view.button() ? view.button()->text() : QString();
        shown.active = view.button() && view.button()->isActive();
        return shown;
    }

    // Compares all the fields, so a field added here takes part in every expectation at once.
    bool operator==(const StepShown &) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StepShown. It makes a failed comparison print both states in words.
void PrintTo(const StepShown &shown, std::ostream *out)
{
    *out << "{" << shown.status.toStdString() << ", spinner " << shown.spinner << ", " << shown.items << " items, "
         << shown.description.toStdString() << ", " << shown.button.toStdString() << ", active " << shown.active << "}";
}

TEST_F(KycPageTest, TheStagesTheServerReportsShowAsEachStepsStateInBothForms)
{
    // The identity step gives this fixed reason whatever the remark says: the case with "blurred"
    // expects it too. The account step shows the server's remark instead, joined with " : ", and
    // no description when there is no remark.
    const QString failedReason = key("kyc_reason") + QStringLiteral(": ") + key("kyc_idFaceMismatch");
    struct Case {
        const char *name;
        std::optional<DemoReviewStage> kyc;
        std::optional<DemoReviewStage> account;
        StepShown step1;
        StepShown step2;
        // Stays true until both steps are complete: identity done with the account still under
        // review counts as unverified.
        bool unverified;
    };
    // In this order: the wallet keeps an identity check it once saw opened.
    const Case cases[] = {
        {"nothing submitted", DemoReviewStage{4, {}}, DemoReviewStage{4, {}},
         {{}, false, 3, {}, key("kyc_verifyNow"), true}, {{}, false, 7, {}, key("kyc_fillForm"), false}, true},
        {"identity under review", DemoReviewStage{0, {}}, DemoReviewStage{4, {}},
         {key("kyc_verifying"), true, 0, key("kyc_verificationTime"), {}, false},
         {{}, false, 7, {}, key("kyc_fillForm"), false}, true},
        {"identity returned, remark ignored", DemoReviewStage{3, QStringLiteral("blurred")}, DemoReviewStage{4, {}},
         {key("kyc_verificationFailed"), false, 0, failedReason, key("kyc_reverify"), true},
         {{}, false, 7, {}, key("kyc_fillForm"), false}, true},
        {"account rejected without a remark", DemoReviewStage{1, {}}, DemoReviewStage{2, {}},
         {key("kyc_verificationComplete"), false, 0, {}, {}, false},
         {key("kyc_verificationFailed"), false, 0, {}, key("kyc_reverify"), true}, true},
        {"account rejected with a remark", DemoReviewStage{1, {}}, DemoReviewStage{2, QStringLiteral("Tax id missing")},
         {key("kyc_verificationComplete"), false, 0, {}, {}, false},
         {key("kyc_verificationFailed"), false, 0, key("kyc_reason") + QStringLiteral(" : Tax id missing"),
          key("kyc_reverify"), true},
         true},
        {"account under review", DemoReviewStage{1, {}}, DemoReviewStage{0, {}},
         {key("kyc_verificationComplete"), false, 0, {}, {}, false},
         {key("kyc_verifying"), true, 0, key("kyc_verificationTime"), {}, false}, true},
        {"both complete", std::nullopt, std::nullopt, {key("kyc_verificationComplete"), false, 0, {}, {}, false},
         {key("kyc_verificationComplete"), false, 0, {}, {}, false}, false},
    };
    for (const Case &c : cases) {
        stages(c.kyc, c.account);
        // The stages stay the same for both widths, but each width gets a page of its own, so
        // either form is built from a fresh status answer.
        for (const int width : {kCompact, kDesktop}) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(width));
            KycPage *page = open(width);
            ASSERT_NE(page, nullptr);
            EXPECT_EQ(page->isDesktopForm(), width == kDesktop);
            EXPECT_EQ(StepShown::of(*page->step(0)), c.step1);
            EXPECT_EQ(StepShown::of(*page->step(1)), c.step2);
            EXPECT_EQ(page->showsUnverified(), c.unverified);
            close();
        }
    }
}

TEST_F(KycPageTest, TheProgressOverviewLabelsAndColoursBothSteps)
{
    stages(DemoReviewStage{1, {}}, DemoReviewStage{2, QStringLiteral("x")});
    KycPage *page = open(kDesktop);
    // Fatal, because the indexed reads below need both labels.
    ASSERT_EQ(page->progressLabels().size(), 2);
    EXPECT_EQ(page->progressLabels().at(0)->sourceText(), key("kyc_verificationComplete"));
    EXPECT_EQ(page->progressLabels().at(0)->palette().color(QPalette::WindowText), QColor::fromRgba(0xFF00B670));
    EXPECT_EQ(page->progressLabels().at(1)->sourceText(), key("kyc_verificationFailed"));
    EXPECT_EQ(page->progressLabels().at(1)->palette().color(QPalette::WindowText), QColor::fromRgba(0xFFFF4D4F));
    // The panel's check takes the status colour; the failure's cross its own.
    EXPECT_EQ(page->step(0)->statusIcon()->color(), QColor::fromRgba(0xFF00B670));
    EXPECT_EQ(page->step(1)->statusIcon()->color(), QColor::fromRgba(0xFFFFB4A7));
}

TEST_F(KycPageTest, AStepOpensItsWebPageAndThePageFollowsTheReviewWhenTheUserComesBack)
{
    stages(DemoReviewStage{4, {}}, DemoReviewStage{4, {}});
    for (const int width : {kCompact, kDesktop}) {
        SCOPED_TRACE(width);
        // The opener outlives the page, so without this the second width would find the first
        // one's address in the list too.
        opener->opened.clear();
        KycPage *page = open(width);
        // Step 2 is grey and does nothing before step 1.
        QTest::mouseClick(page->step(1)->button(), Qt::LeftButton);
        QTest::mouseClick(page->step(0)->button(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return opener->isOpen(); }));
        // The single address also proves that the click on step 2 opened nothing.
        EXPECT_EQ(opener->opened, QStringList{servedPage(OnboardingPageEndpoints::kycPath())});

        // The user submits on the web page; the review starts.
        stages(DemoReviewStage{0, {}}, DemoReviewStage{4, {}});
        // The stages have to change before this, as the page asks for the status when the web page
        // closes.
        opener->close();
        // Waits for the spinner rather than the status, since the forms are rebuilt a turn after
        // the answer. The step is fetched anew on each try for the same reason.
        ASSERT_TRUE(waitUntil([&] { return page->step(0)->spinner() != nullptr; }));
        EXPECT_EQ(page->step(0)->statusText()->sourceText(), key("kyc_verifying"));
        close();
        // Puts the stages back so that the second width starts with step 1 waiting for the user
        // again.
        stages(DemoReviewStage{4, {}}, DemoReviewStage{4, {}});
    }
}

TEST_F(KycPageTest, StepTwoOpensTheFormOrItsEditFormOnceStepOneIsDone)
{
    struct Case {
        DemoReviewStage account;
        QString address;
    };
    // With identity complete, an account not yet submitted leads to the empty form, and a rejected
    // one to the edit form.
    const Case cases[] = {
        {{4, {}}, servedPage(OnboardingPageEndpoints::openAccountPath())},
        {{2, QStringLiteral("Tax id missing")}, servedPage(OnboardingPageEndpoints::editOpenAccountPath())},
    };
    for (const Case &c : cases) {
        for (const int width : {kCompact, kDesktop}) {
            SCOPED_TRACE(c.address.toStdString() + " at " + std::to_string(width));
            stages(DemoReviewStage{1, {}}, c.account);
            opener->opened.clear();
            KycPage *page = open(width);
            // Checked first, so that a grey button fails here and not as a wait that runs out.
            ASSERT_TRUE(page->step(1)->button()->isActive());
            QTest::mouseClick(page->step(1)->button(), Qt::LeftButton);
            ASSERT_TRUE(waitUntil([&] { return opener->isOpen(); }));
            EXPECT_EQ(opener->opened, QStringList{c.address});
            // The stages don't change here, so the page shows nothing new to wait for; the helper
            // waits for the status answer instead.
            leaveWebPage();
            close();
        }
    }
}

TEST_F(KycPageTest, TheRouteRegistersItsControllerAndAnUnnamedUserShowsAsUser)
{
    KycPage *page = open(kCompact);
    const auto registered = DependencyContainer::instance().tryFind<KycLogic>();
    ASSERT_NE(registered, nullptr);
    // The page must use the very controller the container hands out, not a second one.
    EXPECT_EQ(&page->logic(), registered.get());
    EXPECT_EQ(page->userNameText()->text(), QStringLiteral("User"));
    close();
    QCoreApplication::processEvents();
    // Checks the registration alone: the pointer held above keeps the controller itself alive. The
    // registration ends only once the event loop has turned.
    EXPECT_FALSE(DependencyContainer::instance().isRegistered<KycLogic>());

    users->updateOne(UserStoreKey::nickName, QStringLiteral("Avery Chen"));
    page = open(kDesktop);
    EXPECT_EQ(page->userNameText()->text(), QStringLiteral("Avery Chen"));
}

TEST_F(KycPageTest, TheAccountWindowOpensThePageWithAControllerOfItsOwn)
{
    DependencyContainer &container = DependencyContainer::instance();
    container.remove<AppNavigation>();
    // Sends navigation asked for through the container to this test's navigator, so the page lands
    // where the test can read it.
    container.put<AppNavigation>(std::make_shared<RouteAppNavigation>(*navigator));
    stages(DemoReviewStage{1, {}}, DemoReviewStage{0, {}});
    const auto before = wallet->userStatus()();
    AccountDialogPages::settingsCentre().kyc();
    auto *page = qobject_cast<KycPage *>(navigator->currentPage());
    ASSERT_NE(page, nullptr);
    // Shows that the page came without the named route, so the registration checked below isn't
    // the route's work.
    EXPECT_NE(navigator->currentRoute()(), QStringLiteral("/kyc"));
    ASSERT_TRUE(waitUntil([&] { return wallet->userStatus()() != before; }));
    ASSERT_TRUE(waitUntil([&] { return page->step(1)->spinner() != nullptr; }));
    EXPECT_TRUE(container.isRegistered<KycLogic>());
    close();
    QCoreApplication::processEvents();
    EXPECT_FALSE(container.isRegistered<KycLogic>());
}

} // namespace
} // namespace tavrin
