#pragma once

#include "app/modules/home/views/home_nav_entry.h"

class QLabel;

namespace tavrin {

class ElidedTextLabel;

// One entry of the standard shell's rail: the icon on a 38 px tile with a
// count badge, the translated label over the one-line description; the
// selected entry casts a soft shadow.
class DesktopNavItem : public HomeNavEntry {
    Q_OBJECT

public:
    explicit DesktopNavItem(DesktopDestination destination, QWidget *parent = nullptr);

    QString labelText() const;

protected:
    void restyle() override;

private:
    QLabel *icon_ = nullptr;
    ElidedTextLabel *label_ = nullptr;
    ElidedTextLabel *description_ = nullptr;
};

} // namespace tavrin
