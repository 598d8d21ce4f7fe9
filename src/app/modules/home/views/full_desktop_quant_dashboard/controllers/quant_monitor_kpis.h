#pragma once

#include "app/utils/decimal/decimal.h"
#include "theme/icon.h"

#include <QList>
#include <QString>

#include <optional>

namespace tavrin {

// The run monitor's six account figures as tiles: label, value text,
// caption (the account's label, or "选择账号") and the value's tone. Only
// the floating profit is signed and coloured.
struct QuantMonitorKpis {
    enum class Tone { primary, gain, loss };

    struct Figures {
        std::optional<QString> account; // the selected account's label
        std::optional<Decimal> balance;
        std::optional<Decimal> equity;
        std::optional<Decimal> available;
        std::optional<Decimal> floating;
        std::optional<Decimal> margin;
        std::optional<Decimal> frozen;
    };
    struct Tile {
        QString label;
        QString value;
        QString caption;
        Tone tone = Tone::primary;
        Icon icon = Icon::dashboardWallet;
    };

    // Labels and the missing account's caption are source texts.
    static QList<Tile> tiles(const Figures &figures);
};

} // namespace tavrin
