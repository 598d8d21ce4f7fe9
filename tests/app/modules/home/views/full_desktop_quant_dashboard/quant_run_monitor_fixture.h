#pragma once

#include "app/quant/presentation/quant_engine_flow_fixture.h"

#include "app/modules/home/views/full_desktop_quant_dashboard/quant_monitor_header_bar.h"

#include <QMenu>

namespace tavrin::test {

// "运行监控" of the dashboard over the local back end and the bundled
// engine, opened by the mouse.
class QuantRunMonitorFixture : public QuantEngineFlowFixture {
protected:
    QuantMonitorHeaderBar *header() { return dynamic_cast<QuantMonitorHeaderBar *>(named(QStringLiteral("quant-monitor-header"))); }

    // The section in a window of that size, its account list loaded.
    void openRunMonitor(QSize size)
    {
        ASSERT_NO_FATAL_FAILURE(openQuantDashboard(size));
        ASSERT_TRUE(click(QStringLiteral("quant-section-运行监控")));
        ASSERT_TRUE(frameUntil([&] { return header() != nullptr && !header()->model().account.options.isEmpty(); }));
    }

    // Picks the account of that coin from the header's menu.
    void chooseAccount(const QString &coin)
    {
        ASSERT_TRUE(click(QStringLiteral("quant-monitor-account-trigger")));
        QMenu *menu = nullptr;
        ASSERT_TRUE(frameUntil([&] { return (menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) != nullptr; }));
        QAction *entry = menu->findChild<QAction *>(QStringLiteral("quant-monitor-account-") + coin);
        ASSERT_NE(entry, nullptr);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
    }
};

} // namespace tavrin::test
