#pragma once

#include "app/modules/settings/widgets/settings_tap_target.h"
#include "app/utils/reactive/subscription.h"

#include <QIcon>

class QHBoxLayout;
class QSpacerItem;
class QVBoxLayout;

namespace tavrin {

class FinancialText;
class SettingsIconBox;

// One compact settings row: the icon in the accent, the title in the
// accent with the subtitle (when given) under it in the outline colour
// filling the row, then, 12 points to the right, the trailing view aligned
// to the right (it may shrink) and, when asked, a forward arrow in the
// accent. Sizes are design points scaled to the window.
class SettingsCardTile : public SettingsTapTarget {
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

    SettingsIconBox *iconBox() const { return icon_; }
    FinancialText *titleText() const { return title_; }
    // None without a subtitle.
    FinancialText *subtitleText() const { return subtitle_; }
    QWidget *trailing() const { return trailing_; }
    // None without showArrow.
    SettingsIconBox *arrow() const { return arrow_; }

protected:
    void applyTheme() override;

private:
    void applySizes();

    SettingsIconBox *icon_;
    FinancialText *title_;
    FinancialText *subtitle_ = nullptr;
    QWidget *trailing_;
    SettingsIconBox *arrow_ = nullptr;
    QHBoxLayout *row_;
    QVBoxLayout *texts_;
    // Owned by the row's layout; none where the part they precede is absent.
    QSpacerItem *iconGap_;
    QSpacerItem *trailingGap_ = nullptr;
    QSpacerItem *arrowGap_ = nullptr;
    Subscription windowSize_;
};

} // namespace tavrin
