/*
 * Runs one executor from start to stop in a single coroutine, turning lines of standard input into
 * quotes on the event bus. Changes in what the executor owns come back through its subscription,
 * so they are reported separately from the input loop. The state they share is local to the
 * coroutine and lives across its suspensions.
 */
#include "feed_step.h"

#include "helpers/live_backend_harness/bundled_engine.h"
#include "helpers/live_backend_harness/live_run_scene.h"

#include "app/events/market_events.h"
#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/utils/clock/clock.h"
#include "app/utils/event_bus/event_bus.h"

#include <QCoroSignal>
#include <QSocketNotifier>
#include <QStringList>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace tavrin::test {

namespace {

// Sorted because a QSet has no fixed iteration order: equal sets could otherwise give different
// texts and pass for a change. The set {b, a} gives "a,b".
QString ownedText(const QuantLiveExecution &executor)
{
    const QSet<QString> ids = executor.ownedOrders();
    QStringList owned(ids.cbegin(), ids.cend());
    owned.sort();
    return owned.join(u',');
}

void fireQuote(const QString &ask, const QString &bid)
{
    MarketQuoteItem item;
    item.marketType = WireEnum<MarketTypeEnum>(0);
    item.ticker = QStringLiteral("EURUSD");
    item.time = Clock::current().nowMs();
    // The view points into the toLatin1 temporary, which lasts only to the end of this statement,
    // so it must not be stored.
    item.ask = Decimal::parse(QByteArrayView(ask.toLatin1()));
    item.bid = Decimal::parse(QByteArrayView(bid.toLatin1()));
    item.close = item.ask;
    eventBus().fire(MarketQuoteEvent(item));
}

} // namespace

QCoro::Task<void> feedRun(QuantLivePositionsMonitor &positions, QuantLiveProductSelection &product,
                          QuantMonitorLogs &logs, std::function<void(const QString &)> say)
{
    StrategyComposition composition(QStringLiteral("P1"));
    LiveRunScene::decideByQuote(composition, QStringLiteral("1.2"), QStringLiteral("1.0"));
    BundledEngine engine;
    QuantLiveExecution executor(positions, product, logs, engine.call());
    QString owned;
    const Subscription watch = executor.subscribe([&] {
        if (const QString now = ownedText(executor); now != owned) {
            owned = now;
            say(QStringLiteral("owned: ") + owned);
        }
    });
    co_await executor.start(composition, QStringLiteral("均线"));
    say(QStringLiteral("started: ") + (executor.running() ? QStringLiteral("running") : QStringLiteral("stopped")));
    // Taken again and said even when unchanged or empty, so that an owned line follows the started
    // line.
    owned = ownedText(executor);
    say(QStringLiteral("owned: ") + owned);
    if (!executor.running())
        co_return;

    // Read straight from the descriptor, without waiting: a wake may come
    // after its data was read, and a blocking read would stop the event
    // loop meanwhile.
    ::fcntl(STDIN_FILENO, F_SETFL, ::fcntl(STDIN_FILENO, F_GETFL) | O_NONBLOCK);
    QSocketNotifier readable(STDIN_FILENO, QSocketNotifier::Read);
    // Keeps an unfinished line for the next read: "quote 1.3 1." followed by "2\n" makes one
    // quote.
    QByteArray pending;
    for (bool open = true; open;) {
        co_await qCoro(&readable, &QSocketNotifier::activated);
        char chunk[512];
        const ssize_t got = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (got < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        // Zero is the end of the input and a negative count a read error; both go on to the stop
        // below, dropping an unfinished last line.
        if (got <= 0)
            break;
        pending.append(chunk, got);
        for (qsizetype end = pending.indexOf('\n'); end >= 0 && open; end = pending.indexOf('\n')) {
            const QStringList words =
                QString::fromUtf8(pending.left(end)).simplified().split(u' ', Qt::SkipEmptyParts);
            pending.remove(0, end + 1);
            // Anything but three words starting with "quote" ends the feed, a blank line included,
            // and lines after it are ignored.
            if (words.size() == 3 && words.first() == u"quote")
                fireQuote(words.at(1), words.at(2));
            else
                open = false;
        }
    }
    // At the end of input the descriptor stays readable, so an enabled notifier would keep waking
    // the event loop while the stop is awaited.
    readable.setEnabled(false);
    co_await executor.stop();
    say(QStringLiteral("stopped: ") + executor.status());
}

} // namespace tavrin::test
