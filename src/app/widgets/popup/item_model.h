#pragma once

#include <QIcon>
#include <QString>

#include <functional>

namespace tavrin {

// One entry of a message's pop-up menu: its title (already translated),
// its icon and what choosing it does.
struct ItemModel {
    QString title;
    QIcon icon;
    std::function<void()> action;
};

} // namespace tavrin
