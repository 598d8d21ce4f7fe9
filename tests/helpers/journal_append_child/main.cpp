// Appends to one journal until it is killed: single batches and group
// appends of random sizes, each event {"kind": "n", "n": <its event
// number>, "pad": <text>}. After each append has returned it writes the
// journal's last event number on its standard output and flushes it, so
// that the test that kills this process at a random moment knows which
// events must have survived.
//
//   journal-append-child <journal> <seed>

#include "app/quant/adapters/quant_file_journal.h"
#include "app/utils/errors/exceptions.h"

#include <QRandomGenerator>
#include <QString>

#include <cstdio>
#include <exception>

int main(int argc, char **argv)
{
    using namespace tavrin;
    if (argc != 3) {
        std::fputs("usage: journal-append-child <journal> <seed>\n", stderr);
        return 2;
    }
    try {
        QuantFileJournal journal = QuantFileJournal::open(QString::fromLocal8Bit(argv[1]));
        QRandomGenerator random(static_cast<quint32>(QByteArray(argv[2]).toUInt()));
        const QString pad(512, u'p');
        for (;;) {
            const int batches = random.bounded(2) == 0 ? 1 : random.bounded(2, 64);
            QList<QList<JsonObject>> group;
            qint64 next = journal.lastEventSeq() + 1;
            for (int batch = 0; batch < batches; ++batch) {
                QList<JsonObject> events;
                const int count = random.bounded(1, 4);
                for (int event = 0; event < count; ++event)
                    events.append(JsonObject{{QStringLiteral("kind"), "n"}, {QStringLiteral("n"), next++},
                                             {QStringLiteral("pad"), pad}});
                group.append(events);
            }
            if (batches == 1)
                journal.append(group.constFirst());
            else
                journal.appendGroup(group);
            std::printf("%lld\n", static_cast<long long>(journal.lastEventSeq()));
            std::fflush(stdout);
        }
    } catch (const TavrinException &error) {
        std::fprintf(stderr, "%s\n", error.toString().toLocal8Bit().constData());
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
    }
    return 1;
}
