#pragma once

#include "theme/desktop_role_colors.h"

#include <QPushButton>

namespace tavrin {

// One destination tab of the top bar: the label only, 50 px high and 60 to
// 138 px wide; the selected tab on the palette's selected background with a
// 3 px blue bar along its bottom.
class TopNavigationTab : public QPushButton {
    Q_OBJECT

public:
    static constexpr int minimumTabWidth = 60;
    static constexpr int maximumTabWidth = 138;
    static constexpr int padding = 13;
    static inline const QRgb barColor = desktopRoleColors(Brightness::dark).navigationTabBar;

    explicit TopNavigationTab(const QString &label, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    // The label as drawn, cut with an ellipsis to the tab.
    QString shownLabel() const;
    // Sizes the label for the text scale in effect.
    void restyle();

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    int labelPixels() const;
    QFont labelFont() const;
};

} // namespace tavrin
