#pragma once

#include <QStringList>

#include <functional>

class QBoxLayout;
class QWidget;

namespace tavrin {

// The rows of a box layout, each made from one item and known by a key that
// holds everything its look depends on. Showing new keys makes again only
// the rows whose key changed, in place; a different number of rows makes
// them all again. A keystroke that marks one file modified then rebuilds
// one row, not the whole list.
class KeyedLayoutRows {
public:
    explicit KeyedLayoutRows(QBoxLayout *layout) : layout_(layout) {}

    // `make` builds the row of item i; the layout takes it.
    void show(const QStringList &keys, const std::function<QWidget *(qsizetype)> &make);
    // Makes every row again at the next show (after a change of look that
    // the keys do not hold).
    void invalidate() { shown_ = false; }

private:
    QBoxLayout *layout_;
    QStringList keys_;
    bool shown_ = false;
};

} // namespace tavrin
