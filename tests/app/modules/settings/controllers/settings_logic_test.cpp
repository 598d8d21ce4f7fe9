#include "app/modules/settings/controllers/settings_logic.h"

#include "app/modules/account/flow/controllers/account_flow_navigation.h"
#include "app/modules/account/forget_password/controllers/question_state.h"
#include "app/modules/account/otp/controllers/otp_state.h"
#include "app/modules/settings/controllers/image_picker.h"
#include "app/services/global/account_backend_fixture.h"
#include "app/services/social_config/api_social_config_sender.h"
#include "app/utils/format/key_text.h"
#include "app/utils/json/json_parser.h"
#include "app/utils/notice/app_notice.h"

#include <QCoroFuture>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPromise>

namespace tavrin {
namespace {

using test::runTask;

// Keeps the texts in the order shown and ignores how long each would stay.
class RecordingNotice final : public AppNotice {
public:
    void showNotice(const QString &text, std::chrono::milliseconds) override { texts << text; }
    QStringList texts;
};

// The code sheet as the user works it: a code is sent to the new account
// and `code` typed, or the sheet is dismissed.
class SheetNavigation final : public AccountFlowNavigation {
public:
    void back(bool) override {}
    // Returns false for a dismissed sheet, otherwise whatever the code state says of the typed
    // code.
    QCoro::Task<bool> showOtpSheet(std::shared_ptr<OtpState> state) override
    {
        ++sheets;
        // Leaving here means that a dismissed sheet neither sends nor checks a code.
        if (!typed)
            co_return false;
        // The code is requested before it is checked, so the back end has one under way when the
        // typed code arrives.
        co_await state->sendCode();
        co_return co_await state->verifyCode(*typed);
    }
    void pushResetPassword(std::shared_ptr<OtpState>) override {}
    void pushQuestionOtp(QuestionState) override {}
    QCoro::Task<void> openWebPage(QString) override { co_return; }
    void showSuccessSnack(QString) override {}

    // Empty stands for a dismissed sheet; a value is the code that gets typed.
    std::optional<QString> typed;
    int sheets = 0;
};

// Hands out the next path once the test releases it.
class GatedPicker final : public ImagePicker {
public:
    QCoro::Task<QString> pickImage() override
    {
        // Counted before any waiting, so a picker that is still open is counted as well.
        ++picks;
        // Without a gate the answer comes at once; with one the caller stays suspended until the
        // test finishes the promise.
        if (!gate)
            co_return path;
        co_return co_await gate->future();
    }
    // A copy beside the original, as the media cache would make.
    QCoro::Task<QString> prepareImage(QString source) override
    {
        const QFileInfo original(source);
        const QString copy = original.dir().filePath(QStringLiteral("sent_") + original.fileName());
        // QFile::copy does not overwrite, so a copy from an earlier call has to go first.
        QFile::remove(copy);
        // A source that cannot be copied, such as a missing file, gives an empty path.
        co_return QFile::copy(source, copy) ? copy : QString();
    }
    // Left empty, it plays the user who cancels the picker.
    QString path;
    // The test has to start the promise, add a result and finish it, or the pick never ends.
    std::unique_ptr<QPromise<QString>> gate;
    int picks = 0;
};

class SettingsLogicTest : public test::AccountBackendFixture {
protected:
    void SetUp() override
    {
        AccountBackendFixture::SetUp();
        AppConfig::setStaticResourceOrigin(backend.origin().toString());
        users->setSocialConfigSender(std::make_shared<ApiSocialConfigSender>());
        // The container gets the same object the fixture holds, so the tests can read what was
        // shown.
        DependencyContainer::instance().put<AppNotice>(notice);
        signInForReal(QStringLiteral("10001"));
        // Recording begins after the sign-in, whose requests would otherwise spoil the checks that
        // nothing was sent.
        backend.recordRequests(true);
    }

    // Registers the controller as well as returning it, so a test can end its registration while
    // still holding it.
    std::shared_ptr<SettingsLogic> start()
    {
        auto logic = std::make_shared<SettingsLogic>(DependencyContainer::instance(), sheet, picker);
        return DependencyContainer::instance().put<SettingsLogic>(logic);
    }

    // The bodies the back end received for the operation below "/app-api/v1/".
    QList<JsonObject> bodiesOf(const QString &operation) const
    {
        QList<JsonObject> bodies;
        for (const BackendRequest &request : backend.receivedRequests()) {
            // Only the end of the path is compared, so whatever the API address puts in front does
            // not matter.
            if (request.path.endsWith(QStringLiteral("/app-api/v1/") + operation))
                bodies << Json::parse(QByteArrayView(request.body)).asObject();
        }
        return bodies;
    }

