#pragma once

#include "app/modules/settings/widgets/settings_tile.h"
#include "app/utils/reactive/subscription.h"

namespace tavrin {

// One compact settings row: the icon in the accent, the title in the
// accent with the subtitle (when given) under it in the outline colour
// filling the row, then, 12 points to the right, the trailing view aligned
// to the right (it may shrink) and, when asked, a forward arrow in the
// accent. Sizes are design points scaled to the window.
class SettingsCardTile : public SettingsTile {
    Q_OBJECT

public:
    static constexpr double trailingGap = 12;

    struct Settings {
        QString title;
        QIcon icon;
        std::function<void()> onTap;
        // Taken as the row's child.
        QWidget *trailing = nullptr;
        std::optional<QString> subtitle;
        std::optional<QColor> accentColor;
        bool showArrow = false;
    };

    explicit SettingsCardTile(Settings settings, QWidget *parent = nullptr);

protected:
    void applyTheme() override;

private:
    void applySizes();

    Subscription windowSize_;
};

} // namespace tavrin
