/*
 * Tracks which page the full desktop home shows: one active destination, with the notifications
 * page laid over it while open. Page index, label and toolbar are all derived from the position of
 * an id in destinationIds().
 */
#include "app/modules/home/controllers/full_desktop_home_state.h"

namespace tavrin {

const QStringList &FullDesktopHomeState::destinationIds()
{
    // The labels and the toolbar table are indexed by this order, so a change here must be made in
    // both.
    static const QStringList ids{QStringLiteral("trade"),  QStringLiteral("market"), QStringLiteral("algo_trade"),
                                 QStringLiteral("assets"), QStringLiteral("news"),   QStringLiteral("community")};
    return ids;
}

QString FullDesktopHomeState::destinationLabel(const QString &id)
{
    static const QStringList labels{QStringLiteral("交易"), QStringLiteral("行情"), QStringLiteral("量化交易"),
                                    QStringLiteral("资产"), QStringLiteral("新闻"), QStringLiteral("社区")};
    const qsizetype index = destinationIds().indexOf(id);
    return index < 0 ? QString() : labels[index];
}

std::optional<QString> FullDesktopHomeState::destinationForCommand(const QString &commandId)
{
    const QString prefix = QStringLiteral("app.");
    // "app.market" becomes "market". An id without the prefix is compared as it is, and anything
    // that is not a destination gives no result.
    QString rest = commandId;
    if (const qsizetype at = rest.indexOf(prefix); at >= 0)
        rest.remove(at, prefix.size());
    if (!destinationIds().contains(rest))
        return std::nullopt;
    return rest;
}

int FullDesktopHomeState::pageIndex() const
{
    return notificationsOpen_ ? notificationsPage : int(destinationIds().indexOf(active_));
}

FullDesktopToolbarSource FullDesktopHomeState::toolbarSource() const
{
    if (notificationsOpen_)
        return FullDesktopToolbarSource::notices;
    // One entry per destination, in id order; the news page has no toolbar.
    static const FullDesktopToolbarSource byPage[] = {FullDesktopToolbarSource::trade,  FullDesktopToolbarSource::market,
                                                      FullDesktopToolbarSource::quant,  FullDesktopToolbarSource::assets,
                                                      FullDesktopToolbarSource::none,
                                                      FullDesktopToolbarSource::community};
    const qsizetype index = destinationIds().indexOf(active_);
    return index < 0 ? FullDesktopToolbarSource::none : byPage[index];
}

void FullDesktopHomeState::selectDestination(const QString &id)
{
    // An unknown id changes nothing, so open notifications stay open. A known one closes them,
    // even when it is already active.
    if (!destinationIds().contains(id))
        return;
    active_ = id;
    notificationsOpen_ = false;
}

} // namespace tavrin