    // Every later request of the application API answers this body.
    void answerEverythingWith(JsonObject envelope)
    {
        // Works on a copy of the fixture's endpoints and changes only the API address, leaving the
        // others as they were.
        AppConfig::Endpoints scripted = endpoints;
        scripted.api = backend.origin().toString() + QStringLiteral("/scripted");
        applyEndpoints(scripted);
        // The envelope is captured by value because the handler runs long after this function has
        // returned.
        backend.routes().addFallback(QStringLiteral("/scripted/"), [envelope](const BackendRequest &) {
            return BackendResponse::json(envelope);
        });
    }

    QString writeImage(const QString &name, const char *format)
    {
        QImage image(32, 24, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        const QString path = dir.filePath(name);
        // An EXPECT, because the ASSERT forms return without a value and cannot be used in a
        // function that returns a path.
        EXPECT_TRUE(image.save(path, format));
        return path;
    }

    std::shared_ptr<RecordingNotice> notice = std::make_shared<RecordingNotice>();
    std::shared_ptr<SheetNavigation> sheet = std::make_shared<SheetNavigation>();
    std::shared_ptr<GatedPicker> picker = std::make_shared<GatedPicker>();
};

TEST_F(SettingsLogicTest, LoadingFillsAbsentKeysWithTheirDefaultsAndMasksTheMobile)
{
    // Removes what the sign-in stored, so that only the three values written next are present.
    users->removeUserInfo();
    users->updateOne(UserStoreKey::mobile, QStringLiteral("+819012345678"));
    users->updateOne(UserStoreKey::email, QStringLiteral("me@example.com"));
    users->updateOne(UserStoreKey::addFriend, true);
    const auto logic = start();
    // Language, user id and QR code read as the word "null" when absent, while the country further
    // down reads as an empty text.
    EXPECT_EQ(logic->language()(), QStringLiteral("null"));
    EXPECT_EQ(logic->userId()(), QStringLiteral("null"));
    EXPECT_EQ(logic->qrcode()(), QStringLiteral("null"));
    EXPECT_EQ(logic->gender()(), QStringLiteral("Male"));
    EXPECT_EQ(logic->avatar()(), backend.origin().toString() + QStringLiteral("/default/manAvatar.png"));
    EXPECT_EQ(logic->backgroundImg()(),
              backend.origin().toString() + QStringLiteral("/default/profileBackground.png"));
    EXPECT_EQ(logic->country()(), QString());
    EXPECT_TRUE(logic->addFriend()());
    EXPECT_FALSE(logic->publicEmail()());
    // The mobile comes before the e-mail address. Five characters stay in front and three at the
    // end, with four asterisks between them.
    EXPECT_EQ(logic->subTitle(), QStringLiteral("+8190****678"));
    // Its own code state, registered for the life of the controller.
    ASSERT_TRUE(logic->state());
    EXPECT_EQ(DependencyContainer::instance().tryFind<OtpState>(SettingsLogic::otpStateTag()), logic->state());
    // The test still holds the controller, so it is the removal from the container, not the last
    // reference, that takes the code state away.
    DependencyContainer::instance().remove<SettingsLogic>();
    EXPECT_FALSE(DependencyContainer::instance().tryFind<OtpState>(SettingsLogic::otpStateTag()));
}

TEST_F(SettingsLogicTest, StoredValuesOfTheWrongTypeReadAsAbsentAndTextKeysTakeAnyType)
{
    users->removeUserInfo();
    // Id and language accept any type and turn it into text: 10001 reads as "10001" and true as
    // "true".
    users->updateOne(UserStoreKey::id, 10001);
    users->updateOne(UserStoreKey::language, true);
    // The remaining values have a type their key does not accept, so each reads as if absent:
    // gender as Male, the name as empty, the avatar as the default picture and the text "true" as
    // a switch that is off.
    users->updateOne(UserStoreKey::gender, 1);
    users->updateOne(UserStoreKey::nickName, 42);
    users->updateOne(UserStoreKey::avatar, JsonArray());
    users->updateOne(UserStoreKey::publicEmail, QStringLiteral("true"));
    const auto logic = start();
    EXPECT_EQ(logic->userId()(), QStringLiteral("10001"));
    EXPECT_EQ(logic->language()(), QStringLiteral("true"));
    EXPECT_EQ(logic->gender()(), QStringLiteral("Male"));
    EXPECT_EQ(logic->nickName()(), QString());
    EXPECT_EQ(logic->avatar()(), backend.origin().toString() + QStringLiteral("/default/manAvatar.png"));
    EXPECT_FALSE(logic->publicEmail()());
    // No phone: the contact line is the e-mail address, here none.
    EXPECT_EQ(logic->subTitle(), QString());
}

TEST_F(SettingsLogicTest, APrivacySwitchIsStoredSentWithAllElevenAndConfirmed)
{
    const auto logic = start();
    // The call takes only a name and flips the switch, here from off to on.
    runTask(logic->updateSecurityProfile(QStringLiteral("publicEmail")));
    EXPECT_TRUE(logic->publicEmail()());
    EXPECT_EQ(users->getOne<bool>(UserStoreKey::publicEmail), true);
    const QList<JsonObject> sent = bodiesOf(QStringLiteral("setting/set-social-config"));
    ASSERT_EQ(sent.size(), 1);
    const QStringList keys{QStringLiteral("publicEmail"),       QStringLiteral("publicTradingHistory"),
                           QStringLiteral("verificationFriend"), QStringLiteral("addFriend"),
                           QStringLiteral("friendSearch"),       QStringLiteral("loginNotice"),
                           QStringLiteral("focusPriceNotice"),   QStringLiteral("tradingNotice"),
                           QStringLiteral("acceptBillNotice"),   QStringLiteral("acceptWaveWarning"),
                           QStringLiteral("acceptAdvertising")};
    // Comparing the key lists also fixes their order in the request.
    ASSERT_EQ(sent.first().keys(), keys);
    // Only publicEmail may be true; the other ten go along with their unchanged value, false.
    for (const QString &key : keys)
        EXPECT_EQ(sent.first().value(key), JsonValue(key == QStringLiteral("publicEmail"))) << qPrintable(key);
    EXPECT_EQ(notice->texts, QStringList{keyText(QStringLiteral("SaveSuccess"))});
}

TEST_F(SettingsLogicTest, ASwitchSentToAnUnreachableServerReturnsWithItsStoredValue)
{
    // One switch starts on and the other off, so the return to the stored value is seen in both
    // directions.
    users->updateOne(UserStoreKey::friendSearch, true);
    users->updateOne(UserStoreKey::tradingNotice, false);
    const auto logic = start();
    AppConfig::Endpoints unreachable = endpoints;
    unreachable.api = QStringLiteral("http://127.0.0.1:1/tavrin-bff-app");
    // Applied after the controller has loaded, so only the requests of the switches fail.
    applyEndpoints(unreachable);
    runTask(logic->updateSecurityProfile(QStringLiteral("friendSearch")));
    EXPECT_TRUE(logic->friendSearch()());
    EXPECT_EQ(users->getOne<bool>(UserStoreKey::friendSearch), true);
    EXPECT_FALSE(runTask(logic->updateUserProfile(QStringLiteral("tradingNotice"))));
    EXPECT_FALSE(logic->tradingNotice()());
    EXPECT_EQ(users->getOne<bool>(UserStoreKey::tradingNotice), false);
    // Other texts may have been shown for the failure, so only the confirmation is ruled out.
    EXPECT_FALSE(notice->texts.contains(keyText(QStringLiteral("SaveSuccess"))));
}

TEST_F(SettingsLogicTest, ANotificationSwitchReachesTheServerBeforeItIsConfirmed)
{
    const auto logic = start();
    EXPECT_TRUE(runTask(logic->updateUserProfile(QStringLiteral("acceptWaveWarning"))));
    EXPECT_TRUE(logic->acceptWaveWarning()());
    const QList<JsonObject> sent = bodiesOf(QStringLiteral("setting/set-social-config"));
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.first().value(u"acceptWaveWarning"), JsonValue(true));
    // The back end's own state is checked too: the request was not just received but took effect.
    EXPECT_EQ(backend.state().profile.securitySetting.value(u"acceptWaveWarning"), JsonValue(true));
    EXPECT_EQ(notice->texts, QStringList{keyText(QStringLiteral("SaveSuccess"))});
}

TEST_F(SettingsLogicTest, UnknownAndReadOnlySwitchNamesChangeNothingAndSendNothing)
{
    const auto logic = start();
    // The controller has a value called publicTrading but no switch of that name; the other two
    // names are unknown or empty.
    for (const QString &name : {QStringLiteral("publicTrading"), QStringLiteral("nope"), QString()}) {
        SCOPED_TRACE(name.toStdString());
        runTask(logic->updateSecurityProfile(name));
        EXPECT_FALSE(runTask(logic->updateUserProfile(name)));
    }
    EXPECT_FALSE(logic->publicTrading()());
    EXPECT_TRUE(backend.receivedRequests().isEmpty());
}

TEST_F(SettingsLogicTest, GenderSendsOneOrTwoAndStoresItsNameOnceAccepted)
{
    const auto logic = start();
    const struct {
        bool isMale;
        qint64 sent;
        QString stored;
    } rows[] = {{false, 2, QStringLiteral("Female")}, {true, 1, QStringLiteral("Male")}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.stored.toStdString());
        // Without this the second row would count the first row's request as well.
        backend.clearReceivedRequests();
        runTask(logic->updateGender(row.isMale));
        const QList<JsonObject> sent = bodiesOf(QStringLiteral("setting/update-profile"));
        ASSERT_EQ(sent.size(), 1);
        EXPECT_EQ(sent.first().keys(), (QStringList{QStringLiteral("gender"), QStringLiteral("nickname"),
                                                    QStringLiteral("bgImg"), QStringLiteral("avatar"),
                                                    QStringLiteral("description"), QStringLiteral("language")}));
        EXPECT_EQ(sent.first().value(u"gender"), JsonValue(row.sent));
        EXPECT_TRUE(sent.first().value(u"nickname").isNull());
        EXPECT_EQ(logic->gender()(), row.stored);
        EXPECT_EQ(users->getOne<QString>(UserStoreKey::gender), row.stored);
    }
}

TEST_F(SettingsLogicTest, AProfileUpdateAnsweredFalseOrWithoutDataChangesNothing)
{
    users->updateOne(UserStoreKey::nickName, QStringLiteral("Old"));
    const auto logic = start();
    // The first row is a well-formed refusal with data false; the null value makes the second row
    // leave the data key out altogether.
    for (const JsonValue &data : {JsonValue(false), JsonValue()}) {
        SCOPED_TRACE(Json::compact(data).toStdString());
        JsonObject envelope{{QStringLiteral("code"), 0}, {QStringLiteral("msg"), QString()}};
        if (!data.isNull())
            envelope.insert(QStringLiteral("data"), data);
        answerEverythingWith(envelope);
        // The call may return or throw, depending on the row; what counts is that the old name
        // stays either way.
        try {
            runTask(logic->updateName(QStringLiteral("New")));
        } catch (const std::exception &) {
            // An answer without data is a failed request.
        }
        EXPECT_EQ(logic->nickName()(), QStringLiteral("Old"));
        EXPECT_EQ(users->getOne<QString>(UserStoreKey::nickName), QStringLiteral("Old"));
    }
    EXPECT_TRUE(notice->texts.isEmpty());
}

TEST_F(SettingsLogicTest, TheContactChangeWithTheSentCodeStoresTheNewEmail)
{
    const auto logic = start();
    // The back end accepts this code, so the sheet succeeds as if the user had read the message.
    sheet->typed = backend.settings().oneTimeCode;
    EXPECT_TRUE(runTask(logic->showUpdateMobileOrEmail(QStringLiteral("new-me@example.com"), LoginType::email)));
    EXPECT_EQ(logic->email()(), QStringLiteral("new-me@example.com"));
    EXPECT_EQ(users->getOne<QString>(UserStoreKey::email), QStringLiteral("new-me@example.com"));
    const QList<JsonObject> sent = bodiesOf(QStringLiteral("setting/submit-change-account"));
    ASSERT_EQ(sent.size(), 1);
    // The typed code travels as the token, and the code of the old account is null.
    EXPECT_EQ(sent.first().value(u"token"), JsonValue(backend.settings().oneTimeCode));
    EXPECT_TRUE(sent.first().value(u"oldCode").isNull());
    EXPECT_EQ(backend.state().profile.email, QStringLiteral("new-me@example.com"));
}

TEST_F(SettingsLogicTest, ADismissedSheetOrAWrongCodeStoresNothing)
{
    users->updateOne(UserStoreKey::mobile, QStringLiteral("+819012345678"));
    const auto logic = start();
    const struct {
        std::optional<QString> typed;
        // A dismissed sheet never reaches the submission, while a wrong code is submitted once and
        // refused.
        int submits;
    } rows[] = {{std::nullopt, 0}, {QStringLiteral("000000"), 1}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.typed.value_or(QStringLiteral("dismissed")).toStdString());
        backend.clearReceivedRequests();
        sheet->typed = row.typed;
        EXPECT_FALSE(runTask(logic->showUpdateMobileOrEmail(QStringLiteral("+818011112222"), LoginType::mobile)));
        EXPECT_EQ(bodiesOf(QStringLiteral("setting/submit-change-account")).size(), row.submits);
        EXPECT_EQ(logic->mobile()(), QStringLiteral("+819012345678"));
        EXPECT_EQ(users->getOne<QString>(UserStoreKey::mobile), QStringLiteral("+819012345678"));
    }
}

