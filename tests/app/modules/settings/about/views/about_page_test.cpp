/*
 * Checks the six texts of the about page while one of its four sources is still silent and again
 * once it has answered, each time at two widths. The package source waits on a promise held by the
 * test; the other three answer at once. The logic has to be in the shared container before the
 * page is built, because the page is handed nothing but the container.
 */
#include "app/modules/settings/about/views/about_page.h"

#include "app/modules/settings/about/controllers/about_logic.h"
#include "app/utils/container/dependency_container.h"
#include "app/widgets/financial_text/financial_text.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QCoroFuture>
#include <QPromise>
#include <QTest>

namespace tavrin {
namespace {

class AboutPageTest : public ::testing::Test {
protected:
    // The container is shared by the whole process, so what one test registers would still be
    // there for the next.
    void TearDown() override { DependencyContainer::instance().reset(); }

    QStringList shown(const AboutPage &page) const
    {
        QStringList texts;
        for (FinancialText *value : page.values())
            texts << value->sourceText();
        return texts;
    }
};

TEST_F(AboutPageTest, EveryValueReadsDashesUntilItsSourceAnswers)
{
    QPromise<AboutLogic::PackageInfo> package;
    package.start();
    AboutLogic::Sources sources{
        [&package]() -> QCoro::Task<AboutLogic::PackageInfo> { co_return co_await package.future(); },
        []() -> QCoro::Task<AboutLogic::DeviceInfo> {
            co_return AboutLogic::DeviceInfo{QStringLiteral("linux"), QStringLiteral("Debian 12")};
        },
        [] { return AppLocale(QStringLiteral("en"), QStringLiteral("US")); },
        [] { return AppLocale(QStringLiteral("pt"), QStringLiteral("BR")); }};
    DependencyContainer::instance().put<AboutLogic>(std::make_shared<AboutLogic>(sources));
    AboutPage page(DependencyContainer::instance());
    page.show();
    const QString dashes = QStringLiteral("--");
    for (const int width : {900, 1280}) {
        page.resize(width, 800);
        // The last two texts stay at dashes although both locale sources are plain functions: they
        // too appear only after the package answer.
        EXPECT_EQ(shown(page), (QStringList{dashes, dashes, QStringLiteral("linux"), QStringLiteral("Debian 12"), dashes,
                                            dashes}));
    }
    package.addResult(AboutLogic::PackageInfo{QStringLiteral("1.4.0"), QStringLiteral("64")});
    package.finish();
    // The wait runs the event loop, which lets the suspended package source go on.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(page).last() != dashes; }, 2000));
    for (const int width : {900, 1280}) {
        page.resize(width, 800);
        EXPECT_EQ(shown(page), (QStringList{QStringLiteral("1.4.0"), QStringLiteral("64"), QStringLiteral("linux"),
                                            QStringLiteral("Debian 12"), QStringLiteral("English (en_US)"),
                                            QStringLiteral("pt (pt_BR)")}));
    }
}

} // namespace
} // namespace tavrin
