/*
 * Runs KycLogic over a wallet and page service fed by a scripted back end, then checks the status
 * texts and colours as plain functions of a status. A test writes a status answer, lets the wallet
 * fetch it and reads the result through the controller, which is also how a step decides whether
 * to open and at which address. A step stays suspended while its web page is open, so tests start
 * it detached, wait for the page, close it and wait again. Calls that open no page can be run to
 * their end directly.
 */
#include "app/modules/kyc/controllers/kyc_logic.h"

#include "app/modules/kyc/controllers/kyc_status_config.h"
#include "app/modules/kyc/controllers/kyc_test_support.h"
#include "app/modules/settings/controllers/profile_image_defaults.h"
#include "app/services/page/page_service.h"
#include "app/services/wallet/wallet_fixture.h"
#include "app/utils/async/detached_task.h"

namespace tavrin {
namespace {

using test::key;
using test::runTask;
using test::waitUntil;

// The controller over a wallet whose status answers the test writes, the
// back end's page addresses and a web page opener that stays open until
// the test closes it.
class KycLogicTest : public test::WalletFixture {
protected:
    void SetUp() override
    {
        // The base fixture goes first, since the rest of the setup builds on its back end.
        WalletFixture::SetUp();
        // The operator's three onboarding addresses.
        JsonObject config{{QStringLiteral("kycPage"), QStringLiteral("https://www.tavrin.test/kyc")},
                          {QStringLiteral("openAccount"), QStringLiteral("https://www.tavrin.test/account/open")},
                          {QStringLiteral("editOpenAccount"), QStringLiteral("https://www.tavrin.test/account/edit")}};
        // The route is added before the page service is created, so its request finds an answer.
        // The handler runs after SetUp has returned and therefore captures the configuration by
        // value.
        backend.routes().add("POST", QStringLiteral("/scripted/app-api/v1/public/web-config"),
                             [config](const BackendRequest &) {
                                 return BackendResponse::json(
                                     JsonObject{{QStringLiteral("code"), 0}, {QStringLiteral("data"), config}});
                             });
        wallet = startWallet();
        pages = std::make_shared<PageService>();
        DependencyContainer::instance().put<PageService>(pages);
        // The addresses arrive asynchronously. Without this wait kycPage() could still be empty
        // when a test reads it.
        ASSERT_TRUE(waitUntil([&] { return pages->webPageConfig()() != nullptr; }));
    }

    // Answers the status with these two records (JSON texts, or "null")
    // and lets the wallet take them.
    void records(const char *kyc, const char *account, int openStatus = 0)
    {
        // openStatus fills %1 first; the two records then replace %2 and %3 in one pass, so a
        // percent sign inside a record is not taken for a placeholder. An approved identity
        // without an account gives {"openStatus":0,"kyc":{"status":1},"account":null}.
        const QString answer = QStringLiteral(R"({"openStatus":%1,"kyc":%2,"account":%3})")
                                   .arg(openStatus)
                                   .arg(QString::fromUtf8(kyc), QString::fromUtf8(account));
        answers[QString::fromLatin1(kStatus)] = answer;
        // Runs the refresh to its end, so the getters show the new records as soon as this helper
        // returns.
        runTask(wallet->refreshStatus(true));
    }

    std::shared_ptr<KycLogic> makeLogic()
    {
        KycLogic::Services services{.wallet = wallet, .pages = pages, .users = users, .opener = opener,
                                    .notice = [this](const QString &title, const QString &message) {
                                        // Title and message are joined with "|" so that one string
                                        // comparison covers both. The callback writes into the
                                        // fixture, which has to outlive the controller.
                                        notices << title + QStringLiteral("|") + message;
                                    }};
        return std::make_shared<KycLogic>(std::move(services));
    }