TEST_F(SettingsLogicTest, AnUploadedJpegBecomesTheAvatarAndIsServed)
{
    const auto logic = start();
    picker->path = writeImage(QStringLiteral("face.jpg"), "JPG");
    QStringList urls;
    runTask(logic->onUploadProof([&](QString url) { urls << url; }));
    EXPECT_FALSE(logic->uploading()());
    ASSERT_EQ(urls.size(), 1);
    EXPECT_TRUE(urls.first().startsWith(backend.origin().toString() + QStringLiteral("/uploads/")));
    // The upload only hands over the address; storing it as the avatar is this separate call.
    runTask(logic->updateAvatar(urls.first()));
    EXPECT_EQ(logic->avatar()(), urls.first());
    EXPECT_EQ(users->getOne<QString>(UserStoreKey::avatar), urls.first());
    // The handler is taken from the route table and called directly, so the served picture is
    // checked without a network request.
    const BackendHandler *served = backend.routes().find("GET", QUrl(urls.first()).path());
    ASSERT_NE(served, nullptr);
    const BackendResponse image = (*served)(BackendRequest{"GET", QUrl(urls.first()).path(), {}, {}, {}, {}});
    EXPECT_EQ(image.status, 200);
    EXPECT_FALSE(QImage::fromData(image.body).isNull());
}

