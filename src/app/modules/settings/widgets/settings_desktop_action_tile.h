#pragma once

#include "app/modules/settings/widgets/settings_tap_target.h"

#include <QIcon>

namespace tavrin {

class FinancialText;
class SettingsIconBox;

// One row of a desktop settings page: a 40 x 40 icon box with the icon in
// the accent, the title in the accent with the subtitle under it filling
// the row, then, 12 to the right, the trailing view (which may shrink) and,
// when asked, a forward arrow in the accent.
class SettingsDesktopActionTile : public SettingsTapTarget {
    Q_OBJECT

public:
    static constexpr int iconBoxSide = 40;
    static constexpr int trailingGap = 12;

    struct Settings {
        QString title;
        QString subtitle;
        QIcon icon;
        // Taken as the row's child.
        QWidget *trailing = nullptr;
        bool showArrow = false;
        std::optional<QColor> accentColor;
        std::function<void()> onTap;
    };

    explicit SettingsDesktopActionTile(Settings settings, QWidget *parent = nullptr);

    SettingsIconBox *iconBox() const { return icon_; }
    FinancialText *titleText() const { return title_; }
    FinancialText *subtitleText() const { return subtitle_; }
    QWidget *trailing() const { return trailing_; }
    // None without showArrow.
    SettingsIconBox *arrow() const { return arrow_; }

protected:
    BoxDecoration rowDecoration() const override;
    void applyTheme() override;

private:
    SettingsIconBox *icon_;
    FinancialText *title_;
    FinancialText *subtitle_;
    QWidget *trailing_;
    SettingsIconBox *arrow_ = nullptr;
};

} // namespace tavrin
