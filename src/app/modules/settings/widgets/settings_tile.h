#pragma once

#include "app/modules/settings/widgets/settings_tap_target.h"

#include <QIcon>

class QHBoxLayout;
class QSpacerItem;

namespace tavrin {

class FinancialText;
class SettingsIconBox;

// The parts of a settings row, in one line: the icon box, the title with
// the subtitle (when given) under it filling the row, then the trailing
// view (which may shrink, at the right) and the forward arrow (when
// asked). The icon, the title and the arrow take the accent; the kinds of
// row give the sizes, gaps and the subtitle's colour.
class SettingsTile : public SettingsTapTarget {
    Q_OBJECT

public:
    SettingsIconBox *iconBox() const { return icon_; }
    FinancialText *titleText() const { return title_; }
    // None without a subtitle.
    FinancialText *subtitleText() const { return subtitle_; }
    QWidget *trailing() const { return trailing_; }
    // None without the arrow.
    SettingsIconBox *arrow() const { return arrow_; }

protected:
    struct Parts {
        QString title;
        std::optional<QString> subtitle;
        QIcon icon;
        // Taken as the row's child.
        QWidget *trailing = nullptr;
        bool showArrow = false;
    };

    SettingsTile(Parts parts, std::function<void()> onTap, std::optional<QColor> accentColor, QWidget *parent);

    QHBoxLayout *row() const { return row_; }
    // The space after the icon, before the trailing view and before the arrow.
    void setGaps(int afterIcon, int beforeTrailing, int beforeArrow);
    // The icon (on a faint accent fill of that opacity, 0 for none) and the
    // arrow in the accent.
    void tintIcons(double fillOpacity);

private:
    SettingsIconBox *icon_;
    FinancialText *title_;
    FinancialText *subtitle_ = nullptr;
    QWidget *trailing_;
    SettingsIconBox *arrow_ = nullptr;
    QHBoxLayout *row_;
    // Owned by the row's layout; none where the part they precede is absent.
    QSpacerItem *iconGap_;
    QSpacerItem *trailingGap_ = nullptr;
    QSpacerItem *arrowGap_ = nullptr;
};

} // namespace tavrin
