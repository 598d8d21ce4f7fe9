/*
 * Tests the deletion of an account, from the choice of channel and reason to the request and the
 * moves that follow it. The controller is registered on first use and stays the same object until
 * a successful submission, a cancelled confirmation or an explicit clear drops it. There are two
 * ways to submit, the verification path and the reason path; they share the request and the busy
 * flag but end in different moves and treat the sign-in differently. Notices and page moves go to
 * recorders that each test reads afterwards.
 */
#include "app/modules/settings/deleteAccount/controllers/delete_account_logic.h"

#include "app/modules/account/otp/controllers/otp_state.h"
#include "app/modules/settings/deleteAccount/controllers/delete_account_navigation.h"
#include "app/localization/key_translator.h"
#include "app/localization/translation_locale.h"
#include "app/services/global/account_backend_fixture.h"
#include "app/utils/format/key_text.h"
#include "app/utils/json/json_parser.h"
#include "app/utils/notice/app_notice.h"

namespace tavrin {
namespace {

using test::runTask;

// Keeps only the texts, in order, so a test can count the notices as well as read them.
class RecordingNotice final : public AppNotice {
public:
    void showNotice(const QString &text, std::chrono::milliseconds) override { texts << text; }
    QStringList texts;
};

// Records every move as a word: "send", "back 2", "deleted", "closed".
class RecordingMoves final : public DeleteAccountNavigation {
public:
    void openSendPage() override { calls << QStringLiteral("send"); }
    void backPages(int pages) override { calls << QStringLiteral("back %1").arg(pages); }
    void showDeleteSuccess() override { calls << QStringLiteral("deleted"); }
    void showCancelSuccess() override { calls << QStringLiteral("closed"); }
    QStringList calls;
};

// The deletion controller of a signed-in account on the local back end.
class DeleteAccountLogicTest : public test::AccountBackendFixture {
protected:
    void SetUp() override
    {
        AccountBackendFixture::SetUp();
        DependencyContainer &container = DependencyContainer::instance();
        // Both recorders are in the container before any controller is made.
        container.put<AppNotice>(notice);
        container.put<DeleteAccountNavigation>(moves);
        signInForReal(QStringLiteral("10001"));
        // A fixed preferred language keeps the texts independent of the machine the test runs on.
        start({.accountServices = {}, .preferredLocales = [] { return QStringList{QStringLiteral("en-US")}; }});
        service->setSignedIn(true);
        // Switched on last, so the requests of the set-up are not recorded.
        backend.recordRequests(true);
    }

    // Makes the controller if there is none, otherwise returns the registered one. Calling it
    // therefore cannot tell whether one exists; registered() answers that without making one.
    static std::shared_ptr<DeleteAccountLogic> logic()
    {
        return DeleteAccountLogic::ensureRegistered(DependencyContainer::instance());
    }

    // The reason path's submission or the verification path's.
    static QCoro::Task<void> submission(DeleteAccountLogic &controller, bool reasonPath)
    {
        // The task is handed back unawaited, so the caller decides when to wait. The controller is
        // passed by reference and has to live until the task ends.
        if (reasonPath)
            return controller.onSubmitReason();
        return controller.deleteAccount();
    }

    static bool registered() { return DependencyContainer::instance().isRegistered<DeleteAccountLogic>(); }

    QList<JsonObject> deletionsSent() const
    {
        QList<JsonObject> bodies;
        for (const BackendRequest &request : backend.receivedRequests()) {
            // Other requests are passed over, so the size of the list is the number of deletions
            // sent.
            if (request.path.endsWith(QStringLiteral("/public/delete-user")))
                bodies << Json::parse(QByteArrayView(request.body)).asObject();
        }
        return bodies;
    }

    // Every later deletion request gets this answer.
    void answerDeletionWith(BackendResponse answer)
    {
        // Only the API address changes, to a path below which the one fallback answers everything.
        AppConfig::Endpoints scripted = endpoints;
        scripted.api = backend.origin().toString() + QStringLiteral("/scripted");
        applyEndpoints(scripted);
        backend.routes().addFallback(QStringLiteral("/scripted/"), [answer](const BackendRequest &) { return answer; });
    }

