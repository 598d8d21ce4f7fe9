// Holds the quant storage lease of a host folder, as a second window of the
// terminal would, until its standard input closes or reads a line.
// Standard output says "held" once the lease is taken, "released" when it
// is let go, or "refused: <text>".
//
//   quant-lease-child <host folder>

#include "app/quant/adapters/service/quant_application_lease.h"
#include "app/utils/errors/exceptions.h"

#include <QDir>
#include <QString>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fputs("usage: quant-lease-child <host folder>\n", stderr);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    try {
        tavrin::QuantApplicationLease lease = tavrin::QuantApplicationLease::acquire(folder);
        std::puts("held");
        std::fflush(stdout);
        for (int c = std::getchar(); c != EOF && c != '\n'; c = std::getchar()) {
        }
        lease.release();
        std::puts("released");
        return 0;
    } catch (const tavrin::TavrinException &error) {
        std::printf("refused: %s\n", error.toString().toUtf8().constData());
        return 1;
    }
}
