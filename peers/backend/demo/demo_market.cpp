#include "backend/demo/demo_market.h"

namespace tavrin {

DemoMarket::DemoMarket(quint32 seed, const QList<DemoInstrument> &more)
    : instruments_(DemoInstruments::all() + more), walk_(seed)
{
    // A ticker listed twice is found at its first place, as a walk down the
    // list would find it.
    for (qsizetype place = instruments_.size() - 1; place >= 0; --place)
        places_.insert(instruments_.at(place).ticker, place);
}

const DemoInstrument *DemoMarket::find(const QString &ticker) const
{
    const auto place = places_.constFind(ticker);
    return place == places_.constEnd() ? nullptr : &instruments_[*place];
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
