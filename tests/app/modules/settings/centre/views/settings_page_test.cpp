/*
 * Runs the settings page against a signed-in account on the local back end and checks its two
 * forms, their entries, the facts in the hero and the rebuild after a change of language. A test
 * writes to the user store first and then builds the page, since the controller reads the store
 * when it is made. The page reports entries and back moves through callbacks into the fixture,
 * where the tests read them. Page and tests reach the same controller through the shared
 * container.
 */
#include "app/modules/settings/centre/views/settings_page.h"

#include "app/modules/settings/centre/views/profile_identity_block.h"
#include "app/modules/settings/centre/views/settings_info_card.h"
#include "app/modules/settings/controllers/settings_logic.h"
#include "app/services/global/account_backend_fixture.h"
#include "app/utils/format/key_text.h"
#include "app/widgets/financial_text/financial_text.h"
#include "app/widgets/network_image/round_network_image.h"

#include <QAbstractButton>
#include <QTest>

namespace tavrin {
namespace {

class SettingsPageTest : public test::AccountBackendFixture {
protected:
    // The base set-up comes first, because the origin set next is that of the back end it
    // provides.
    void SetUp() override
    {
        AccountBackendFixture::SetUp();
        AppConfig::setStaticResourceOrigin(backend.origin().toString());
        signInForReal(QStringLiteral("10001"));
    }

    // Builds and shows a page of the given width. Its callbacks hold this fixture, so the page
    // must not outlive the test.
    std::unique_ptr<SettingsPage> page(int width)
    {
        auto shown = std::make_unique<SettingsPage>(
            DependencyContainer::instance(), [this](SettingsDestination destination) { opened << destination; },
            [this] { ++backs; });
        shown->resize(width, 800);
        shown->show();
        return shown;
    }

