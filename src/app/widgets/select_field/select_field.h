#pragma once

#include "app/utils/format/key_text.h"
#include "app/widgets/select_field/rules/select_field_state.h"
#include "app/widgets/select_field/select_field_view.h"

#include <functional>

namespace tavrin {

// A labelled single choice over typed options, with a built-in "all"
// choice (no value: no filter) first in its menu. It shows what it was
// last told or last chose and reports only a choice that differs from the
// one shown; the owner hands its current value back through `setValue`.
template <typename T>
class SelectField : public SelectFieldView {
public:
    struct Settings {
        QString title;
        QList<OptionItem<T>> options;
        std::function<void(const std::optional<T> &)> onChange;
        std::optional<T> value;
    };

    explicit SelectField(Settings settings, QWidget *parent = nullptr)
        : SelectFieldView(settings.title, parent), state_(settings.options, keyText(QStringLiteral("all"))),
          onChange_(std::move(settings.onChange))
    {
        setValue(settings.value);
    }

    // What the owner does when it rebuilds: a present value is shown, an
    // absent one leaves the shown choice.
    void setValue(const std::optional<T> &value)
    {
        state_.follow(value);
        refresh();
    }

    const SelectFieldState<T> &state() const { return state_; }

protected:
    QStringList menuLabels() const override
    {
        QStringList labels;
        for (const OptionItem<T> &item : state_.menuItems())
            labels << item.label;
        return labels;
    }

    void menuToggled() override
    {
        state_.toggleOpen();
        refresh();
    }

    void menuChose(int index) override
    {
        const bool changed = state_.choose(index);
        refresh();
        if (changed && onChange_)
            onChange_(state_.menuItems().at(index).value);
    }

private:
    void refresh() { showState(state_.label(), state_.isOpen()); }

    SelectFieldState<T> state_;
    std::function<void(const std::optional<T> &)> onChange_;
};

} // namespace tavrin
