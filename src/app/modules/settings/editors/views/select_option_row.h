#pragma once

#include "app/modules/settings/widgets/settings_tap_target.h"

namespace tavrin {

class ProfileText;
class SelectionIndicator;

// One option of the compact single-choice card: the translated option,
// bold (700) when selected and of weight 500 otherwise, and the selection
// mark at the end. The whole row is the tap target.
class SelectOptionRow : public SettingsTapTarget {
    Q_OBJECT

public:
    SelectOptionRow(const QString &label, bool selected, std::function<void()> onTap, QWidget *parent = nullptr);

    void setSelected(bool selected);
    bool isSelected() const;
    ProfileText *label() const { return label_; }
    SelectionIndicator *indicator() const { return indicator_; }

protected:
    void applyTheme() override;

private:
    ProfileText *label_;
    SelectionIndicator *indicator_;
};

} // namespace tavrin
