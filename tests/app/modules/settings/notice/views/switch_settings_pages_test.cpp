/*
 * Runs the notification page and the privacy page, two switch lists over one settings controller,
 * against the local back end. A tap on a row or switch sends a change, and the notice announcing
 * the server's acceptance is what the tests wait for before they read the controller, the switch
 * and the user store. The notification page then steps back once, while the privacy page stays
 * open. Two further tests cover the width that picks the form and the texts each form holds.
 */
#include "app/modules/settings/notice/views/notice_page.h"
#include "app/modules/settings/social/views/social_page.h"

#include "app/modules/account/flow/controllers/account_flow_navigation.h"
#include "app/modules/account/forget_password/controllers/question_state.h"
#include "app/modules/settings/controllers/settings_logic.h"
#include "app/services/global/account_backend_fixture.h"
#include "app/services/social_config/api_social_config_sender.h"
#include "app/utils/format/key_text.h"
#include "app/utils/notice/app_notice.h"
#include "app/widgets/financial_text/financial_text.h"
#include "app/widgets/setting_item/settings_switch.h"

#include <QTest>

namespace tavrin {
namespace {

// Keeps the notices instead of showing them; the size of texts serves as the signal that a change
// has gone through.
class RecordingNotice final : public AppNotice {
public:
    void showNotice(const QString &text, std::chrono::milliseconds) override { texts << text; }
    QStringList texts;
};

// Only steps back are counted. The other calls do nothing, and the code sheet answers false, as if
// it had been dismissed.
class CountingNavigation final : public AccountFlowNavigation {
public:
    void back(bool) override { ++backs; }
    QCoro::Task<bool> showOtpSheet(std::shared_ptr<OtpState>) override { co_return false; }
    void pushResetPassword(std::shared_ptr<OtpState>) override {}
    void pushQuestionOtp(QuestionState) override {}
    QCoro::Task<void> openWebPage(QString) override { co_return; }
    void showSuccessSnack(QString) override {}
    int backs = 0;
};

// Both switch pages over one controller against the local back end.
class SwitchSettingsPagesTest : public test::AccountBackendFixture {
protected:
    // The base class goes first, as the lines after it use what it provides. The navigation and
    // the notice are registered before a test creates a page from the container.
    void SetUp() override
    {
        AccountBackendFixture::SetUp();
        users->setSocialConfigSender(std::make_shared<ApiSocialConfigSender>());
        DependencyContainer::instance().put<AccountFlowNavigation>(navigation);
        DependencyContainer::instance().put<AppNotice>(notice);
        signInForReal(QStringLiteral("10001"));
        backend.recordRequests(true);
    }

    // Runs the event loop until the server's acceptance of the nth change
    // has been announced.
    void waitForConfirmations(int count)
    {
        // The count runs over the whole test, so a second change waits for 2, not for 1 again. The
        // wording of a notice is not looked at; callers check the resulting state themselves.
        // After five seconds without enough notices the check fails.
        EXPECT_TRUE(QTest::qWaitFor([&] { return notice->texts.size() >= count; }, 5000));
    }

    std::shared_ptr<RecordingNotice> notice = std::make_shared<RecordingNotice>();
    std::shared_ptr<CountingNavigation> navigation = std::make_shared<CountingNavigation>();
};

TEST_F(SwitchSettingsPagesTest, TheFormFollowsTheWidthAtNineHundredSixty)
{
    SocialPage page(DependencyContainer::instance());
    page.show();
    // One page goes through all three widths: 959 is still compact, 960 is desktop, and 700 takes
    // it back. In either form switches() must give five, not the switches of both forms together.
    for (const auto &[width, desktop] : {std::pair{959, false}, std::pair{960, true}, std::pair{700, false}}) {
        SCOPED_TRACE(width);
        page.resize(width, 700);
        EXPECT_EQ(page.isDesktopForm(), desktop);
        EXPECT_EQ(page.switches().size(), 5);
    }
}

TEST_F(SwitchSettingsPagesTest, ThePrivacyRowAndItsSwitchFlipTheSameWayAndThePageStays)
{
    SocialPage page(DependencyContainer::instance());
    page.resize(1280, 800);
    page.show();
    const auto logic = DependencyContainer::instance().find<SettingsLogic>();
    // The row's tap, then the switch itself: on, then off again.
    QTest::mouseClick(page.rows().at(0), Qt::LeftButton, {}, QPoint(20, 20));
    // The first change has to be confirmed before the second click, or the two could overlap and
    // the checks between them would prove nothing.
    waitForConfirmations(1);
    EXPECT_TRUE(logic->publicEmail()());
    EXPECT_TRUE(page.switches().at(0)->isOn());
    QTest::mouseClick(page.switches().at(0), Qt::LeftButton);
    waitForConfirmations(2);
    EXPECT_FALSE(logic->publicEmail()());
    EXPECT_FALSE(page.switches().at(0)->isOn());
    EXPECT_EQ(users->getOne<bool>(UserStoreKey::publicEmail), false);
    EXPECT_EQ(navigation->backs, 0);
}

TEST_F(SwitchSettingsPagesTest, ANotificationChangeClosesThePageOnceTheServerAccepted)
{
    NoticePage page(DependencyContainer::instance());
    page.resize(900, 700);
    page.show();
    ASSERT_FALSE(page.isDesktopForm());
    QTest::mouseClick(page.switches().at(2), Qt::LeftButton);
    waitForConfirmations(1);
    EXPECT_EQ(users->getOne<bool>(UserStoreKey::tradingNotice), true);
    EXPECT_TRUE(page.switches().at(2)->isOn());
    // Read without a further wait, so the step back must have happened by the time the notice has
    // been seen.
    EXPECT_EQ(navigation->backs, 1);
}

TEST_F(SwitchSettingsPagesTest, OnlyTheDesktopRowsShowTheirSubtitles)
{
    for (const SwitchSettingsContent &content : {NoticePage::content(), SocialPage::content()}) {
        SCOPED_TRACE(content.titleKey.toStdString());
        NoticePage notice(DependencyContainer::instance());
        SocialPage social(DependencyContainer::instance());
        // Both pages are built in each round and the title key picks the one that belongs to the
        // content. The casts give both branches the same type, which the conditional needs to
        // yield a reference to the base class.
        SwitchSettingsPage &page = content.titleKey == NoticePage::content().titleKey
                                       ? static_cast<SwitchSettingsPage &>(notice)
                                       : static_cast<SwitchSettingsPage &>(social);
        // findChildren searches all levels and finds hidden widgets too, so both forms can be read
        // from a page that was neither shown nor resized.
        const auto shown = [](QWidget *form) {
            QStringList texts;
            for (const FinancialText *text : form->findChildren<FinancialText *>())
                texts << text->sourceText();
            return texts;
        };
        const QStringList compact = shown(page.compactForm());
        const QStringList desktop = shown(page.desktopForm());
        // Each subtitle must be missing from the compact form and present in the desktop one, so a
        // row that lost it in both would fail as well.
        for (const SwitchSettingsRow &row : content.rows) {
            EXPECT_FALSE(compact.contains(row.desktopSubtitle)) << qPrintable(row.switchName);
            EXPECT_TRUE(desktop.contains(row.desktopSubtitle)) << qPrintable(row.switchName);
        }
        // The information boxes: labels only, one each.
        for (const QString &key : content.infoKeys)
            EXPECT_GE(desktop.count(keyText(key)), 2) << qPrintable(key);
    }
}

} // namespace
} // namespace tavrin
