/*
 * Sets up a signed-in user, the settings controller and the older API client against a recording
 * test back end, for tests of the account dialog's controller. Tests take a controller from
 * makeLogic(), script the server's replies if needed, and then compare the recorded requests with
 * the stored values. The controllers share one user store, so what one writes outlasts it and can
 * be read after it is gone.
 */
#pragma once

#include "app/data/providers/api_provider_old.h"
#include "app/modules/account/flow/controllers/account_flow_navigation.h"
#include "app/modules/account/forget_password/controllers/question_state.h"
#include "app/modules/home/widgets/dialogs/controllers/account_dialog_logic.h"
#include "app/modules/settings/controllers/image_picker.h"
#include "app/modules/settings/controllers/settings_logic.h"
#include "app/modules/home/widgets/dialogs/controllers/launched_tasks.h"
#include "app/services/global/account_backend_fixture.h"
#include "app/utils/json/json_parser.h"

#include <QPromise>

namespace tavrin::test {

// Counts the code sheets it is asked to open and closes each unconfirmed.
class CountingSheets final : public AccountFlowNavigation {
public:
    void back(bool) override {}
    QCoro::Task<bool> showOtpSheet(std::shared_ptr<OtpState>) override
    {
        ++sheets;
        // Answering false leaves the contact unconfirmed, so a test can open several sheets in a
        // row against the same stored email and mobile.
        co_return false;
    }
    void pushResetPassword(std::shared_ptr<OtpState>) override {}
    void pushQuestionOtp(QuestionState) override {}
    QCoro::Task<void> openWebPage(QString) override { co_return; }
    void showSuccessSnack(QString) override {}

    int sheets = 0;
};

class NoPicker final : public ImagePicker {
public:
    QCoro::Task<QString> pickImage() override { co_return QString(); }
    QCoro::Task<QString> prepareImage(QString source) override { co_return source; }
};

// The signed-in demo user with some switches stored, the settings-centre
// controller over them and the account window's controller; the requests
// that reach the back end are recorded.
class AccountDialogBackendFixture : public AccountBackendFixture {
protected:
    void SetUp() override
    {
        // The base set-up and the sign-in come first, because the values below are written for the
        // signed-in user.
        AccountBackendFixture::SetUp();
        signInForReal(QStringLiteral("10001"));
        users->updateOne(UserStoreKey::addFriend, true);
        users->updateOne(UserStoreKey::publicTrading, true);
        users->updateOne(UserStoreKey::verificationFriend, true);
        users->updateOne(UserStoreKey::email, QStringLiteral("demo@example.com"));
        users->updateOne(UserStoreKey::mobile, QStringLiteral("+8613800000000"));
        // A region with a city only.
        users->updateOne(UserStoreKey::city, QStringLiteral("上海"));
        settings = DependencyContainer::instance().put<SettingsLogic>(
            std::make_shared<SettingsLogic>(DependencyContainer::instance(), sheets, std::make_shared<NoPicker>()));
        oldApi = std::make_shared<ApiProviderOld>();
        // Recording is switched on last, so the request counts in the tests concern what the tests
        // themselves send.
        backend.recordRequests(true);
    }

    std::shared_ptr<AccountDialogLogic> makeLogic()
    {
        return std::make_shared<AccountDialogLogic>(AccountDialogLogic::Services{settings, users, oldApi});
    }

    // The security switch sets the back end received, as sent.
    QList<QByteArray> securityBodies() const
    {
        QList<QByteArray> bodies;
        for (const BackendRequest &request : backend.receivedRequests()) {
            // Matching the end of the path also finds requests sent under a scripted prefix such
            // as /scripted1.
            if (request.path.endsWith(QStringLiteral("/user-profile/updateSecuritySetting")))
                bodies << request.body;
        }
        return bodies;
    }

    template <typename T>
    std::shared_ptr<bool> launch(QCoro::Task<T> work)
    {
        // The returned flag turns true once the work is done. Several tasks can therefore be in
        // flight together while the test waits on their flags.
        return tasks.launch(std::move(work));
    }

    // Every later request of the older API is answered by `answer`, under a
    // path of its own for each call.
    void answerOldApiWith(std::function<BackendResponse(const BackendRequest &)> answer)
    {
        // The counter is raised before use, giving /scripted1, then /scripted2. A fresh prefix
        // keeps a later answer from being shadowed by an earlier fallback, and the slash added at
        // registration keeps /scripted1 from matching /scripted10.
        const QString prefix = QStringLiteral("/scripted%1").arg(++scriptedAnswers);
        // Only the api address is changed on the copy; the other endpoints stay as they were.
        AppConfig::Endpoints scripted = endpoints;
        scripted.api = backend.origin().toString() + prefix;
        applyEndpoints(scripted);
        backend.routes().addFallback(prefix + QLatin1Char('/'), std::move(answer));
    }

    // A refusal is told in the body, through code 500 and success false, which differs from a
    // response that itself fails with status 500.
    static BackendResponse oldEnvelope(bool success)
    {
        return BackendResponse::json(JsonObject{{QStringLiteral("code"), success ? 200 : 500},
                                                {QStringLiteral("message"), success ? "ok" : "Refused"},
                                                {QStringLiteral("success"), success},
                                                {QStringLiteral("data"), JsonObject{}}});
    }

    // A flag that was never stored counts as off.
    bool storedTwoStep() const { return users->getOne<bool>(UserStoreKey::twoStep).value_or(false); }

    std::shared_ptr<CountingSheets> sheets = std::make_shared<CountingSheets>();
    std::shared_ptr<SettingsLogic> settings;
    std::shared_ptr<ApiProviderOld> oldApi;
    // Declared after the services, so it is destroyed before them.
    LaunchedTasks tasks;
    int scriptedAnswers = 0;
};

} // namespace tavrin::test
