#pragma once

#include "app/modules/account/flow/controllers/account_flow_navigation.h"
#include "app/modules/account/forget_password/controllers/question_state.h"
#include "app/modules/account/otp/controllers/otp_state.h"
#include "app/modules/settings/controllers/image_picker.h"
#include "app/modules/settings/controllers/settings_logic.h"
#include "app/services/global/account_backend_fixture.h"
#include "app/utils/json/json_parser.h"
#include "app/utils/notice/app_notice.h"

#include <QCoroFuture>
#include <QImage>
#include <QPromise>
#include <QTest>

namespace tavrin::test {

// The profile pages' world: a signed-in demo user on the local back end,
// the notices and steps back they make counted, the code sheet answered
// with `code` (none: dismissed) and the file dialog choosing `picked`, or
// waiting for the test while `pending` is set.
class ProfilePageFixture : public AccountBackendFixture {
protected:
    struct Flow final : AccountFlowNavigation {
        void back(bool) override { ++backs; }
        QCoro::Task<bool> showOtpSheet(std::shared_ptr<OtpState> state) override
        {
            ++sheets;
            if (!code)
                co_return false;
            co_await state->sendCode();
            co_return co_await state->verifyCode(*code);
        }
        void pushResetPassword(std::shared_ptr<OtpState>) override {}
        void pushQuestionOtp(QuestionState) override {}
        QCoro::Task<void> openWebPage(QString) override { co_return; }
        void showSuccessSnack(QString) override {}
        std::optional<QString> code;
        int sheets = 0;
        int backs = 0;
    };
    struct Notices final : AppNotice {
        void showNotice(const QString &text, std::chrono::milliseconds) override { shown << text; }
        QStringList shown;
    };
    struct Picker final : ImagePicker {
        QCoro::Task<QString> pickImage() override
        {
            if (pending)
                co_return co_await pending->future();
            co_return picked;
        }
        QCoro::Task<QString> prepareImage(QString path) override { co_return path; }
        QString picked;
        std::shared_ptr<QPromise<QString>> pending;
    };

    void SetUp() override
    {
        AccountBackendFixture::SetUp();
        AppConfig::setStaticResourceOrigin(backend.origin().toString());
        DependencyContainer::instance().put<AccountFlowNavigation>(flow);
        DependencyContainer::instance().put<AppNotice>(notices);
        signInForReal(QStringLiteral("10001"));
        backend.recordRequests(true);
    }

    // The registered controller, over the counted flow and the picker.
    std::shared_ptr<SettingsLogic> settings()
    {
        if (auto registered = DependencyContainer::instance().tryFind<SettingsLogic>())
            return registered;
        return DependencyContainer::instance().put<SettingsLogic>(
            std::make_shared<SettingsLogic>(DependencyContainer::instance(), flow, picker));
    }

    // The application API requests the back end received for the
    // operation (below "/app-api/v1/"), with their bodies.
    QList<JsonObject> sentTo(const QString &operation) const
    {
        QList<JsonObject> sent;
        const QString suffix = QStringLiteral("/app-api/v1/") + operation;
        for (const BackendRequest &request : backend.receivedRequests()) {
            if (!request.path.endsWith(suffix))
                continue;
            // An upload's body is a multipart form, not JSON.
            const bool json = request.body.startsWith('{');
            sent << (json ? Json::parse(QByteArrayView(request.body)).asObject() : JsonObject());
        }
        return sent;
    }
    // Every application API request received.
    int apiRequests() const
    {
        int count = 0;
        for (const BackendRequest &request : backend.receivedRequests())
            count += request.path.contains(u"/app-api/") ? 1 : 0;
        return count;
    }

    QString imageFile(const QString &name, const char *format = "JPG")
    {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::darkMagenta);
        const QString path = dir.filePath(name);
        EXPECT_TRUE(image.save(path, format));
        return path;
    }

    // The suite's one wait for the local back end (a third of its bound
    // was not enough for three requests on a loaded machine).
    static bool eventually(const std::function<bool()> &condition) { return waitUntil(condition); }

    std::shared_ptr<Flow> flow = std::make_shared<Flow>();
    std::shared_ptr<Notices> notices = std::make_shared<Notices>();
    std::shared_ptr<Picker> picker = std::make_shared<Picker>();
};

} // namespace tavrin::test