    // Every later deletion request is accepted.
    void acceptDeletions()
    {
        JsonObject accepted;
        accepted.append(QStringLiteral("code"), 0);
        accepted.append(QStringLiteral("msg"), QString());
        // Code 0 together with data true is what counts as accepted.
        accepted.append(QStringLiteral("data"), true);
        answerDeletionWith(BackendResponse::json(accepted));
    }

    std::shared_ptr<RecordingNotice> notice = std::make_shared<RecordingNotice>();
    std::shared_ptr<RecordingMoves> moves = std::make_shared<RecordingMoves>();
};

TEST_F(DeleteAccountLogicTest, TheMaskedAccountHidesTheFirstFiveCharactersOfTheChosenChannel)
{
    struct Case {
        const char *name;
        int channel;
        QString email;
        QString mobile;
        QString masked;
    };
    const QList<Case> cases{
        {"empty", 0, {}, QStringLiteral("+819012345678"), {}},
        {"six characters", 0, QStringLiteral("abcdef"), {}, QStringLiteral("*****f")},
        {"e-mail", 0, QStringLiteral("ann@example.com"), QStringLiteral("+819012345678"),
         QStringLiteral("*****xample.com")},
        {"mobile", 1, QStringLiteral("ann@example.com"), QStringLiteral("+819012345678"),
         QStringLiteral("*****12345678")},
        {"shorter than five", 0, QStringLiteral("abc"), {}, QStringLiteral("*****")},
    };
    const auto controller = logic();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // One controller serves all rows, so channel and both addresses are set anew each time.
        controller->changeSelect(c.channel);
        controller->email = c.email;
        controller->mobile = c.mobile;
        EXPECT_EQ(controller->formatAccount(), c.masked);
    }
}

TEST_F(DeleteAccountLogicTest, OnlyTheFreeTextReasonWithoutTextHoldsTheNextStepBack)
{
    struct Case {
        int reason;
        QString text;
        bool next;
    };
    // Reason 2 is the free text. Only an empty text holds it back; a single space is enough, as
    // the text is not trimmed.
    const QList<Case> cases{{0, {}, true},   {1, {}, true},   {2, {}, false},
                            {2, QStringLiteral(" "), true}, {2, QStringLiteral("x"), true}, {0, QStringLiteral("x"), true}};
    const auto controller = logic();
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 '%2'").arg(c.reason).arg(c.text).toStdString());
        controller->onChangeReasonType(c.reason);
        controller->onChangeReason(c.text);
        EXPECT_EQ(controller->canReasonNext(), c.next);
    }
}

TEST_F(DeleteAccountLogicTest, OneControllerWithItsCodeStateLivesUntilCleared)
{
    DependencyContainer &container = DependencyContainer::instance();
    const auto first = logic();
    // Moves the controller away from its defaults, so that the fresh one below can be told from
    // it.
    first->changeSelect(1);
    first->onChangeReasonType(2);
    EXPECT_EQ(logic(), first);
    EXPECT_EQ(container.tryFind<OtpState>(DeleteAccountLogic::otpStateTag), first->state());
    // The flags follow the channel numbers: channel 1, the mobile, raises the second one.
    EXPECT_EQ(first->loginTypeFlags()(), (QList<bool>{false, true}));

    DeleteAccountLogic::clearIfRegistered(container);
    EXPECT_FALSE(registered());
    EXPECT_FALSE(container.isRegistered<OtpState>(DeleteAccountLogic::otpStateTag));
    DeleteAccountLogic::clearIfRegistered(container); // nothing left: nothing happens

    const auto fresh = logic();
    // The test still holds the first controller, so the new one cannot have the same address by
    // chance.
    EXPECT_NE(fresh, first);
    EXPECT_EQ(fresh->loginType()(), LoginType::email);
    EXPECT_EQ(fresh->reasonType()(), 0);
    EXPECT_EQ(fresh->countryCode()(), QStringLiteral("JP"));
    EXPECT_NE(fresh->state(), first->state());
}

