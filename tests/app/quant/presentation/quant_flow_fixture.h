#pragma once

#include "app/services/global/account_backend_fixture.h"

#include "app/modules/home/views/full_desktop_home_view.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/full_desktop_quant_dashboard.h"
#include "app/quant/adapters/quant_dataset_repository.h"
#include "app/quant/presentation/controllers/quant_test_service.h"
#include "app/utils/json/json_writer.h"
#include "app/modules/home/workbench/persistence/memory_workspace_store.h"
#include "app/quant/presentation/controllers/quant_application_host.h"
#include "app/quant/presentation/quant_data_management_workspace.h"
#include "app/quant/presentation/quant_dataset_panel.h"
#include "app/quant/presentation/scripted_file_picker.h"
#include "app/utils/desktop/desktop_window_controller.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog_route.h"
#include "backend/demo/ticker_list_faults.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

#include <chrono>
#include <deque>

namespace tavrin::test {

// The desktop workbench signed in against the local back end (with its
// empty and failing instrument markets), the account's quant host over a
// temporary support folder, the file dialogs scripted, on virtual time.
class QuantFlowFixture : public AccountBackendFixture {
protected:
    QuantFlowFixture() = default;
    // A back end of other settings (with a second demo user, say).
    explicit QuantFlowFixture(BackendSettings settings) : AccountBackendFixture(std::move(settings)) {}

    void SetUp() override
    {
        AccountBackendFixture::SetUp();
        TickerListFaults::set(backend.state(), {.emptyMarket = 5, .failingMarket = 6});
        DesktopWindowController::resetForTesting();
        signInForReal(QStringLiteral("10001"));
        DependencyContainer &container = DependencyContainer::instance();
        QuantApplicationHost::registerIn(
            container,
            {.supportDirectory = dir.path(), .parts = {}, .runtimeDirectory = runtimeDirectory(), .publishEngine = true});
        host = container.find<QuantScreenBootstrap>();
        container.put<QuantFilePicker>(picker);
        beforeInstall();
        // What a sign-in runs before it commits.
        runTask(container.find<QuantApplicationBinding>()->install());
    }

    // What a flow arranges before the sign-in installs the account's service.
    virtual void beforeInstall() {}

    // The built-in Python runtime the host offers: none unless a flow needs it.
    virtual std::optional<QString> runtimeDirectory() const { return std::nullopt; }

    void TearDown() override
    {
        delete window;
        settle();
        DesktopWindowController::resetForTesting();
        TickerListFaults::set(backend.state(), {});
        AccountBackendFixture::TearDown();
    }

    // The workbench, showing the quant destination.
    void openAlgoTrade(QSize size = {1280, 800})
    {
        FullDesktopHomeSlots homeSlots;
        homeSlots.quant = QuantDataManagementWorkspace::factory(std::make_shared<MemoryWorkspaceStore>());
        window = new QWidget;
        auto *column = new QVBoxLayout(window);
        column->setContentsMargins(0, 0, 0, 0);
        home = new FullDesktopHomeView(std::move(homeSlots), {}, window);
        column->addWidget(home);
        window->resize(size);
        window->show();
        home->selectDestination(QStringLiteral("algo_trade"));
        ASSERT_TRUE(frameUntil([&] { return panel() != nullptr; }));
    }

    // The workbench with the quant dashboard, showing the quant destination
    // once the account's quant service is installed; its layouts in the
    // given store, which a flow keeps to open the dashboard again.
    void openQuantDashboard(QSize size = {1280, 800},
                            std::shared_ptr<MemoryWorkspaceStore> layouts = std::make_shared<MemoryWorkspaceStore>())
    {
        showQuantDashboard(size, std::move(layouts));
        ASSERT_TRUE(frameUntil([&] {
            auto *dashboard = named<FullDesktopQuantDashboard>(QStringLiteral("fullDesktopQuantDashboard"));
            return dashboard && dashboard->isVisible() && host->service() && host->service()->datasets().loaded();
        }));
    }

