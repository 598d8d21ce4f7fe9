#pragma once

#include "app/utils/reactive/subscription.h"

#include <QWidget>

class QLabel;

namespace tavrin {

// A row of a settings list: the title (body style) on the left, a trailing
// view on the right. Its height is fixed: 80 design pixels through screen
// adaptation when the window is wider than 600 logical pixels, else 50.
// The whole row is a tap target that shows feedback under the pointer; it
// has no action of its own. The title comes translated from the owner.
class SettingItemWidget : public QWidget {
    Q_OBJECT

public:
    static constexpr double wideWindowWidth = 600;
    static constexpr double wideHeight = 80;
    static constexpr int narrowHeight = 50;

    // Takes the trailing view as its child.
    SettingItemWidget(const QString &title, QWidget *trailing, QWidget *parent = nullptr);

    QLabel *titleLabel() const { return title_; }
    QWidget *trailing() const { return trailing_; }

    // The row height for a window of that logical width.
    static int rowHeight(double windowWidth);

protected:
    void changeEvent(QEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void applyTheme();
    void applyHeight();

    QLabel *title_;
    QWidget *trailing_;
    bool hovered_ = false;
    Subscription windowSize_;
};

} // namespace tavrin
