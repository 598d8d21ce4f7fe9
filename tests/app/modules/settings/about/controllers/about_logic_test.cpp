/*
 * Checks how the about page's logic turns locale, package and device details into display texts.
 * The logic gets its details from a set of source functions; a test can supply its own, hold one
 * back with a promise or make one throw. Texts begin as "--" and are filled in by loadInfo(),
 * whose task must be run to its end before the final values are read.
 */
#include "app/modules/settings/about/controllers/about_logic.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QCoroFuture>
#include <QPromise>

#include <stdexcept>

namespace tavrin {
namespace {

using test::runTask;

TEST(AboutLogicFormatLocale, NamesTheLanguageAndItsCode)
{
    struct Case {
        AppLocale locale;
        const char16_t *shown;
    };
    // A language without a display name shows its bare code, as "pt" does. An empty territory
    // leaves no underscore behind, and a blank language reads "--".
    const Case cases[] = {
        {AppLocale(QStringLiteral("en"), QStringLiteral("US")), u"English (en_US)"},
        {AppLocale(QStringLiteral("pt"), QStringLiteral("BR")), u"pt (pt_BR)"},
        {AppLocale(QStringLiteral("ja")), u"日本語 (ja)"},
        {AppLocale(QStringLiteral("zh"), QStringLiteral("CN")), u"繁體中文 (zh_CN)"},
        {AppLocale(QStringLiteral("ko"), QString()), u"한국어 (ko)"},
        {AppLocale(QStringLiteral("  ")), u"--"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AboutLogic::formatLocale(c.locale), QString::fromUtf16(c.shown)) << qPrintable(c.locale.name());
}

// Sources whose package answer waits until the test lets it go.
struct GatedSources {
    // The functions capture this, so the GatedSources object must outlive the logic using them;
    // the tests declare it first.
    AboutLogic::Sources sources()
    {
        return {[this]() -> QCoro::Task<AboutLogic::PackageInfo> { co_return co_await package.future(); },
                [this]() -> QCoro::Task<AboutLogic::DeviceInfo> {
                    // Thrown inside a coroutine, this surfaces where the logic awaits the task,
                    // not where it calls the source. The flag is read at that call, so set it
                    // before loadInfo().
                    if (deviceFails)
                        throw std::runtime_error("no platform");
                    co_return AboutLogic::DeviceInfo{QStringLiteral("linux"), QStringLiteral("Debian 12")};
                },
                [] { return AppLocale(QStringLiteral("pt"), QStringLiteral("BR")); },
                [] { return AppLocale(QStringLiteral("ja")); }};
    }
    QPromise<AboutLogic::PackageInfo> package;
    bool deviceFails = false;
};

TEST(AboutLogic, EveryTextReadsDashesUntilLoadedAndTheLanguagesComeLast)
{
    GatedSources gated;
    gated.package.start();
    AboutLogic logic(gated.sources());
    // The task starts running at once and stops where the package is awaited. It is kept in a
    // variable so that the half-loaded texts can be checked.
    QCoro::Task<void> loading = logic.loadInfo();
    // The device answered; the package has not, so the languages wait too.
    EXPECT_EQ(logic.appVersion()(), QStringLiteral("--"));
    EXPECT_EQ(logic.buildNumber()(), QStringLiteral("--"));
    // Already filled while the package is pending, so one slow source does not hold up the other.
    EXPECT_EQ(logic.deviceModel()(), QStringLiteral("linux"));
    EXPECT_EQ(logic.systemVersion()(), QStringLiteral("Debian 12"));
    EXPECT_EQ(logic.appLanguage()(), QStringLiteral("--"));
    EXPECT_EQ(logic.systemLanguage()(), QStringLiteral("--"));
    // An empty build number stays "--" beside the real version.
    gated.package.addResult(AboutLogic::PackageInfo{QStringLiteral("1.4.0"), QString()});
    // Lets the waiting load continue; runTask then drives it to the end.
    gated.package.finish();
    runTask(std::move(loading));
    EXPECT_EQ(logic.appVersion()(), QStringLiteral("1.4.0"));
    EXPECT_EQ(logic.buildNumber()(), QStringLiteral("--"));
    EXPECT_EQ(logic.appLanguage()(), QStringLiteral("pt (pt_BR)"));
    EXPECT_EQ(logic.systemLanguage()(), QString::fromUtf16(u"日本語 (ja)"));
}

TEST(AboutLogic, AFailingSourceLeavesItsPairAsDashes)
{
    GatedSources gated;
    gated.deviceFails = true;
    gated.package.start();
    // The answer is ready before loading begins, so nothing waits here and the device failure is
    // the one thing under test.
    gated.package.addResult(AboutLogic::PackageInfo{QStringLiteral("2.0"), QStringLiteral("64")});
    gated.package.finish();
    AboutLogic logic(gated.sources());
    // Has to complete despite the exception: the failure costs the device pair, and the languages
    // are still filled in afterwards.
    runTask(logic.loadInfo());
    EXPECT_EQ(logic.appVersion()(), QStringLiteral("2.0"));
    EXPECT_EQ(logic.buildNumber()(), QStringLiteral("64"));
    EXPECT_EQ(logic.deviceModel()(), QStringLiteral("--"));
    EXPECT_EQ(logic.systemVersion()(), QStringLiteral("--"));
    EXPECT_EQ(logic.appLanguage()(), QStringLiteral("pt (pt_BR)"));
}

TEST(AboutLogic, ThePlatformSourcesNameTheRunningSystem)
{
    // Built without arguments, it uses the platform's own sources.
    AboutLogic logic;
    runTask(logic.loadInfo());
    EXPECT_EQ(logic.deviceModel()(), QStringLiteral("linux"));
    // Version and language depend on the machine, so the test just asks that something was found.
    // The "linux" above ties it to that platform.
    EXPECT_NE(logic.systemVersion()(), QStringLiteral("--"));
    EXPECT_NE(logic.systemLanguage()(), QStringLiteral("--"));
}

} // namespace
} // namespace tavrin
