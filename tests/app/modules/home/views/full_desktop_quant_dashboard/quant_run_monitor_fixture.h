#pragma once

#include "app/quant/presentation/quant_engine_flow_fixture.h"

#include "app/modules/home/views/full_desktop_quant_dashboard/full_desktop_quant_dashboard.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_monitor_header_bar.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_run_monitor.h"
#include "app/modules/home/widgets/quant_monitor/quant_monitor_position_rows.h"
#include "app/modules/home/widgets/quant_monitor/quant_monitor_positions_panel.h"
#include "app/quant/presentation/live/quant_monitor_account.h"
#include "app/quant/presentation/live/quant_monitor_logs.h"
#include "app/quant/presentation/live/quant_monitor_positions.h"
#include "app/quant/presentation/live/quant_monitor_product.h"

#include <QAbstractButton>
#include <QMenu>
#include <QTest>

namespace tavrin::test {

// "运行监控" of the dashboard over the local back end and the bundled
// engine, opened by the mouse.
class QuantRunMonitorFixture : public QuantEngineFlowFixture {
protected:
    using QuantEngineFlowFixture::QuantEngineFlowFixture;
    QuantMonitorHeaderBar *header() { return dynamic_cast<QuantMonitorHeaderBar *>(named(QStringLiteral("quant-monitor-header"))); }

    // The section in a window of that size, its account list loaded.
    void openRunMonitor(QSize size)
    {
        ASSERT_NO_FATAL_FAILURE(openQuantDashboard(size));
        ASSERT_TRUE(click(QStringLiteral("quant-section-运行监控")));
        ASSERT_TRUE(frameUntil([&] { return header() != nullptr && !header()->model().account.options.isEmpty(); }));
    }

    // Opens the selector's menu and picks the entry, as a trader would.
    ::testing::AssertionResult choose(const QString &kind, const QString &value)
    {
        if (::testing::AssertionResult opened = click(QStringLiteral("quant-monitor-") + kind + QStringLiteral("-trigger")); !opened)
            return opened;
        QMenu *menu = nullptr;
        if (!frameUntil([&] { return (menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) != nullptr; }))
            return ::testing::AssertionFailure() << "no menu for " << kind.toStdString();
        QAction *entry = menu->findChild<QAction *>(QStringLiteral("quant-monitor-") + kind + u'-' + value);
        if (!entry)
            return ::testing::AssertionFailure() << "no entry " << value.toStdString();
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
        settle();
        return ::testing::AssertionSuccess();
    }

    // Picks the account of that coin from the header's menu.
    void chooseAccount(const QString &coin) { ASSERT_TRUE(choose(QStringLiteral("account"), coin)); }

    // "开始策略" as a trader presses it: once the account is read and the
    // product can trade (a start before that is refused, and a loaded
    // machine can still be reading the account's orders).
    ::testing::AssertionResult pressStart()
    {
        QuantRunMonitor &monitor = dashboard()->runMonitor();
        // The account's orders are read again now and then; the button
        // shows when a start would be taken, and the click follows in the
        // same turn as the check.
        QAbstractButton *start = nullptr;
        if (!frameUntil([&] {
                start = named<QAbstractButton>(QStringLiteral("quant-monitor-primary-action"));
                return monitor.accounts().ready() && !monitor.accounts().ordersLoading() && monitor.products().canTrade() &&
                       start && start->isEnabled();
            }))
            return ::testing::AssertionFailure() << "the account or the product never became ready to trade";
        QTest::mouseClick(start, Qt::LeftButton);
        return ::testing::AssertionSuccess();
    }

    // The run log's titles, oldest first.
    QStringList logTitles()
    {
        QStringList titles;
        for (const QuantReplayLog &entry : dashboard()->runMonitor().logs().logs())
            titles << entry.title;
        return titles;
    }
    // The section on the usdt account with the close dialog of its first
    // position open; that position in `held`.
    void openFirstCloseDialog(OrderItemDTO &held)
    {
        ASSERT_NO_FATAL_FAILURE(openRunMonitor({1280, 800}));
        ASSERT_NO_FATAL_FAILURE(chooseAccount(QStringLiteral("100")));
        QuantMonitorPositions &positions = dashboard()->runMonitor().positions();
        ASSERT_TRUE(frameUntil([&] { return !positions.positions().isEmpty(); }));
        held = positions.positions().first();
        ASSERT_TRUE(click(QStringLiteral("quant-monitor-close-") + held.orderId->text()));
        ASSERT_NE(waitFor<QWidget>(QStringLiteral("quant-monitor-close-quantity")), nullptr);
    }

    // The profit and return figures of the position's row in the shown
    // positions panel; none while no shown panel has the row.
    std::optional<QStringList> positionFigures(const QString &orderId)
    {
        for (const QuantMonitorPositionsPanel *panel : dashboard()->findChildren<QuantMonitorPositionsPanel *>()) {
            const QuantMonitorPositionTable *rows = panel->isVisible() ? panel->rows() : nullptr;
            const qsizetype line = rows ? rows->lineOf(QStringLiteral("quant-monitor-position-") + orderId) : -1;
            if (line < 0)
                continue;
            QStringList texts;
            for (const int column : QuantMonitorPositionRows::figureColumns) {
                if (const NumberRoll *figure = rows->figure(line, column))
                    texts << figure->text();
            }
            return texts;
        }
        return std::nullopt;
    }

    // Every entry with its message, for a failure's explanation.
    QString logEntries()
    {
        QStringList lines;
        for (const QuantReplayLog &entry : dashboard()->runMonitor().logs().logs())
            lines << entry.title + u' ' + entry.message;
        return lines.join(u'\n');
    }
};

} // namespace tavrin::test
