#pragma once

#include "app/modules/home/controllers/desktop_account_selector_model.h"
#include "app/modules/home/widgets/bars/top_bar_feed.h"
#include "theme/desktop_role_colors.h"

#include <QToolButton>

#include <functional>
#include <vector>

class QMenu;

namespace tavrin {

// The account-currency selector of the top bar: a bordered box (30 px
// high, 112 to 180 px wide) with a wallet glyph, "<currency> 账户" and a
// down arrow; its menu offers the broker's currencies with a radio mark and
// the masked account number, and choosing one switches the wallet's
// currency.
class DesktopAccountSelector : public QToolButton {
    Q_OBJECT

public:
    static constexpr int selectorHeight = 30;
    static constexpr int minimumSelectorWidth = 112;
    static constexpr int maximumSelectorWidth = 180;
    static constexpr int menuItemHeight = 48;
    static inline const QRgb checkedColor = desktopRoleColors(Brightness::dark).accent;

    struct Services {
        TopBarFeed<DesktopAccountSelectorModel::Inputs> inputs;
        std::function<void(CoinType)> changeCoin;

        // The wallet and page services of the application.
        static Services app();
    };

    explicit DesktopAccountSelector(Services services, QWidget *parent = nullptr);
    ~DesktopAccountSelector() override;

    QMenu *menu() const { return menu_; }
    // Fills the menu for the current inputs (also done before it opens).
    void rebuildMenu();
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void showInputs(const DesktopAccountSelectorModel::Inputs &inputs);
    void openMenu();

    Services services_;
    DesktopAccountSelectorModel::Inputs inputs_;
    QMenu *menu_ = nullptr;
    std::vector<Subscription> watches_;
};

} // namespace tavrin
