/*
 * Builds the trade destination's workspace from constant demo services and a container of its own
 * instead of the process-wide one. The screen object owns the container and the pages handed to
 * the workspace, and deletes its views before those members go.
 */
#include "screenshots/standard_shell_gallery.h"

#include "app/localization/key_translator.h"
#include "app/modules/home/controllers/desktop_destination.h"
#include "app/modules/home/controllers/home_controller.h"
#include "app/modules/home/views/home_icons.h"
#include "app/modules/home/widgets/standard_shell/standard_shell_pages.h"
#include "app/modules/home/widgets/standard_shell/standard_workspace.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/format/key_text.h"
#include "app/widgets/desktop_kit/desktop_empty_state.h"
#include "screenshots/gallery_parts.h"

#include <QVBoxLayout>

namespace tavrin {

namespace {

// A signed-in demo user without a pilot application.
class DemoWorkspaceServices final : public StandardWorkspaceServices {
public:
    // The answers are constant: 7 notices, no stored user, not verified. watch() ignores its
    // callback and returns no subscriptions, since nothing here changes.
    qint64 noticeCount() const override { return 7; }
    bool pilotOpened() const override { return false; }
    std::optional<JsonValue> storedUser(UserStoreKey) const override { return std::nullopt; }
    AccountProfileTexts profile() const override { return {}; }
    bool verified() const override { return false; }
    void openSettings() override {}
    std::vector<Subscription> watch(std::function<void()>) const override { return {}; }
};

// Owns what the shown workspace reads for as long as the screen lives.
class ShellScreen final : public GalleryPage {
public:
    ShellScreen()
    {
        KeyTranslator::install();
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(18, 18, 18, 18);
    }
    // The views go before the parts they use.
    ~ShellScreen() override { qDeleteAll(findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)); }

    void add(QWidget *view) { layout()->addWidget(view); }

    // Members are destroyed before the QWidget base class, which is where Qt deletes the remaining
    // children; without the explicit delete in the destructor the views would outlive these.
    DependencyContainer container;
    HomeController controller;
    StandardShellPages pages;
};

} // namespace

std::unique_ptr<QWidget> standardTradeHeaderScreen(const ScreenContext &)
{
    auto screen = std::make_unique<ShellScreen>();
    // Index 1 is the second destination, and the workspace gets the same index below; value()
    // gives a default-constructed destination if the list is shorter.
    const DesktopDestination trade = standardShellDestinations(true).value(1);
    auto *page = new DesktopEmptyState(homeIcon(Icon::swap), keyText(trade.label));
    screen->add(new StandardWorkspace(
        1, trade, page,
        {std::make_shared<DemoWorkspaceServices>(), StandardShellLogics(screen->container), screen->pages}));
    return screen;
}

} // namespace tavrin