TEST_F(SettingsLogicTest, ACancelledPickCallsNothingAndASecondUploadWhileOneRunsIsIgnored)
{
    const auto logic = start();
    int calls = 0;
    // An empty path with no gate is a pick cancelled at once, the first of the two picks counted
    // below.
    picker->path.clear();
    runTask(logic->onUploadProof([&](QString) { ++calls; }));
    EXPECT_FALSE(logic->uploading()());

    picker->gate = std::make_unique<QPromise<QString>>();
    picker->gate->start();
    // The task starts to run on the call and stops at the gate, so it is kept and finished later.
    QCoro::Task<void> first = logic->onUploadProof([&](QString) { ++calls; });
    EXPECT_TRUE(logic->uploading()());
    // This call must return while the gate is still closed; if it waited for the picker, the test
    // would hang here.
    runTask(logic->onUploadProof([&](QString) { ++calls; }));
    // One cancelled pick and one waiting at the gate; the ignored call would have made it three.
    EXPECT_EQ(picker->picks, 2);
    // The gated pick ends as cancelled too, so no address is reported and nothing is uploaded.
    picker->gate->addResult(QString());
    picker->gate->finish();
    runTask(std::move(first));
    EXPECT_FALSE(logic->uploading()());
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(bodiesOf(QStringLiteral("public/upload-image")).isEmpty());
}

