#pragma once

#include "app/widgets/select_field/rules/option_item.h"

#include <QList>

namespace tavrin {

// What a select field shows: the menu (the "all" choice first, then the
// owner's options), the choice shown and whether the menu is open.
// Choices are told apart by their place in the menu, so two options with
// equal values are still two options.
template <typename T>
class SelectFieldState {
public:
    SelectFieldState(const QList<OptionItem<T>> &options, const QString &allLabel)
    {
        items_.append({std::nullopt, allLabel});
        items_.append(options);
    }

    const QList<OptionItem<T>> &menuItems() const { return items_; }
    int chosenIndex() const { return chosen_; }
    const QString &label() const { return items_.at(chosen_).label; }
    bool isOpen() const { return open_; }

    // The owner's current value: when present it picks the first option
    // that carries it; when absent the shown choice stays.
    void follow(const std::optional<T> &ownerValue)
    {
        if (!ownerValue)
            return;
        for (int i = 1; i < items_.size(); ++i) {
            if (items_.at(i).value == ownerValue) {
                chosen_ = i;
                return;
            }
        }
    }

    void toggleOpen() { open_ = !open_; }

    // A choice in the open menu: closes it; true when the choice differs
    // from the one shown (and is now shown), so the owner must hear of it.
    bool choose(int index)
    {
        toggleOpen();
        if (index == chosen_ || index < 0 || index >= items_.size())
            return false;
        chosen_ = index;
        return true;
    }

private:
    QList<OptionItem<T>> items_;
    int chosen_ = 0;
    bool open_ = false;
};

} // namespace tavrin
