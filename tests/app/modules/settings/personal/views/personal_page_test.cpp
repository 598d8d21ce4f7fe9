#include "app/modules/settings/personal/views/personal_page.h"

#include "app/widgets/financial_text/financial_text.h"
#include "app/modules/settings/editors/views/page_phone_editor.h"
#include "app/modules/settings/editors/views/page_select_editor.h"
#include "app/modules/settings/editors/views/page_text_editor.h"
#include "app/modules/settings/editors/views/profile_editor_frame.h"
#include "app/modules/settings/editors/views/profile_page_fixture.h"
#include "app/modules/settings/personal/views/bound_text.h"
#include "app/modules/settings/personal/views/contact_summary.h"
#include "app/modules/settings/personal/views/personal_panels.h"
#include "app/modules/settings/personal/views/personal_profile_card.h"
#include "app/modules/settings/widgets/settings_tile.h"
#include "app/modules/account/flow/views/account_submit_button.h"
#include "app/utils/format/key_text.h"
#include "app/widgets/other/outlined_text_field.h"
#include "app/widgets/phone_field/intl_phone_field.h"

#include <QLineEdit>

namespace tavrin {
namespace {

using Row = PersonalPage::Row;

class PersonalPageTest : public test::ProfilePageFixture {
protected:
    void SetUp() override
    {
        ProfilePageFixture::SetUp();
        users->updateOne(UserStoreKey::nickName, QStringLiteral("Ann"));
        users->updateOne(UserStoreKey::email, QStringLiteral("ann@example.com"));
        users->updateOne(UserStoreKey::mobile, QStringLiteral("+819012345678"));
        users->updateOne(UserStoreKey::gender, QStringLiteral("Male"));
        users->updateOne(UserStoreKey::country, QStringLiteral("Japan"));
        users->updateOne(UserStoreKey::city, QStringLiteral("Osaka"));
        users->updateOne(UserStoreKey::birth, QStringLiteral("1990-01-02"));
    }

    std::unique_ptr<PersonalPage> open(int width)
    {
        settings();
        auto page = std::make_unique<PersonalPage>(
            DependencyContainer::instance(),
            [this](const QString &, ProfilePages::Build build) {
                editors.push_back(build());
                editors.back()->resize(pageWidth, 800);
                editors.back()->show();
            },
            [this] { ++flow->backs; });
        pageWidth = width;
        page->resize(width, 800);
        page->show();
        return page;
    }

    template <typename Editor>
    Editor *editor() const
    {
        return editors.empty() ? nullptr : dynamic_cast<Editor *>(editors.back().get());
    }

    static void tap(QWidget *row) { QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(12, 12)); }

    static QString shown(QWidget *trailing)
    {
        QStringList texts;
        for (const FinancialText *text : trailing->findChildren<FinancialText *>())
            texts << text->sourceText();
        return texts.join(QLatin1Char('|'));
    }