    // The workbench with the quant dashboard, showing the quant destination
    // whether or not a service is installed.
    void showQuantDashboard(QSize size = {1280, 800},
                            std::shared_ptr<MemoryWorkspaceStore> layouts = std::make_shared<MemoryWorkspaceStore>())
    {
        FullDesktopHomeSlots homeSlots;
        FullDesktopQuantDashboard::install(homeSlots, std::move(layouts));
        window = new QWidget;
        auto *column = new QVBoxLayout(window);
        column->setContentsMargins(0, 0, 0, 0);
        home = new FullDesktopHomeView(std::move(homeSlots), {}, window);
        column->addWidget(home);
        window->resize(size);
        window->show();
        home->selectDestination(QStringLiteral("algo_trade"));
    }

    // A CSV file of BTCUSDT minute bars from 2026-01-01 (240 by default, in
    // one session to 04:00), imported into the account's repository; the
    // new dataset's id.
    QString importMinuteBars(const QString &file, int priceCents = 10000, int bars = 240,
                             const QString &sessionClose = QStringLiteral("2026-01-01T04:00:00Z"))
    {
        QuantDatasetRepository &repository = host->service()->datasets();
        QStringList before;
        for (const JsonValue &item : repository.items())
            before << item.toObject().value(u"dataset_id").toString();
        const QString path = writeFile(dir, file, barsCsv(QStringLiteral("BTCUSDT"), bars, priceCents));
        const JsonObject spec = minuteBarsSpec(QStringLiteral("BTCUSDT"), QStringLiteral("2026-01-01T00:00:00Z"),
                                               sessionClose, QStringLiteral("2026-01-02T00:00:00Z"));
        runTask(repository.importFile(path, QString::fromUtf8(Json::compact(spec))));
        for (const JsonValue &item : repository.items()) {
            const QString id = item.toObject().value(u"dataset_id").toString();
            if (!before.contains(id))
                return id;
        }
        return QString();
    }

    QuantDatasetPanel *panel() const
    {
        const QList<QuantDatasetPanel *> found = window ? window->findChildren<QuantDatasetPanel *>() : QList<QuantDatasetPanel *>();
        for (QuantDatasetPanel *candidate : found) {
            if (candidate->state().service())
                return candidate;
        }
        return nullptr;
    }

    // Advances the virtual frames and runs the event loop (workers and
    // loopback answer in real time) until the condition holds.
    bool frameUntil(const std::function<bool()> &condition)
    {
        using namespace std::chrono_literals;
        return waitUntil([&] {
            clock.advanceBy(16ms);
            return condition();
        });
    }

    template <typename T = QWidget>
    T *named(const QString &name) const
    {
        // A rebuilt view leaves its old controls, hidden, until their deferred
        // deletion; only a shown one counts.
        for (QWidget *top : QApplication::topLevelWidgets()) {
            for (T *found : top->findChildren<T *>(name)) {
                if (found->isVisible())
                    return found;
            }
        }
        return nullptr;
    }

    template <typename T = QWidget>
    T *waitFor(const QString &name)
    {
        T *found = nullptr;
        frameUntil([&] { return (found = named<T>(name)) != nullptr; });
        return found;
    }

    // Clicks the shown, enabled widget of that name, as a trader would.
    ::testing::AssertionResult click(const QString &name)
    {
        auto *button = waitFor<QWidget>(name);
        if (!button)
            return ::testing::AssertionFailure() << name.toStdString() << " is not shown";
        if (!button->isEnabled())
            return ::testing::AssertionFailure() << name.toStdString() << " is disabled";
        QTest::mouseClick(button, Qt::LeftButton);
        return ::testing::AssertionSuccess();
    }

    FullDesktopDialogRoute *openDialog() const { return FullDesktopDialogRoute::topOf(window); }

    std::shared_ptr<ScriptedFilePicker> picker = std::make_shared<ScriptedFilePicker>();
    std::shared_ptr<QuantScreenBootstrap> host;
    QWidget *window = nullptr;
    FullDesktopHomeView *home = nullptr;
};

} // namespace tavrin::test
