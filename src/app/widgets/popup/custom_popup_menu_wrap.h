#pragma once

#include "app/utils/clock/timer.h"
#include "app/utils/popup/popup_menu_controller.h"
#include "app/utils/reactive/subscription.h"
#include "app/widgets/popup/item_model.h"

#include <QPointer>
#include <QWidget>

namespace tavrin {

class PopupMenuPanel;

// A message bubble with its long-press menu: a row as narrow as the
// bubble, at the end of the line for the user's own messages and at the
// start for others'. A long press on the bubble opens the menu of its
// entries; choosing one closes the menu and then runs its action.
class CustomPopupMenuWrap : public QWidget {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds longPress{500};

    CustomPopupMenuWrap(Qt::Alignment alignment, const QList<ItemModel> &items, QWidget *child,
                        QWidget *parent = nullptr);
    ~CustomPopupMenuWrap() override;

    // What a long press does: opens the menu unless a recent press outside
    // it keeps it closed.
    void openMenu();

    const PopupMenuController &controller() const { return controller_; }
    // The menu window; null until it was first opened.
    PopupMenuPanel *menu() const { return menu_; }
    QWidget *child() const { return child_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<ItemModel> items_;
    QWidget *child_;
    PopupMenuController controller_;
    QPointer<PopupMenuPanel> menu_;
    Timer pressTimer_;
    QPoint pressAt_;
    Subscription showingSubscription_;
};

} // namespace tavrin
