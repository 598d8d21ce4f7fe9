#pragma once

#include "road_support.h"

#include "app/services/credentials/memory_credential_store.h"
#include "app/services/global/global_service.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/widgets/shell/app_lifecycle_bridge.h"
#include "app/widgets/shell/tavrin_desk_app.h"
#include "backend/server/backend_server.h"

#include <QSize>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace tavrin {
class FullDesktopHomeView;
}

namespace tavrin::test {

// The workbench's destinations, in top-bar order.
inline const QStringList kDestinations{QStringLiteral("trade"),  QStringLiteral("market"),
                                       QStringLiteral("algo_trade"), QStringLiteral("assets"),
                                       QStringLiteral("news"),   QStringLiteral("community")};

// The terminal exactly as `make run` composes it (settings file written by
// the local back end, the single-instance lock, the starting theme, the
// real route table and the whole workbench), against the local back end in
// this process with its prices held still, in a home of its own, on the
// virtual clock. Tokens are kept in memory.
//
// For pictures of the road, TAVRIN_ROAD_PICTURES names a folder that
// picture() writes the root window into, TAVRIN_ROAD_SCHEME ("light" or
// "dark") the scheme the road is walked in and TAVRIN_ROAD_SIZE ("1280x800")
// its window size (1920x1080 unless given).
class TraderRoadFixture : public ::testing::Test {
protected:
    // With `marketTicksPerSecond`, the back end's prices move that often on
    // the virtual clock.
    explicit TraderRoadFixture(int marketTicksPerSecond = 0);

    static constexpr char demoEmail[] = "demo@tavrin.test";
    static constexpr char demoPassword[] = "DemoPass1";

    void SetUp() override;
    void TearDown() override;

    // From the start screen through the sign-in page to the workbench, as
    // the trader types it.
    void signIn();
    // The pop-up notice the home shows: a modal card that holds the keys
    // until its close icon is clicked, as a trader does first.
    void closePopupNotice();

    // The window at another size, laid out.
    void resizeTo(QSize size);
    // Steps the virtual clock (animations, debounces, the wallet's reload).
    void advance(std::chrono::milliseconds duration);

    QString route() const;
    GlobalService &global() const;
    // The shown widget with that object name (a wildcard allowed), or null.
    QWidget *named(const QString &pattern) const { return shownNamedOne(window.get(), pattern); }

    FullDesktopHomeView *workbench() const;
    QWidget *destinationTab(const QString &id) const { return named(QStringLiteral("topNavigationTab_") + id); }
    // The page the workbench shows now.
    QWidget *shownPage() const;
    // The destination chosen from its tab in the top bar.
    ::testing::AssertionResult openDestination(const QString &id);
    // Every destination once, so that the whole workbench is built, then
    // back to the trade destination.
    void openWholeWorkbench();

    // With TAVRIN_ROAD_PICTURES set: the root window as it is now, written
    // as road-<step>-<scheme>-<width>.png; given a window shown over it (a
    // dialog sized from the screen, which may reach past a small window on
    // the pictures' larger screen), that window alone.
    void picture(const QString &step, QWidget *over = nullptr);

    QSize roadSize() const { return size_; }
    // Walks the road at this size rather than the default one; a run for
    // pictures at another size (TAVRIN_ROAD_SIZE) skips the step. Called
    // before SetUp.
    void walkAt(QSize size) { wanted_ = size; }

    QTemporaryDir home;
    VirtualClock clock;
    Clock::Override clockOverride{clock};
    BackendServer backend;
    std::shared_ptr<MemoryCredentialStore> credentials = std::make_shared<MemoryCredentialStore>();
    std::unique_ptr<AppLifecycleBridge> lifecycle;
    std::unique_ptr<TavrinDeskApp> window;

private:
    QSize size_{1920, 1080};
    std::optional<QSize> wanted_;
    QString scheme_;
};

} // namespace tavrin::test
