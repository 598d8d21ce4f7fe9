#include "backend/demo/demo_market.h"

namespace tavrin {

DemoMarket::DemoMarket(quint32 seed, const QList<DemoInstrument> &more)
    : instruments_(DemoInstruments::all() + more), walk_(seed)
{
}

const DemoInstrument *DemoMarket::find(const QString &ticker) const
{
    for (const DemoInstrument &instrument : instruments_) {
        if (instrument.ticker == ticker)
            return &instrument;
    }
    return nullptr;
}

QStringList DemoMarket::step()
{
    QStringList moved;
    for (DemoInstrument &instrument : instruments_) {
        if (walk_.step(instrument))
            moved.append(instrument.ticker);
    }
    return moved;
}

} // namespace tavrin
