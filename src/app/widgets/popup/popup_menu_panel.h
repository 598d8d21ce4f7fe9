#pragma once

#include "app/widgets/popup/item_model.h"
#include "theme/kit_role_colors.h"

#include <QList>
#include <QWidget>

namespace tavrin {

class PopupMenuController;
class PopupMenuEntry;

// The open menu of a message: a frameless pop-up window with the entries
// side by side on a dark rounded surface (wrapping to further lines when
// they do not fit) and an arrow pointing at the message, placed above it
// when there is room, else below. Pressing outside it closes it.
class PopupMenuPanel : public QWidget {
    Q_OBJECT

public:
    static constexpr QRgb fill = kitRoleColors(Brightness::dark).popupMenu;
    static constexpr int radius = 10;
    static constexpr int arrowSize = 10;
    static constexpr int margin = 10;

    PopupMenuPanel(const QList<ItemModel> &items, PopupMenuController &controller, const QString &fontFamily);

    // Opens the menu at the anchor (global coordinates) on a screen of
    // that area.
    void showAt(const QRect &anchor, const QRect &screen);
    // Lays the menu out and moves it beside the anchor without showing it;
    // the coordinates are those of the menu's parent (the screen for the
    // window).
    void place(const QRect &anchor, const QRect &screen);

    const QList<PopupMenuEntry *> &entries() const { return entries_; }
    bool arrowBelow() const { return arrowBelow_; }
    // Closes the menu for a back navigation: no block on opening it again.
    void dismiss();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void choose(int index);
    // Lays the entries out in lines no wider than the width; gives the
    // size of the surface.
    QSize arrange(int widest);

    QList<ItemModel> items_;
    QList<PopupMenuEntry *> entries_;
    PopupMenuController &controller_;
    bool arrowBelow_ = true;
    int arrowX_ = 0;
    bool closingOnPurpose_ = false;
};

} // namespace tavrin
