/*
 * Opens the docking body for each destination's workspace and checks its panels, its toolbar, its
 * saved layout and the slots it fills. A body registers itself with the workspace key it is given,
 * and the key then serves as the way to its toolbar until the body is destroyed. Layouts go to the
 * store passed in or, when that is null, to the store of the signed-in account. The fixture
 * supplies the scope, key and memory store that the bodies share.
 */
#include "app/modules/home/widgets/workspace/docking_destination_body.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/full_desktop_assets_dashboard/full_desktop_assets_dashboard.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/full_desktop_oms_dashboard.h"
#include "app/modules/home/views/workbench_scope.h"
#include "app/modules/home/widgets/workspace/dock_placeholder_content.h"
#include "app/modules/home/widgets/workspace/full_desktop_docking_workspace.h"
#include "app/modules/home/workbench/persistence/get_storage_workspace_store.h"
#include "app/modules/home/workbench/persistence/memory_workspace_store.h"
#include "app/services/account/account_local_scope.h"

#include <gtest/gtest.h>

#include <QLabel>

namespace tavrin {
namespace {

using namespace std::chrono_literals;

// Holds the function that makes the workspace, not the workspace itself, so nothing is built until
// a test calls it with the fixture's scope in place.
struct Destination {
    const char *name;
    DestinationWorkspace (*workspace)();
};

const Destination destinations[] = {
    {"trade", &FullDesktopWorkspaces::trade},
    {"market", &FullDesktopWorkspaces::market},
    {"quant", &FullDesktopWorkspaces::quant},
    {"assets", &FullDesktopWorkspaces::assets},
    {"notifications", &FullDesktopWorkspaces::notifications},
    {"community", &FullDesktopWorkspaces::community},
};

class DockingDestinationBodyTest : public ::testing::Test {
protected:
    // Shows a body at a fixed size and runs the events, so its panels exist when it returns. A
    // null store is allowed and makes the body fall back to the account's own.
    std::unique_ptr<DockingDestinationBody> open(const DestinationWorkspace &workspace,
                                                 std::shared_ptr<WorkspaceStore> given)
    {
        auto body = std::make_unique<DockingDestinationBody>(workspace, key, std::move(given));
        body->resize(1280, 760);
        body->show();
        QCoreApplication::processEvents();
        return body;
    }

