#pragma once

#include <QString>

namespace tavrin {

// A city the bank-card form could offer. The service answers carry no
// cities, so no list of these is ever filled.
struct CityItem {
    QString name;

    friend bool operator==(const CityItem &, const CityItem &) = default;
};

} // namespace tavrin