    std::shared_ptr<WalletService> wallet;
    std::shared_ptr<PageService> pages;
    // Shared with the controller: it opens pages here, and the test reads the addresses and
    // decides when a page closes.
    std::shared_ptr<test::RecordingWebPageOpener> opener = std::make_shared<test::RecordingWebPageOpener>();
    QStringList notices;
};

TEST_F(KycLogicTest, EachRecordReadsAsItsStatusAndAnythingElseAsNotSubmitted)
{
    using S = StageStatusEnum;
    struct Case {
        const char *record;
        S status;
        const char *reason;
    };
    // Codes 0 to 3 have a status of their own; a missing, negative or higher code reads as not
    // submitted. The remark is read apart from the code, so status 5 is not submitted and still
    // has the reason "odd".
    const Case cases[] = {
        {"null", S::unsubmitted, ""},
        {R"({"code":"KYC"})", S::unsubmitted, ""},
        {R"({"status":0})", S::pending, ""},
        {R"({"status":1})", S::approved, ""},
        {R"({"status":2,"remark":"blurred photo"})", S::rejected, "blurred photo"},
        {R"({"status":3,"remark":""})", S::returned, ""},
        {R"({"status":4})", S::unsubmitted, ""},
        {R"({"status":5,"remark":"odd"})", S::unsubmitted, "odd"},
        {R"({"status":-1})", S::unsubmitted, ""},
    };
    // Created once, before any record is set, so its getters have to follow the wallet instead of
    // keeping what they first saw.
    const auto logic = makeLogic();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.record);
        // The same record goes in both places, which tests the two sets of getters against one
        // expectation.
        records(c.record, c.record);
        EXPECT_EQ(logic->kycStatus(), c.status);
        EXPECT_EQ(logic->accountStatus(), c.status);
        EXPECT_EQ(logic->kycFailureReason(), QString::fromUtf8(c.reason));
        EXPECT_EQ(logic->accountFailureReason(), QString::fromUtf8(c.reason));
    }
}

TEST_F(KycLogicTest, TheStepsAreCompleteAsTheWalletJudgesThem)
{
    struct Case {
        const char *kyc;
        const char *account;
        int openStatus;
        bool kycCompleted;
        bool accountCompleted;
    };
    // The steps are judged separately: in the last row the account is complete while the identity
    // is pending, and the user as a whole is not verified.
    const Case cases[] = {
        {"null", "null", 0, false, false},
        {R"({"status":1})", R"({"status":0})", 0, true, false},
        {R"({"status":1})", R"({"status":1})", 0, true, true},
        // An opened account counts as opened whatever its record says.
        {R"({"status":1})", R"({"status":4})", 1, true, true},
        {R"({"status":0})", R"({"status":1})", 0, false, true},
    };
    const auto logic = makeLogic();
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.kyc) + " " + c.account);
        records(c.kyc, c.account, c.openStatus);
        EXPECT_EQ(logic->kycCompleted(), c.kycCompleted);
        EXPECT_EQ(logic->accountCompleted(), c.accountCompleted);
        EXPECT_EQ(logic->isFullyVerified(), c.kycCompleted && c.accountCompleted);
    }
}

TEST_F(KycLogicTest, TheNameAndAvatarComeFromTheStoredUserWithDefaults)
{
    // The default avatar address is built on this origin, so it is set before the address is read.
    AppConfig::setStaticResourceOrigin(QStringLiteral("https://static.tavrin.test"));
    const auto logic = makeLogic();
    // With nothing stored the name is empty, while the avatar falls back to a default picture.
    EXPECT_EQ(logic->userName(), QString());
    EXPECT_EQ(logic->userAvatar(), QStringLiteral("https://static.tavrin.test/default/manAvatar.png"));
    EXPECT_EQ(logic->userAvatar(), ProfileImageDefaults::defaultAvatarUrl());

    // Stored after the controller was made, so the getters must read the user store on each call.
    users->updateOne(UserStoreKey::nickName, QStringLiteral("Avery"));
    users->updateOne(UserStoreKey::avatar, QStringLiteral("https://static.tavrin.test/a/1.png"));
    EXPECT_EQ(logic->userName(), QStringLiteral("Avery"));
    EXPECT_EQ(logic->userAvatar(), QStringLiteral("https://static.tavrin.test/a/1.png"));
}