TEST_F(SettingsLogicTest, UploadFailuresClearTheBusyFlagAndCallNothing)
{
    const auto logic = start();
    // The name is that of a picture but the content is plain text, so only a look at the content
    // can reject it.
    QFile fake(dir.filePath(QStringLiteral("fake.png")));
    ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
    fake.write("not an image");
    fake.close();
    const QString image = writeImage(QStringLiteral("plain.png"), "PNG");
    const struct {
        const char *what;
        QString path;
        bool answerWithoutUrl;
    } rows[] = {{"no image", fake.fileName(), false},
                {"missing file", dir.filePath(QStringLiteral("gone.png")), false},
                {"answer without url", image, true}};
    int calls = 0;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        // This row comes last because the scripted address stays in force for the rest of the
        // test.
        if (row.answerWithoutUrl)
            answerEverythingWith(JsonObject{{QStringLiteral("code"), 0},
                                            {QStringLiteral("data"), JsonObject{{QStringLiteral("fileId"), 1}}}});
        picker->path = row.path;
        EXPECT_ANY_THROW(runTask(logic->onUploadProof([&](QString) { ++calls; })));
        // The exception leaves the task, yet the flag has to be down again, or every later upload
        // would be ignored.
        EXPECT_FALSE(logic->uploading()());
    }
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(logic->avatar()(), backend.origin().toString() + QStringLiteral("/default/manAvatar.png"));
}

} // namespace
} // namespace tavrin
