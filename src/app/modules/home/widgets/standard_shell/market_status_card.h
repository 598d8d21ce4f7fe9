#pragma once

#include "app/modules/home/widgets/standard_shell/standard_shell_side_card.h"

namespace tavrin {

// What the market status card shows.
struct MarketStatusValues {
    QString marketLabel;
    bool open = false;
    qint64 unread = 0;
    // Empty while the market is open or has no closed period.
    QString closedNotice;

    friend bool operator==(const MarketStatusValues &, const MarketStatusValues &) = default;
};

// The selected market's status: "Market", "Session" and "Unread" rows and,
// for a closed market with a notice, the market-closed alert.
class MarketStatusCard : public StandardShellSideCard {
    Q_OBJECT

public:
    explicit MarketStatusCard(const MarketStatusValues &values, QWidget *parent = nullptr);

    void setValues(const MarketStatusValues &values);
    const MarketStatusValues &values() const noexcept { return values_; }
    // The shown value of a row ("Market", "Session" or "Unread").
    QString rowValue(const QString &label) const;
    bool showsClosedAlert() const;

private:
    MarketStatusValues values_;
};

// One status row: the label on the left in muted text, the value on the
// right in bold (both shown as they are).
QWidget *marketStatusRow(const QString &label, const QString &value, QWidget *parent = nullptr);

} // namespace tavrin
