#pragma once

#include "app/quant/presentation/live/quant_live_recovery.h"
#include "app/utils/clock/real_clock.h"
#include "live_run_fixture.h"

#include <QProcess>
#include <QStringList>

#include <memory>

namespace tavrin::test {

// The real order, snapshot and journal layers in a child process
// (tests/live-run-child), trading against this process's back end in real
// time; a test kills the child at the moments an order is most exposed,
// and a new child takes over.
class LiveRunChildFixture : public LiveRunFixture {
protected:
    // The child runs on the wall clock and stamps its intents with it; the
    // back end stamps orders with the clock service, so this side follows
    // the wall clock too, or the child's openings would seem to predate
    // their intents.
    RealClock wallClock;
    Clock::Override onWallClock{wallClock};

    // The operations a test kills the child on.
    static inline const QString createOrder = QStringLiteral("order/create-order");
    static inline const QString closeOrder = QStringLiteral("order/close-order");

    void SetUp() override;

    // Starts the child on the step, with the step's further arguments.
    void launch(const QString &command, const QStringList &more = {});
    void kill();
    // A whole step of a child: its run log and outcome.
    QString runChild(const QString &command, const QStringList &more = {});
    // Waits until the child has ended by itself (or been killed by a hook).
    bool ended();
    // The rest of the first line of the output that starts with the prefix.
    static QString line(const QString &output, const QString &prefix);
    // Kills the child when the operation reaches the back end, before the
    // back end carries it out.
    void killOn(const QString &operation);
    // Settles the journal's pending intent of the run as a user would.
    QuantLiveRecovery::Resolution resolve(const QuantLiveRecovery::Run &scope);
    QuantLiveRecovery::Resolution resolve() { return resolve(recoveryRun()); }
    qsizetype heldCount() { return heldEurusd().size(); }

    std::unique_ptr<QProcess> child;
};

} // namespace tavrin::test