TEST_F(KycLogicTest, StepTwoWaitsForStepOneWithANotice)
{
    records(R"({"status":0})", "null");
    const auto logic = makeLogic();
    // Can be run to its end because a blocked step opens no page and has nothing to wait for.
    runTask(logic->navigateToStep2());
    EXPECT_TRUE(opener->opened.isEmpty());
    EXPECT_EQ(notices, QStringList{key("common_tip") + QStringLiteral("|") + key("kyc_pleaseCompleteStep1")});

    // An approved record alone does not do: the identity check must be
    // opened too, which the wallet learns from the same answer.
    records(R"({"status":1})", "null");
    notices.clear();
    // Started detached: the step stays suspended while the page is open, and running it to its end
    // here would keep the test from reaching close().
    startDetached(logic->navigateToStep2(), QStringLiteral("step 2"));
    ASSERT_TRUE(waitUntil([&] { return opener->isOpen(); }));
    EXPECT_TRUE(notices.isEmpty());
    opener->close();
    // Waits for the opener to report closed before the fixture is torn down.
    ASSERT_TRUE(waitUntil([&] { return !opener->isOpen(); }));
}

TEST_F(KycLogicTest, EachStepOpensItsConfiguredAddress)
{
    struct Case {
        int step;
        const char *account;
        QString address;
    };
    // Step 1 has one address whatever the account record says. Step 2 edits an application that is
    // pending, rejected or returned, and opens a new one when there is no record or its code, such
    // as 4 or 9, reads as not submitted. The addresses are read while this table is built, so they
    // depend on the wait in SetUp.
    const Case cases[] = {
        {1, "null", pages->kycPage()},
        {1, R"({"status":2})", pages->kycPage()},
        {2, "null", pages->openAccountPage()},
        {2, R"({"status":4})", pages->openAccountPage()},
        {2, R"({"status":0})", pages->editOpenAccountPage()},
        {2, R"({"status":2,"remark":"tax id"})", pages->editOpenAccountPage()},
        {2, R"({"status":3})", pages->editOpenAccountPage()},
        {2, R"({"status":9})", pages->openAccountPage()},
    };
    // If the addresses were empty or the same, the rows could pass without telling the two pages
    // apart.
    ASSERT_FALSE(pages->kycPage().isEmpty());
    ASSERT_NE(pages->openAccountPage(), pages->editOpenAccountPage());
    const auto logic = makeLogic();
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.step) + " " + c.account);
        // The identity is approved in each row, as step 2 would otherwise end with a notice and
        // open nothing.
        records(R"({"status":1})", c.account);
        // The opener adds to its list, so it is emptied to leave just this row's address.
        opener->opened.clear();
        if (c.step == 1)
            startDetached(logic->navigateToStep1(), QStringLiteral("step 1"));
        else
            startDetached(logic->navigateToStep2(), QStringLiteral("step 2"));
        ASSERT_TRUE(waitUntil([&] { return opener->isOpen(); }));
        EXPECT_EQ(opener->opened, QStringList{c.address});
        opener->close();
        // The next row waits for an open page, so this one must be closed first or that wait would
        // succeed too early.
        ASSERT_TRUE(waitUntil([&] { return !opener->isOpen(); }));
    }
}

