#pragma once

#include <QStringView>

namespace tavrin {

// Whether the decimal text value is a whole multiple of the decimal text
// step (step above zero), exactly on arbitrary-size integers: with v and
// s the digits of each text without the point and dv and ds their numbers
// of decimals, v * 10^ds must be divisible by s * 10^dv.
bool isQuantDecimalMultiple(QStringView value, QStringView step);

} // namespace tavrin