    // Declared first, so it is set up before the key and the store and is destroyed after them.
    test::WorkbenchScope scope;
    FullDesktopWorkspaceKey key;
    std::shared_ptr<test::MemoryWorkspaceStore> store = std::make_shared<test::MemoryWorkspaceStore>();
};

TEST_F(DockingDestinationBodyTest, EveryDestinationShowsItsWorkspaceWithPlaceholdersAndOffersItsToolbarWhileMounted)
{
    for (const Destination &destination : destinations) {
        SCOPED_TRACE(destination.name);
        const DestinationWorkspace workspace = destination.workspace();
        auto body = open(workspace, store);
        EXPECT_EQ(body->workspace()->panelIds(), workspace.definition.panelInstanceIds());
        EXPECT_EQ(key.state(), body.get());
        // Built without a parent, so the test owns the toolbar and has to delete it.
        std::unique_ptr<QWidget> toolbar(key.buildToolbar(nullptr));
        ASSERT_TRUE(toolbar);
        EXPECT_TRUE(toolbar->findChild<QWidget *>(QStringLiteral("dock-toolbar-layout")));
        EXPECT_TRUE(toolbar->findChild<QWidget *>(QStringLiteral("dock-toolbar-add-window")));
        // No panel of these workspaces has its content yet: each shows its
        // placeholder with its own title.
        for (const QString &id : body->workspace()->state().workspaceState().visiblePanelIds()) {
            QObject *content = body->workspace()->panelContent(id);
            auto *placeholder = qobject_cast<DockPlaceholderContent *>(content);
            ASSERT_TRUE(placeholder) << id.toStdString();
            EXPECT_EQ(placeholder->titleLabel()->text(), body->workspace()->panelTitle(id));
            EXPECT_FALSE(placeholder->messageLabel()->text().isEmpty());
        }
        // Destroying the body is what clears the key, so the next destination in the loop starts
        // with a free one.
        body.reset();
        EXPECT_EQ(key.state(), nullptr);
    }
}

TEST_F(DockingDestinationBodyTest, EveryPanelTitleAndThePlaceholderLineAreTranslated)
{
    // Starts with the line that placeholders show; the titles of all the destinations' panels are
    // added to it below.
    QStringList texts{QStringLiteral("此窗口的内容暂未开放")};
    for (const Destination &destination : destinations) {
        for (const PanelContentDescriptor &content : destination.workspace().contents)
            texts << content.title;
    }
    for (const QString &text : texts) {
        // Japanese may write a title as Chinese does.
        for (const char *language : {"en", "ko", "ar", "vi", "th"})
            EXPECT_NE(desktopTextForLanguage(text, QString::fromLatin1(language)), text)
                << text.toStdString() << " in " << language;
    }
}

TEST_F(DockingDestinationBodyTest, AContentThatHasABuilderIsBuiltByIt)
{
    DestinationWorkspace workspace = FullDesktopWorkspaces::community();
    // Only this local copy of the workspace gets a builder. The first content has to be the one
    // that the panel community-main shows, since that panel is read back below.
    workspace.contents.first().builder = [](PanelBuildContext &, const PanelInstanceState &) -> QObject * {
        return new QLabel(QStringLiteral("community home"));
    };
    auto body = open(workspace, store);
    auto *content = qobject_cast<QLabel *>(body->workspace()->panelContent(QStringLiteral("community-main")));
    ASSERT_TRUE(content);
    EXPECT_EQ(content->text(), QStringLiteral("community home"));
}

TEST_F(DockingDestinationBodyTest, WithoutAStoreTheLayoutIsKeptInTheSignedInAccountsStore)
{
    const DestinationWorkspace workspace = FullDesktopWorkspaces::market();
    // Reads the same underlying store through the current account's key function, so it finds an
    // entry only if the body saved it under that account.
    const GetStorageWorkspaceStore account(*scope.storeScope.store, AccountLocalScope::current().keyFunction());
    // This hides the fixture's key of the same name inside the test; open() still hands the
    // fixture's one to the body.
    const QString key = FullDesktopDockingWorkspaceState::storageKey(workspace.definition.id());
    auto body = open(workspace, nullptr);
    body->workspace()->state().closePanel(QStringLiteral("market.sectors"));
    // Moves the test clock on and runs the events, so that a save put off for a short while is
    // done before the store is read.
    scope.clock.advanceBy(250ms);
    QCoreApplication::processEvents();
    const JsonValue stored = account.read(key);
    ASSERT_TRUE(stored.isObject());
    // A second body of the same destination restores what the first saved.
    body.reset();
    auto again = open(workspace, nullptr);
    EXPECT_FALSE(again->workspace()->state().workspaceState().visiblePanelIds().contains(QStringLiteral("market.sectors")));
    // A panel that was never closed must still be there; otherwise an empty layout would pass the
    // check before it.
    EXPECT_TRUE(again->workspace()->state().workspaceState().visiblePanelIds().contains(QStringLiteral("market.list")));
}

TEST_F(DockingDestinationBodyTest, OnlyTheEmptyWorkspaceSlotsGetTheDockingBody)
{
    // Only the market slot is filled beforehand; it must come through untouched, while the empty
    // ones get a factory.
    FullDesktopHomeSlots given;
    given.market = [](const DestinationWorkspace &, FullDesktopWorkspaceKey &, QWidget *) -> QWidget * {
        auto *own = new QWidget;
        own->setObjectName(QStringLiteral("ownMarket"));
        return own;
    };
    const FullDesktopHomeSlots filled = DockingDestinationBody::withWorkspaces(given, store);
    std::unique_ptr<QWidget> market(filled.market(FullDesktopWorkspaces::market(), key, nullptr));
    EXPECT_EQ(market->objectName(), QStringLiteral("ownMarket"));
    // The trade destination gets its own dashboard.
    ASSERT_TRUE(filled.trade);
    std::unique_ptr<QWidget> trade(filled.trade(FullDesktopWorkspaces::trade(), key, nullptr));
    EXPECT_TRUE(qobject_cast<FullDesktopOmsDashboard *>(trade.get()));
    // Gone before the assets dashboard is made with the same key.
    trade.reset();
    // So does the assets destination.
    ASSERT_TRUE(filled.assets);
    std::unique_ptr<QWidget> assets(filled.assets(FullDesktopWorkspaces::assets(), key, nullptr));
    EXPECT_TRUE(qobject_cast<FullDesktopAssetsDashboard *>(assets.get()));
    assets.reset();
    // The slot for the community workspace is called communityWorkspace, unlike the others, which
    // bear their destination's name. Each body is destroyed at the end of its round, before the
    // key is handed to the next.
    for (const auto &[name, factory, workspace] :
         {std::tuple{"quant", filled.quant, FullDesktopWorkspaces::quant()},
          std::tuple{"notifications", filled.notifications, FullDesktopWorkspaces::notifications()},
          std::tuple{"community", filled.communityWorkspace, FullDesktopWorkspaces::community()}}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(factory);
        std::unique_ptr<QWidget> body(factory(workspace, key, nullptr));
        EXPECT_TRUE(qobject_cast<DockingDestinationBody *>(body.get()));
    }
}

} // namespace
} // namespace tavrin