TEST_F(KycLogicTest, TheStatusIsAskedAtStartAndAgainOnlyOnceTheWebPageCloses)
{
    // Counts are compared with an earlier reading, because starting the wallet and refreshing it
    // can ask for the status too.
    const int before = timesAsked(kStatus);
    const auto logic = DependencyContainer::instance().put<KycLogic>(makeLogic());
    ASSERT_TRUE(waitUntil([&] { return timesAsked(kStatus) == before + 1; }));

    records(R"({"status":1})", "null");
    for (int step : {1, 2}) {
        SCOPED_TRACE(step);
        // Read after the refreshes, so the difference below belongs to this step alone.
        const int asked = timesAsked(kStatus);
        bool finished = false;
        // What the coroutine needs comes in as parameters, which are copied into its frame, while
        // captures would stay in the lambda object. The flag is passed by reference and must exist
        // until the step has finished, which the wait further down ensures.
        const auto run = [](std::shared_ptr<KycLogic> logic, int step, bool &finished) -> QCoro::Task<void> {
            if (step == 1)
                co_await logic->navigateToStep1();
            else
                co_await logic->navigateToStep2();
            finished = true;
        };
        startDetached(run(logic, step, finished), QStringLiteral("step"));
        ASSERT_TRUE(waitUntil([&] { return opener->isOpen(); }));
        // A barrier: a round trip to the same back end while the page is open.
        runTask(wallet->refreshPilotStatus(true));
        // A status request sent on opening would have been counted by now. The unset flag shows
        // that the step is still waiting for the page.
        EXPECT_EQ(timesAsked(kStatus), asked);
        EXPECT_FALSE(finished);

        // The user comes back while the review changed: the wallet takes it.
        answer(kStatus, R"({"openStatus":0,"kyc":{"status":1},"account":{"status":0}})");
        opener->close();
        // Closing the page resumes the step, which asks exactly once more; both conditions are
        // awaited together because their order is not fixed here.
        ASSERT_TRUE(waitUntil([&] { return finished && timesAsked(kStatus) == asked + 1; }));
        ASSERT_TRUE(waitUntil([&] { return logic->accountStatus() == StageStatusEnum::pending; }));
        // Puts the account back to "no record", so the second round starts from the same state as
        // the first.
        answer(kStatus, R"({"openStatus":0,"kyc":{"status":1},"account":null})");
        runTask(wallet->refreshStatus(true));
    }
}

TEST_F(KycLogicTest, WithoutAWalletBothStepsReadAsNotSubmitted)
{
    // Neither a wallet nor a user store is given; the status getters must cope with the missing
    // wallet and report the lowest status.
    const auto logic = std::make_shared<KycLogic>(KycLogic::Services{.pages = pages, .opener = opener});
    EXPECT_EQ(logic->kycStatus(), StageStatusEnum::unsubmitted);
    EXPECT_EQ(logic->accountStatus(), StageStatusEnum::unsubmitted);
    EXPECT_FALSE(logic->isFullyVerified());
    // Without a wallet there is nothing to watch, so the result is empty.
    EXPECT_TRUE(logic->watch([] {}).empty());
}

TEST(KycStatusConfigTest, EachStatusShowsItsLineButtonAndItems)
{
    using S = StageStatusEnum;
    struct Case {
        S status;
        std::optional<Icon> icon;
        bool rotating;
        const char *statusText;
        const char *button;
        bool items;
    };
    // A null text means that the element is absent. Returned looks exactly like rejected, and only
    // the not submitted status lists the items still to be filled in.
    const Case cases[] = {
        {S::unsubmitted, std::nullopt, false, nullptr, "kyc_verifyNow", true},
        {S::pending, std::nullopt, true, "kyc_verifying", nullptr, false},
        {S::approved, Icon::kycCheck, false, "kyc_verificationComplete", nullptr, false},
        {S::rejected, Icon::kycClose, false, "kyc_verificationFailed", "kyc_reverify", false},
        {S::returned, Icon::kycClose, false, "kyc_verificationFailed", "kyc_reverify", false},
    };
    // Maps null to an empty string, the value the configuration uses for an absent text.
    const auto text = [](const char *name) { return name ? key(name) : QString(); };
    for (const Case &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.status));
        const KycStatusConfig identity = KycStatusConfig::identity(c.status);
        // A remark is passed for every status to show that it does not affect the fields compared
        // in the loop below.
        const KycStatusConfig account = KycStatusConfig::account(c.status, QStringLiteral("remark"));
        for (const KycStatusConfig *config : {&identity, &account}) {
            EXPECT_EQ(config->icon, c.icon);
            EXPECT_EQ(config->rotating, c.rotating);
            EXPECT_EQ(config->statusText, text(c.statusText));
            EXPECT_EQ(config->showItems, c.items);
            // Button colours matter only where there is a button; pending and approved have none.
            if (!config->buttonText.isEmpty()) {
                EXPECT_EQ(config->buttonColor, QColor::fromRgba(0xFFFAB624));
                EXPECT_EQ(config->buttonTextColor, QColor::fromRgba(0xFF402B00));
            }
        }
        EXPECT_EQ(identity.buttonText, text(c.button));
        // The steps differ in one button: a fresh account step offers the form, a fresh identity
        // step the verification. The retry button is shared.
        const char *accountButton = c.status == S::unsubmitted ? "kyc_fillForm" : c.button;
        EXPECT_EQ(account.buttonText, text(accountButton));
    }
    // fromRgba reads the number as alpha, red, green, blue, so the leading FF makes the colour
    // opaque.
    EXPECT_EQ(KycStatusConfig::identity(S::approved).badgeColor, QColor::fromRgba(0xFFFAB624));
    EXPECT_EQ(KycStatusConfig::identity(S::rejected).iconColor, QColor::fromRgba(0xFFFFB4A7));
    EXPECT_EQ(KycStatusConfig::identity(S::pending).description, key("kyc_verificationTime"));
    EXPECT_EQ(KycStatusConfig::account(S::pending, QString()).description, key("kyc_verificationTime"));
}

