#include "app/modules/settings/system/views/language_setting_page.h"
#include "app/modules/settings/system/views/system_page.h"

#include "app/modules/settings/system/controllers/system_logic.h"
#include "app/services/global/account_backend_fixture.h"
#include "app/utils/desktop/market_flash_settings.h"
#include "app/widgets/setting_item/settings_switch.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QSlider>
#include <QTest>

namespace tavrin {
namespace {

class SystemPagesTest : public test::AccountBackendFixture {
protected:
    void SetUp() override
    {
        AccountBackendFixture::SetUp();
        signInForReal(QStringLiteral("10001"));
        start({.accountServices = {}, .preferredLocales = [] { return QStringList{QStringLiteral("en-US")}; }});
    }
};

TEST_F(SystemPagesTest, OnlyTheDesktopFormOffersTheDesktopUiMode)
{
    SystemPage page(DependencyContainer::instance());
    page.show();
    for (const auto &[width, desktop] : {std::pair{959, false}, std::pair{960, true}}) {
        SCOPED_TRACE(width);
        page.resize(width, 700);
        EXPECT_EQ(page.isDesktopForm(), desktop);
        EXPECT_EQ(page.desktopUiModeChoice() != nullptr, desktop);
        EXPECT_TRUE(page.themeSwitch() && page.soundSwitch() && page.flashSlider() && page.languageRow());
    }
}

TEST_F(SystemPagesTest, TheControlsChangeAndFollowTheController)
{
    SystemPage page(DependencyContainer::instance());
    page.resize(1280, 800);
    page.show();
    SystemLogic &logic = page.logic();
    const bool dark = logic.isDark()();
    page.themeSwitch()->click();
    EXPECT_EQ(logic.isDark()(), !dark);
    EXPECT_EQ(page.themeSwitch()->isOn(), !dark);
    EXPECT_EQ(store->read<QString>(QStringLiteral("AppStateStoreKey.themeMode")),
              dark ? QStringLiteral("ThemeMode.light") : QStringLiteral("ThemeMode.dark"));

    page.flashSlider()->setValue(55);
    EXPECT_DOUBLE_EQ(logic.marketFlashIntensity()(), 0.55);
    ASSERT_TRUE(QTest::qWaitFor([] { return MarketFlashSettings::intensity() == 0.55; }, 2000));

    QComboBox *mode = page.desktopUiModeChoice();
    const int other = mode->currentIndex() == 0 ? 1 : 0;
    mode->setCurrentIndex(other);
    emit mode->activated(other);
    EXPECT_EQ(logic.desktopUiMode()(), other == 0 ? DesktopUiMode::simple : DesktopUiMode::full);
}

TEST(LanguageSettingPage, ListsTheEightLanguagesMarksTheCurrentAndReportsEveryTap)
{
    QStringList selected;
    LanguageSettingPage page({QStringLiteral("ja"), [&](QString code) { selected << code; }, {}});
    page.show();
    const QStringList codes{QStringLiteral("system"), QStringLiteral("zh"), QStringLiteral("en"), QStringLiteral("ja"),
                            QStringLiteral("ar"),     QStringLiteral("ko"), QStringLiteral("vi"), QStringLiteral("th")};
    for (const int width : {900, 1280}) {
        SCOPED_TRACE(width);
        page.resize(width, 800);
        selected.clear();
        QStringList listed;
        for (const auto &[row, code] : page.rows()) {
            listed << code;
            const bool marked = row->findChild<QWidget *>(QStringLiteral("currentLanguageMark")) != nullptr;
            EXPECT_EQ(marked, code == QStringLiteral("ja")) << qPrintable(code);
            qobject_cast<QAbstractButton *>(row)->click();
        }
        EXPECT_EQ(listed, codes);
        // The current row reports its tap too.
        EXPECT_EQ(selected, codes);
    }
    page.setCurrentLanguage(QStringLiteral("system"));
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return page.rows().value(0).first &&
               page.rows().value(0).first->findChild<QWidget *>(QStringLiteral("currentLanguageMark"));
    }, 2000));
}

} // namespace
} // namespace tavrin