TEST_F(DeleteAccountLogicTest, SendingTheCodeNeedsAValidFormAndHandsBothChannelsOn)
{
    const auto controller = logic();
    bool valid = false;
    int saves = 0;
    // Stands in for a form with one field: the first function validates it and the second saves
    // it. Both refer to locals of this test, so the form is detached before they go.
    controller->formKey().attach({{[&valid] { return valid; }, [&saves] { ++saves; }}});
    controller->email = QStringLiteral("ann@example.com");
    controller->mobile = QStringLiteral("+819012345678");
    controller->changeSelect(1);

    // The form is invalid here, so the call must stop before saving and before opening the next
    // page.
    controller->onSendCode();
    EXPECT_TRUE(moves->calls.isEmpty());
    EXPECT_EQ(saves, 0);

    valid = true;
    controller->onSendCode();
    EXPECT_EQ(moves->calls, QStringList{QStringLiteral("send")});
    EXPECT_EQ(saves, 1);
    const OtpState &state = *controller->state();
    EXPECT_EQ(state.purpose, OtpPurpose::deleteAccount);
    EXPECT_EQ(state.type, LoginType::mobile);
    EXPECT_EQ(state.email, QStringLiteral("ann@example.com"));
    EXPECT_EQ(state.mobile, QStringLiteral("+819012345678"));
    // Both addresses are handed over, and the type picks the one the code goes to.
    EXPECT_EQ(state.value(), QStringLiteral("+819012345678"));
    controller->formKey().detach();
}

TEST_F(DeleteAccountLogicTest, ASuccessfulSubmissionSendsItsReasonDropsTheControllerAndMovesOn)
{
    struct Case {
        const char *name;
        bool reasonPath;
        int reason;
        QString typed;
        JsonValue sent; // null: the preset reason of that index
        QString move;
        bool signedOut;
    };
    // The verification path sends no reason and leaves the account signed in; the reason path
    // signs it out. The preset row types a text as well, to show that it is not sent.
    const QList<Case> cases{
        {"verification", false, 0, {}, JsonValue(nullptr), QStringLiteral("deleted"), false},
        {"preset", true, 1, QStringLiteral("typed first"), JsonValue(nullptr), QStringLiteral("closed"), true},
        {"free text, untrimmed", true, 2, QStringLiteral("  moving  "), JsonValue("  moving  "),
         QStringLiteral("closed"), true},
    };
    // The back end's own deletion ends the account; here every case is
    // answered as accepted, so that one account serves them all.
    acceptDeletions();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A reason path of an earlier round has signed the account out.
        service->setSignedIn(true);
        moves->calls.clear();
        backend.clearReceivedRequests();
        // Each round gets a new controller, because the success of the one before dropped the old.
        const auto controller = logic();
        controller->onChangeReason(c.typed);
        controller->onChangeReasonType(c.reason);
        runTask(submission(*controller, c.reasonPath));

        const QList<JsonObject> sent = deletionsSent();
        ASSERT_EQ(sent.size(), 1);
        EXPECT_EQ(sent.first().value(u"userId"), JsonValue(nullptr));
        // No reason for the verification path, the controller's own text at that index for a
        // preset, and otherwise the typed text with its spaces.
        const JsonValue reason = !c.reasonPath                 ? JsonValue(nullptr)
                                 : c.sent.isNull() ? JsonValue(controller->reasons().at(c.reason))
                                                   : c.sent;
        EXPECT_EQ(sent.first().value(u"reason"), reason);
        EXPECT_FALSE(registered());
        // The local reference keeps the dropped controller alive, so its flag can still be read.
        EXPECT_FALSE(controller->isLoading()());
        EXPECT_EQ(moves->calls, QStringList{c.move});
        EXPECT_EQ(!service->signedIn()(), c.signedOut);
    }
}