TEST(KycStatusConfigTest, AFailureNamesItsReasonAsEachStepGivesIt)
{
    using S = StageStatusEnum;
    const QString fixed = key("kyc_reason") + QStringLiteral(": ") + key("kyc_idFaceMismatch");
    for (S status : {S::rejected, S::returned}) {
        SCOPED_TRACE(static_cast<int>(status));
        // Step 1 ignores the remark; step 2 shows it, or no line without one.
        EXPECT_EQ(KycStatusConfig::identity(status).description, fixed);
        // The separator here has a space before the colon, unlike the fixed identity line, and the
        // comparison is exact.
        EXPECT_EQ(KycStatusConfig::account(status, QStringLiteral("Tax id missing")).description,
                  key("kyc_reason") + QStringLiteral(" : Tax id missing"));
        // Without a remark the whole line disappears, including the word in front of the colon.
        EXPECT_EQ(KycStatusConfig::account(status, QString()).description, QString());
    }
    // A remark can arrive with a status that is no failure, as the record with code 5 shows, so
    // the description must depend on the status as well.
    for (S status : {S::unsubmitted, S::approved})
        EXPECT_EQ(KycStatusConfig::account(status, QStringLiteral("stale remark")).description, QString());
}

TEST(KycStatusConfigTest, TheStepsListTheirItemsInOrder)
{
    // List equality also covers order and length: three items for the identity and seven for the
    // account.
    EXPECT_EQ(KycStatusConfig::identityItems(),
              (QStringList{key("kyc_personalInfo"), key("kyc_governmentId"), key("kyc_facialRecognition")}));
    EXPECT_EQ(KycStatusConfig::accountItems(),
              (QStringList{key("kyc_countryAddress"), key("kyc_occupationIncome"), key("kyc_financialStatus"),
                           key("kyc_taxInfo"), key("kyc_tradingExperience"), key("kyc_riskAssessment"),
                           key("kyc_dataSecurity")}));
}

TEST(KycStatusAccentTest, TheOverviewLabelsAndColoursEachStatus)
{
    using S = StageStatusEnum;
    // Made-up theme colours that differ from each other and from the fixed ones, so a match shows
    // which argument was used.
    const QColor primary(0x11, 0x22, 0x33);
    const QColor onSurface(0x44, 0x55, 0x66);
    struct Case {
        S status;
        const char *label;
        QColor colour;
    };
    // Pending and not submitted take their colour from the theme; the finished outcomes have fixed
    // colours that stay the same in any theme.
    const Case cases[] = {
        {S::pending, "kyc_verifying", primary},
        {S::approved, "kyc_verificationComplete", QColor::fromRgba(0xFF00B670)},
        {S::rejected, "kyc_verificationFailed", QColor::fromRgba(0xFFFF4D4F)},
        {S::returned, "kyc_verificationFailed", QColor::fromRgba(0xFFFF4D4F)},
        {S::unsubmitted, "kyc_unverified", onSurface},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const KycStatusAccent accent = KycStatusAccent::of(c.status);
        // The accent holds the bare text key, whereas the configuration's texts are compared
        // through key().
        EXPECT_EQ(accent.labelKey, QString::fromLatin1(c.label));
        // The theme colours are passed in at this point, so the accent itself can be made without
        // knowing the theme.
        EXPECT_EQ(accent.resolve(primary, onSurface), c.colour);
    }
}

} // namespace
} // namespace tavrin
