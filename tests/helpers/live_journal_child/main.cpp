// Updates one live journal until it is killed: each update raises the
// quantity of its one owned record by one and pads the record, so that a
// write takes a while. After each update has returned it writes the
// committed quantity on its standard output and flushes it, so that the
// test that kills this process at a random moment knows what must have
// survived.
//
//   live-journal-child <support directory>

#include "app/quant/presentation/live/quant_live_journal.h"
#include "app/utils/errors/exceptions.h"

#include <QCoreApplication>
#include <QCoroTask>

#include <cstdio>

namespace {

using namespace tavrin;

// Returns only when an update fails, with the failure's text. The failure
// is caught here, inside the coroutine: QCoro's waitFor never returns when
// the task it waits for throws.
QCoro::Task<QString> run(QuantLiveJournalStore store)
{
    const QString pad(4096, u'p');
    for (;;) {
        QuantLiveJournalStore::Mutation raise = [&pad](QuantLiveJournal &journal) {
            const QuantLiveOwnedRecord *old = journal.owned.find(OrderId(QStringLiteral("o1")));
            const qint64 next = (old ? old->item().qty->toString().toLongLong() : 0) + 1;
            JsonObject item{{QStringLiteral("orderId"), "o1"},  {QStringLiteral("ticker"), "BTCUSDT"},
                            {QStringLiteral("marketType"), 2},  {QStringLiteral("orderSide"), 1},
                            {QStringLiteral("qty"), QString::number(next)}, {QStringLiteral("price"), "1"},
                            {QStringLiteral("coinType"), 100}};
            const OrderId id(QStringLiteral("o1"));
            journal.owned.insert(id, QuantLiveOwnedRecord::read(
                                         id,
                                         JsonObject{{QStringLiteral("project"), "P1"}, {QStringLiteral("market"), 2},
                                                    {QStringLiteral("ticker"), "BTCUSDT"}, {QStringLiteral("model"), pad},
                                                    {QStringLiteral("node"), "n1"}, {QStringLiteral("item"), item}},
                                         100));
        };
        QCoro::Task<QuantLiveJournal> update = store.update(QStringLiteral("W1"), 100, std::move(raise));
        QuantLiveJournal committed;
        try {
            committed = co_await std::move(update);
        } catch (const TavrinException &error) {
            co_return error.toString();
        }
        std::printf("%s\n",
                    committed.owned.find(OrderId(QStringLiteral("o1")))->item().qty->toString().toLatin1().constData());
        std::fflush(stdout);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: live-journal-child <support directory>\n", stderr);
        return 2;
    }
    const QString failure = QCoro::waitFor(run(QuantLiveJournalStore(QString::fromLocal8Bit(argv[1]))));
    std::fprintf(stderr, "%s\n", failure.toLocal8Bit().constData());
    return 1;
}
