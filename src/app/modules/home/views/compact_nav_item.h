#pragma once

#include "app/modules/home/controllers/desktop_destination.h"

#include <QWidget>

class QLabel;

namespace tavrin {

class BadgeTip;

// One item of the compact face's bottom bar: its icon over a one-line
// label (a translation key), with an optional count badge; the selected
// item is filled with the primary colour and its label bold.
class CompactNavItem : public QWidget {
    Q_OBJECT

public:
    CompactNavItem(DesktopDestination destination, QWidget *parent = nullptr);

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
    QLabel *label_ = nullptr;
    bool selected_ = false;
    bool restyling_ = false;
};

} // namespace tavrin
