#pragma once

#include "app/modules/settings/widgets/settings_tap_target.h"

namespace tavrin {

class FinancialText;

// A button of the settings dialogs: the label centred, either outlined on
// the raised surface, filled in the error colour, or a pill filled in the
// container colour (a quiet wide action beside a pill-shaped main one),
// never smaller than its minimum size.
class SettingsDialogButton : public SettingsTapTarget {
    Q_OBJECT

public:
    enum class Kind { outlined, filledError, filledContainer };

    SettingsDialogButton(Kind kind, const QString &label, QSize minimum, std::function<void()> onTap,
                         QWidget *parent = nullptr);

    Kind kind() const { return kind_; }
    FinancialText *labelText() const { return label_; }
    QColor fillColor() const;

protected:
    BoxDecoration rowDecoration() const override;
    void applyTheme() override;

private:
    Kind kind_;
    FinancialText *label_;
};

} // namespace tavrin
