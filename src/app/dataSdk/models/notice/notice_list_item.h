#pragma once

#include <QString>

namespace tavrin {

// The text lines of one notice-centre row, as the notice templates render
// them.
struct NoticeListItem {
    // the first line
    QString title{};
    // the second line; empty for most templates
    QString subTitle{};
    // draws the second line in the error colour
    bool isError = false;
};

} // namespace tavrin
