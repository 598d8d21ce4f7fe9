#pragma once

#include "app/localization/key_translator.h"
#include "app/services/global/account_backend_fixture.h"
#include "app/widgets/shell/tavrin_desk_app.h"

#include <QCoreApplication>

#include <memory>

namespace tavrin::test {

// A settings page in the terminal's window over the local back end: the
// demo account signed in with a real token, its e-mail address stored, the
// global service started and the window on "/home", 1280 by 800. Each
// test pushes its page with `openPage`.
class SettingsWindowFixture : public AccountBackendFixture {
protected:
    void SetUp() override
    {
        AccountBackendFixture::SetUp();
        KeyTranslator::install();
        DependencyContainer &container = DependencyContainer::instance();
        container.remove<AppNavigation>({}, true); // the window's own takes its place
        signInForReal(QStringLiteral("10001"));
        users->updateOne(UserStoreKey::email, backend.settings().demoUser.username);
        start({.accountServices = {}, .preferredLocales = [] { return QStringList{QStringLiteral("en-US")}; }});
        const auto bare = [](const QString &name) {
            return RouteDefinition{name, [](const QVariant &) { return std::make_unique<QWidget>(); }, {}};
        };
        window = std::make_unique<TavrinDeskApp>(*service, std::vector{bare(QStringLiteral("/start")),
                                                                        bare(QStringLiteral("/login")),
                                                                        bare(QStringLiteral("/home"))});
        window->setAttribute(Qt::WA_DontShowOnScreen);
        window->resize(1280, 800);
        window->show();
        window->navigator().replaceAll(QStringLiteral("/home"));
    }

    void TearDown() override
    {
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AccountBackendFixture::TearDown();
    }

    // Pushes the page, built over the process container, on "/home".
    template <typename Page>
    void openPage(const QString &name)
    {
        window->navigator().pushPage(
            {name, [](const QVariant &) { return std::make_unique<Page>(DependencyContainer::instance()); }, {}});
    }

    std::unique_ptr<TavrinDeskApp> window;
};

} // namespace tavrin::test
