#pragma once

#include <QString>
#include <QVariant>

#include <functional>

namespace tavrin {

// One column of a list model, described by the screen that shows it: its
// header text and what a row gives for each item role (an invalid QVariant
// for a role it does not provide).
template <typename Row>
struct ListModelColumn {
    QString title;
    std::function<QVariant(const Row &row, int role)> data;
};

} // namespace tavrin
