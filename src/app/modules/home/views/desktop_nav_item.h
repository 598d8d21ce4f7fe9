#pragma once

#include "app/modules/home/controllers/desktop_destination.h"

#include <QWidget>

class QLabel;

namespace tavrin {

class BadgeTip;
class ElidedTextLabel;

// One entry of the standard shell's rail: the icon on a 38 px tile with a
// count badge, the translated label over the one-line description. The
// selected entry is filled with the primary colour.
class DesktopNavItem : public QWidget {
    Q_OBJECT

public:
    DesktopNavItem(DesktopDestination destination, QWidget *parent = nullptr);

    const DesktopDestination &destination() const noexcept { return destination_; }
    void setSelected(bool selected);
    bool isSelected() const noexcept { return selected_; }
    void setBadgeCount(int count);
    int badgeCount() const;
    QString labelText() const;

signals:
    void clicked();

protected:
    void changeEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void restyle();

    DesktopDestination destination_;
    QLabel *icon_ = nullptr;
    BadgeTip *badge_ = nullptr;
    ElidedTextLabel *label_ = nullptr;
    ElidedTextLabel *description_ = nullptr;
    bool selected_ = false;
    bool restyling_ = false;
};

} // namespace tavrin
