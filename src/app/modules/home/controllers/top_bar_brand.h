#pragma once

#include <QString>

namespace tavrin {

struct MakerInfoDTO;

// The broker shown at the left of the top bar: the market maker, else the
// data source; its short name ("经纪商" when it has none) and its logo
// address, both trimmed.
struct TopBarBrand {
    QString name;
    QString logoUrl;

    static TopBarBrand from(const MakerInfoDTO *info);

    friend bool operator==(const TopBarBrand &, const TopBarBrand &) = default;
};

} // namespace tavrin