TEST_F(DeleteAccountLogicTest, ThePresetReasonIsSentInTheLanguageOfTheControllersStart)
{
    KeyTranslator::install();
    // The locale is global, so it is remembered here and put back before the request is checked.
    const std::optional<AppLocale> before = TranslationLocale::current();
    TranslationLocale::apply(AppLocale(QStringLiteral("en"), QStringLiteral("US")));
    // The reasons are fixed at this moment, while English is in force.
    const auto controller = logic();
    const QString english = keyText(QStringLiteral("deleteAccount_reason_p2"));
    TranslationLocale::apply(AppLocale(QStringLiteral("zh"), QStringLiteral("CN")));
    // If both languages had the same text, the final comparison would prove nothing.
    ASSERT_NE(keyText(QStringLiteral("deleteAccount_reason_p2")), english);
    acceptDeletions();
    // The index counts from zero, so reason 1 is the text whose key ends in p2.
    controller->onChangeReasonType(1);
    runTask(controller->onSubmitReason());
    TranslationLocale::apply(before.value_or(TranslationLocale::fallback()));
    ASSERT_EQ(deletionsSent().size(), 1);
    EXPECT_EQ(deletionsSent().first().value(u"reason"), JsonValue(english));
}

TEST_F(DeleteAccountLogicTest, ARefusedOrFailedSubmissionKeepsEverythingAndShowsTheServerText)
{
    struct Case {
        const char *name;
        BackendResponse answer;
        QString shown;
    };
    JsonObject refusal;
    refusal.append(QStringLiteral("code"), 1234);
    refusal.append(QStringLiteral("msg"), QStringLiteral("Close your positions first"));
    refusal.append(QStringLiteral("data"), JsonValue(nullptr));
    const QList<Case> cases{
        {"refused", BackendResponse::json(refusal), QStringLiteral("Close your positions first")},
        {"failed", BackendResponse::json(JsonObject{}, 500), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        answerDeletionWith(c.answer);
        notice->texts.clear();
        // The same controller serves both rounds, since a failed submission does not drop it.
        const auto controller = logic();
        controller->onChangeReasonType(1);
        for (const bool reasonPath : {false, true}) {
            EXPECT_ANY_THROW(runTask(submission(*controller, reasonPath)));
            // The flag has to fall after the first failure, or the second path would return
            // without sending or throwing.
            EXPECT_FALSE(controller->isLoading()());
        }
        EXPECT_EQ(logic(), controller);
        EXPECT_EQ(controller->reasonType()(), 1);
        EXPECT_TRUE(moves->calls.isEmpty());
        EXPECT_TRUE(service->signedIn()());
        // One notice for each of the two paths.
        ASSERT_EQ(notice->texts.size(), 2);
        // For the plain failure only the number of notices is fixed, not their wording.
        if (!c.shown.isEmpty()) {
            EXPECT_EQ(notice->texts.first(), c.shown);
        }
    }
}

TEST_F(DeleteAccountLogicTest, ASecondSubmissionWhileOneRunsSendsNothing)
{
    const auto controller = logic();
    // The task runs up to its first wait, so the flag is already up when the call returns.
    QCoro::Task<void> first = controller->deleteAccount();
    EXPECT_TRUE(controller->isLoading()());
    // Finds the flag up and returns without a request, although it is the other path: both share
    // one flag.
    runTask(controller->onSubmitReason());
    runTask(std::move(first));
    EXPECT_EQ(deletionsSent().size(), 1);
    // The only move is that of the first submission; the ignored one makes none.
    EXPECT_EQ(moves->calls, QStringList{QStringLiteral("deleted")});
}

TEST_F(DeleteAccountLogicTest, CancellingTheConfirmationClosesItDropsTheControllerAndGoesBackTwoPages)
{
    const auto controller = logic();
    int closed = 0;
    // The callback closes the confirmation itself; the two pages behind it are left through the
    // navigation.
    controller->backPersonal([&closed] { ++closed; });
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(registered());
    EXPECT_EQ(moves->calls, QStringList{QStringLiteral("back 2")});
}

} // namespace
} // namespace tavrin