    int pageWidth = 900;
    std::vector<std::unique_ptr<QWidget>> editors;
};

TEST_F(PersonalPageTest, TheFormFollowsTheWindowAndThePanelsTheMainAreaAtEightHundredTwenty)
{
    auto page = open(1280);
    for (const auto &[width, desktop] : {std::pair{959, false}, std::pair{960, true}}) {
        SCOPED_TRACE(width);
        page->resize(width, 800);
        EXPECT_EQ(page->isDesktopForm(), desktop);
    }
    // Finds the window width that leaves the main area exactly that wide.
    const auto fitMainArea = [&](int target) {
        for (int attempt = 0; attempt < 4 && page->mainArea()->width() != target; ++attempt)
            page->resize(page->width() + target - page->mainArea()->width(), 800);
        return page->mainArea()->width();
    };
    for (const auto &[area, sideBySide] : {std::pair{820, true}, std::pair{819, false}, std::pair{1000, true}}) {
        SCOPED_TRACE(area);
        ASSERT_EQ(fitMainArea(area), area);
        EXPECT_EQ(page->panels()->sideBySide(), sideBySide);
    }
}

TEST_F(PersonalPageTest, EveryRowShowsItsValueAndOnlyBirthAndCountryOpenNothing)
{
    for (const int width : {900, 1280}) {
        SCOPED_TRACE(width);
        auto page = open(width);
        const bool desktop = width >= 960;
        EXPECT_EQ(shown(page->row(Row::nickname)->trailing()), QStringLiteral("Ann"));
        EXPECT_EQ(shown(page->row(Row::gender)->trailing()), keyText(QStringLiteral("Male")));
        EXPECT_EQ(shown(page->row(Row::email)->trailing()), QStringLiteral("ann@example.com"));
        EXPECT_EQ(shown(page->row(Row::phone)->trailing()), QStringLiteral("+819012345678"));
        EXPECT_EQ(shown(page->row(Row::birth)->trailing()), QStringLiteral("1990-01-02"));
        EXPECT_EQ(shown(page->row(Row::country)->trailing()),
                  desktop ? QStringLiteral("Japan Osaka") : QStringLiteral("Japan|Osaka"));
        for (const Row row : {Row::birth, Row::country}) {
            EXPECT_FALSE(page->row(row)->hasTapAction());
            EXPECT_FALSE(page->row(row)->arrow());
            tap(page->row(row));
        }
        EXPECT_TRUE(editors.empty());
        EXPECT_TRUE(page->row(Row::nickname)->arrow());
    }
}

TEST_F(PersonalPageTest, WithoutADescriptionTheCardsShowTheMaskedPhoneOrElseTheEmail)
{
    auto page = open(1280);
    const auto cardLines = [&] {
        QStringList lines;
        for (const PersonalProfileCard *card : page->findChildren<PersonalProfileCard *>())
            lines << card->about()->text();
        return lines;
    };
    EXPECT_EQ(cardLines(), (QStringList{QStringLiteral("+8190****678"), QStringLiteral("+8190****678")}));
    users->updateOne(UserStoreKey::mobile, QString());
    users->updateOne(UserStoreKey::email, QString());
    DependencyContainer::instance().remove<SettingsLogic>();
    page = open(1280);
    EXPECT_EQ(cardLines(), (QStringList{QString(), QString()}));
    const ContactSummary *summary = page->findChild<ContactSummary *>();
    ASSERT_TRUE(summary);
    QStringList values;
    for (const BoundText *value : summary->values())
        values << value->text();
    EXPECT_EQ(values, (QStringList{QStringLiteral("--"), QStringLiteral("--"), QStringLiteral("Japan Osaka")}));
}

TEST_F(PersonalPageTest, AnUnchangedEmailOrPhoneIsConfirmedAtOnceWithoutARequest)
{
    auto page = open(900);
    tap(page->row(Row::email));
    auto *email = editor<PageTextEditor>();
    ASSERT_TRUE(email);
    QTest::mouseClick(email->frame()->button(), Qt::LeftButton);
    tap(page->row(Row::phone));
    auto *phone = editor<PagePhoneEditor>();
    ASSERT_TRUE(phone);
    // OK without an edit: the split of the stored number, the same number.
    QTest::mouseClick(phone->frame()->button(), Qt::LeftButton);
    const QString saved = keyText(QStringLiteral("SaveSuccess"));
    EXPECT_EQ(notices->shown, (QStringList{saved, saved}));
    EXPECT_EQ(flow->backs, 2);
    EXPECT_EQ(apiRequests(), 0);
}

TEST_F(PersonalPageTest, ANewEmailIsVerifiedChangedAndClosesTheEditorOnceConfirmed)
{
    auto page = open(1280);
    flow->code = backend.settings().oneTimeCode;
    tap(page->row(Row::email));
    auto *email = editor<PageTextEditor>();
    ASSERT_TRUE(email);
    email->field()->editor()->setText(QStringLiteral("ann.new@example.com"));
    QTest::mouseClick(email->frame()->button(), Qt::LeftButton);
    ASSERT_TRUE(eventually([&] { return flow->backs == 1; }));
    EXPECT_EQ(settings()->email()(), QStringLiteral("ann.new@example.com"));
    EXPECT_TRUE(eventually([&] { return shown(page->row(Row::email)->trailing()) == u"ann.new@example.com"; }));
    EXPECT_EQ(notices->shown, QStringList{keyText(QStringLiteral("SaveSuccess"))});
}

TEST_F(PersonalPageTest, ADismissedCodeSheetOrAnEmptyNumberLeavesTheEditorOpenAndSilent)
{
    auto page = open(900);
    tap(page->row(Row::phone));
    auto *phone = editor<PagePhoneEditor>();
    ASSERT_TRUE(phone);
    QTest::keyClick(phone->field()->editor(), Qt::Key_Backspace);
    QTest::mouseClick(phone->frame()->button(), Qt::LeftButton);
    // The sheet for the new number was shown and dismissed.
    ASSERT_TRUE(eventually([&] { return flow->sheets == 1; }));
    EXPECT_EQ(settings()->mobile()(), QStringLiteral("+819012345678"));
    EXPECT_EQ(flow->backs, 0);
    EXPECT_TRUE(notices->shown.isEmpty());
    // An unsplittable stored number handed back unedited is never sent.
    page->savePhone(PhoneEntry{});
    EXPECT_EQ(flow->backs, 0);
    EXPECT_EQ(sentTo(QStringLiteral("setting/submit-change-account")).size(), 0);
}

TEST_F(PersonalPageTest, ChoosingAGenderStepsBackOnceAndTheRowFollowsTheServer)
{
    auto page = open(1280);
    tap(page->row(Row::gender));
    auto *gender = editor<PageSelectEditor>();
    ASSERT_TRUE(gender);
    EXPECT_EQ(gender->selected(), QStringLiteral("Male"));
    gender->choose(QStringLiteral("Female"));
    QTest::mouseClick(gender->frame()->button(), Qt::LeftButton);
    EXPECT_EQ(flow->backs, 1);
    ASSERT_TRUE(eventually([&] { return settings()->gender()() == u"Female"; }));
    EXPECT_TRUE(eventually([&] { return shown(page->row(Row::gender)->trailing()) == keyText(QStringLiteral("Female")); }));
    const QList<JsonObject> sent = sentTo(QStringLiteral("setting/update-profile"));
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.first().value(u"gender"), JsonValue(2));
}

TEST_F(PersonalPageTest, ANicknameIsSavedThroughTheControllerAfterTheEditorReturned)
{
    auto page = open(900);
    tap(page->row(Row::nickname));
    auto *name = editor<PageTextEditor>();
    ASSERT_TRUE(name);
    EXPECT_EQ(name->nickName(), QStringLiteral("Ann"));
    name->field()->editor()->setText(QStringLiteral("Annie"));
    QTest::mouseClick(name->frame()->button(), Qt::LeftButton);
    EXPECT_EQ(flow->backs, 1);
    ASSERT_TRUE(eventually([&] { return settings()->nickName()() == u"Annie"; }));
    EXPECT_TRUE(eventually([&] { return shown(page->row(Row::nickname)->trailing()) == u"Annie"; }));
    EXPECT_EQ(users->getOne<QString>(UserStoreKey::nickName), QStringLiteral("Annie"));
}

} // namespace
} // namespace tavrin