    // Destinations in the order in which the page opened them; repeats are kept.
    QList<SettingsDestination> opened;
    int backs = 0;
};

TEST_F(SettingsPageTest, TheFormFollowsTheWidthAtNineHundredSixty)
{
    const auto shown = page(959);
    EXPECT_FALSE(shown->isDesktopForm());
    // Each width lies on the other side of the limit from the one before, starting at 959, so
    // every step has to change the form. 960 itself already counts as desktop.
    for (const auto &[width, desktop] : {std::pair{960, true}, std::pair{959, false}, std::pair{1920, true}}) {
        SCOPED_TRACE(width);
        shown->resize(width, 800);
        EXPECT_EQ(shown->isDesktopForm(), desktop);
    }
}

TEST_F(SettingsPageTest, EveryEntryOpensItsPageInBothForms)
{
    using D = SettingsDestination;
    // The order matters, as the lists are compared as they stand. The compact form has two entries
    // for the personal page, seven in all against six on the desktop.
    const QList<D> compact{D::personal, D::system, D::notice, D::personal, D::security, D::social, D::about};
    const QList<D> desktop{D::personal, D::social, D::security, D::notice, D::system, D::about};
    for (const auto &[width, expected] : {std::pair{900, compact}, std::pair{1280, desktop}}) {
        SCOPED_TRACE(width);
        // The fixture's list lasts for both rounds, so the clicks of the first are dropped here.
        opened.clear();
        const auto shown = page(width);
        QList<D> listed;
        for (const auto &[entry, destination] : shown->entries()) {
            listed << destination;
            qobject_cast<QAbstractButton *>(entry)->click();
        }
        EXPECT_EQ(listed, expected);
        EXPECT_EQ(opened, expected);
    }
}

TEST_F(SettingsPageTest, TheHeroShowsTheContactLanguageAndVisibilityAsTheyAre)
{
    struct Case {
        const char *mobile;
        const char *email;
        const char *language;
        bool publicInfo;
        QStringList shown;
    };
    // The mobile wins over the e-mail address when both are there. Its mask keeps the first five
    // and the last three characters around four asterisks: +819012345678 becomes +8190****678.
    const Case cases[] = {
        {"", "", "system", false, {QStringLiteral("--"), QStringLiteral("SYSTEM"), QStringLiteral("Private")}},
        {"+819012345678", "me@example.com", "ja", true,
         {QStringLiteral("+8190****678"), QStringLiteral("JA"), QStringLiteral("Public")}},
        {"", "me@example.com", "en", false,
         {QStringLiteral("me@example.com"), QStringLiteral("EN"), QStringLiteral("Private")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.language);
        // A controller left from the round before would still hold that round's values; without it
        // the next page loads the ones stored below.
        DependencyContainer::instance().remove<SettingsLogic>();
        users->updateOne(UserStoreKey::mobile, QString::fromLatin1(c.mobile));
        users->updateOne(UserStoreKey::email, QString::fromLatin1(c.email));
        users->updateOne(UserStoreKey::language, QString::fromLatin1(c.language));
        users->updateOne(UserStoreKey::publicInfo, c.publicInfo);
        const auto shown = page(1280);
        QStringList values;
        for (SettingsInfoCard *card : shown->heroInfoCards())
            values << card->valueText()->sourceText();
        EXPECT_EQ(values, c.shown);
        // The captions stand untranslated.
        EXPECT_EQ(shown->heroInfoCards().first()->captionText()->sourceText(), QStringLiteral("Contact"));
    }
}

TEST_F(SettingsPageTest, TheIdentityBlockFollowsTheController)
{
    // Cleared before the page is built, so that the block has to fall back to dashes.
    users->updateOne(UserStoreKey::nickName, QString());
    const auto shown = page(1280);
    ProfileIdentityBlock *identity = shown->identityBlock();
    EXPECT_EQ(identity->nameText()->sourceText(), QStringLiteral("--"));
    // No wallet service: not verified; the title line is hidden while empty.
    EXPECT_FALSE(identity->verified());
    EXPECT_EQ(identity->chipText()->sourceText(), keyText(QStringLiteral("auth_unverified")));
    EXPECT_FALSE(identity->titleText()->isVisibleTo(identity));
    // This is the controller the page listens to, so the new name shows in the same block without
    // a rebuild.
    const auto logic = DependencyContainer::instance().find<SettingsLogic>();
    test::runTask(logic->updateName(QStringLiteral("Neo")));
    EXPECT_EQ(identity->nameText()->sourceText(), QStringLiteral("Neo"));
    // The avatar's tap opens the personal page.
    QTest::mouseClick(identity->avatarView(), Qt::LeftButton, {}, QPoint(30, 30));
    // The click at (30, 30) is the middle of an avatar 60 wide.
    EXPECT_EQ(opened, QList<SettingsDestination>{SettingsDestination::personal});
}

TEST_F(SettingsPageTest, TheDesktopColumnIsAtMostFourteenTwentyWideAndCentred)
{
    const auto shown = page(1000);
    EXPECT_EQ(shown->desktopColumn()->geometry(), QRect(0, 0, 1000, 800));
    shown->resize(1920, 800);
    // The 500 pixels beyond the limit are split evenly: (1920 - 1420) / 2 = 250 on the left.
    EXPECT_EQ(shown->desktopColumn()->geometry(), QRect(250, 0, 1420, 800));
}

TEST_F(SettingsPageTest, ALanguageChangeBuildsTheFormsAgain)
{
    const auto shown = page(900);
    // A guarded pointer turns null when the old form is deleted, so a new form at the same address
    // is still seen as different.
    const QPointer<QWidget> before = shown->compactForm();
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(shown.get(), &change);
    // The new form need not be there when the event returns, so the test keeps the event loop
    // running for up to two seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown->compactForm() != before.data(); }, 2000));
    EXPECT_FALSE(shown->isDesktopForm());
    EXPECT_EQ(shown->entries().size(), 7);
}

} // namespace
} // namespace tavrin
