#pragma once

#include "app/modules/home/views/full_desktop_quant_dashboard/controllers/quant_strategy_list.h"
#include "app/utils/list_model/keyed_list_model.h"
#include "app/utils/reactive/subscription.h"

#include <QListView>
#include <QWidget>

#include <functional>

class QAction;
class QAbstractButton;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace tavrin {

class FullDesktopQuantDashboardState;

// One shown entry of the strategy list.
struct QuantStrategyRow {
    QuantStrategyEntry entry;
    QString strategyId;
    bool selected = false;

    friend bool operator==(const QuantStrategyRow &, const QuantStrategyRow &) = default;
};

// The entries of the browser, 40 high each: a chart icon, the name over the
// version label, the running dot and the menu button at the end. A tap
// selects the entry; the menu button and a right-click open its menu.
class QuantStrategyListView final : public QListView {
    Q_OBJECT

public:
    static constexpr int rowHeight = 40;
    // The row's object-like key, "quant-strategy-menu-" and the id.
    static constexpr int menuKeyRole = Qt::UserRole + 1;

    using Open = std::function<void(const QString &name, const QPoint &globalPosition)>;

    QuantStrategyListView(std::function<void(const QString &)> select, Open openMenu, QWidget *parent = nullptr);

    KeyedListModel<QuantStrategyRow, QString> &rows() noexcept { return model_; }
    // The menu button of a shown row, in the view's coordinates.
    QRect menuButtonRect(int row) const;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    KeyedListModel<QuantStrategyRow, QString> model_;
    std::function<void(const QString &)> select_;
    Open openMenu_;
};

// The body of the "策略列表" panel: the count with the import and new
// buttons, the search field, the sort choice and the matching entries.
class QuantStrategyBrowser final : public QWidget {
    Q_OBJECT

public:
    struct Actions {
        std::function<void()> newStrategy;
        QuantStrategyListView::Open openMenu;
        // Imports a project file; none leaves the import button disabled.
        std::function<void()> importProject = {};
    };

    QuantStrategyBrowser(FullDesktopQuantDashboardState &state, Actions actions, QWidget *parent = nullptr);

    QuantStrategyListView *list() const noexcept { return list_; }
    QLineEdit *search() const noexcept { return search_; }
    QLabel *count() const noexcept { return count_; }
    // Follows the state now.
    void refresh();

protected:
    void changeEvent(QEvent *event) override;

private:
    // The texts and colours of the header, the search and the sort, in the
    // interface language and scheme.
    void applyLook();

    FullDesktopQuantDashboardState &state_;
    QLabel *count_;
    QAbstractButton *import_;
    QPushButton *create_;
    QLineEdit *search_;
    QAction *clear_;
    QPushButton *sort_;
    QMenu *sortMenu_;
    QuantStrategyListView *list_;
    Subscription watch_;
    bool lookQueued_ = false;
    bool lookDark_ = false;
};

} // namespace tavrin
