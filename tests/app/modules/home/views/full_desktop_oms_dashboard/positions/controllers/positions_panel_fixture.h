#pragma once

#include "app/dataSdk/market_registry/market_subscription_registry.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/positions/controllers/positions_panel_state.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/utils/event_bus/event_bus.h"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <memory>

namespace tavrin::test {

// The panel's result dialog, as a list of what it was told.
class RecordingResultDialog : public PositionResultDialog {
public:
    void showLoading() override { calls << QStringLiteral("loading"); }
    void showSuccess(const QList<PositionResultLine> &shown, const std::optional<QString> &, const std::optional<QString> &,
                     const QString &shownTicker) override
    {
        calls << QStringLiteral("success");
        lines = shown;
        ticker = shownTicker;
    }
    void showFailure(const QString &message) override { calls << QStringLiteral("failure:") + message; }
    void close() override { calls << QStringLiteral("close"); }

    QStringList calls;
    QList<PositionResultLine> lines;
    QString ticker;
};

// A server answer of an order action after a delay on the virtual clock.
struct ScriptedReply {
    std::chrono::milliseconds delay{0};
    bool data = true;
    QString msg;
    bool fail = false; // the request fails (a transport error)
};

inline ScriptedReply reply(std::chrono::milliseconds delay, bool data = true, QString msg = {}, bool fail = false)
{
    return {delay, data, std::move(msg), fail};
}

OrderItemDTO order(const char *id, const char *ticker, qint64 marketType, const char *qty);

// A positions panel over fake services on the virtual clock: the list
// answers come from the lists below after the next delay of `listDelays`
// (none: at once), the actions answer as scripted, the dialogs answer from
// `answers`, and every request, message and dialog call is recorded.
class PositionsPanelFixture : public ::testing::Test {
protected:
    PositionsPanelFixture();
    ~PositionsPanelFixture() override;

    PositionsPanelState &panel();
    // Lets the waits and events due now run.
    void settle() { clock.runPending(); }
    void run(QCoro::Task<> work);
    qsizetype indexOf(const char *orderId) const;

    VirtualClock clock;
    Clock::Override useClock{clock};
    MarketSubscriptionRegistry registry;
    Observable<CoinType> coin;
    Observable<QStringList> menu;

    QList<OrderItemDTO> positions;
    QList<OrderItemDTO> pending;
    QList<OrderItemDTO> history;
    std::optional<qint64> total; // the answers' total; the list size when none
    bool listsFail = false;
    std::deque<std::chrono::milliseconds> listDelays;
    QList<PageQuery<OrderQueryDTO>> holdingQueries;
    QList<PageQuery<OrderQueryDTO>> historyQueries;
    int syncs = 0;

    ScriptedReply closeReply;
    ScriptedReply stopsReply;
    ScriptedReply cancelReply;
    QList<OrderCloseDTO> closes;
    QList<OrderUpdateDTO> stopChanges;
    QList<OrderLimitCancelDTO> cancels;

    std::deque<std::optional<QStringList>> answers;
    QList<PositionDialogRequest> asked;
    struct Feedback {
        QString title;
        QString message;
        bool success = false;
    };
    QList<Feedback> feedback;
    std::shared_ptr<RecordingResultDialog> dialog = std::make_shared<RecordingResultDialog>();
    int repaints = 0;

private:
    std::unique_ptr<PositionsPanelState> panel_;
    Subscription repaintWatch_;
};

} // namespace tavrin::test
