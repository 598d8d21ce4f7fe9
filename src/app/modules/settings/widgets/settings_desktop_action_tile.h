#pragma once

#include "app/modules/settings/widgets/settings_tile.h"

namespace tavrin {

// One row of a desktop settings page on the raised surface: a 40 x 40 icon
// box with the icon in the accent, the title in the accent with the
// subtitle under it filling the row, then, 12 to the right, the trailing
// view (which may shrink) and, when asked, a forward arrow in the accent.
class SettingsDesktopActionTile : public SettingsTile {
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

protected:
    BoxDecoration rowDecoration() const override;
    void applyTheme() override;
};

} // namespace tavrin
