#pragma once

#include "app/modules/home/views/home_nav_entry.h"

class QLabel;

namespace tavrin {

// One item of the compact face's bottom bar: its icon over a one-line
// label (a translation key); the selected item's label is bold.
class CompactNavItem : public HomeNavEntry {
    Q_OBJECT

public:
    explicit CompactNavItem(DesktopDestination destination, QWidget *parent = nullptr);

    QString labelText() const;

protected:
    void restyle() override;

private:
    QLabel *icon_ = nullptr;
    QLabel *label_ = nullptr;
};

} // namespace tavrin
