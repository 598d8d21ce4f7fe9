#pragma once

#include "app/modules/home/views/full_desktop_assets_positions/controllers/assets_positions_state.h"
#include "app/modules/home/widgets/dialogs/controllers/asset_position_action.h"
#include "app/utils/clock/clock_animation.h"
#include "app/utils/clock/frame_repaint_gate.h"
#include "app/utils/list_model/keyed_list_model.h"
#include "app/widgets/chart/view_models/animated_number_state.h"

#include <QHash>
#include <QRegion>
#include <QStyledItemDelegate>
#include <QTableView>

#include <array>
#include <memory>

namespace tavrin {

class FullDesktopInstrumentIcon;

// One row of the position table: the position, its translated cell texts
// and which of its actions are enabled.
struct AssetsPositionRow {
    QString key;
    // Shared: rows are copied whenever a search or filter keeps them.
    std::shared_ptr<const OrderItemDTO> position = std::make_shared<const OrderItemDTO>();
    std::optional<Decimal> profit;
    std::array<QString, 11> texts;
    std::array<bool, 3> enabled{}; // take profit, stop loss, close

    static AssetsPositionRow of(const AssetsPositionsWorkspaceState &state, const OrderItemDTO &position, QString key);
    bool actionEnabled(AssetPositionAction action) const;
    // "assets-position-" + the action's name + "-" + the order id.
    QString viewKey(AssetPositionAction action) const;

    bool operator==(const AssetsPositionRow &other) const
    {
        return key == other.key && texts == other.texts && enabled == other.enabled && profit == other.profit;
    }
};

// The rows by key, coalescing in-place changes to one repaint per frame;
// the header's titles follow the language.
class AssetsPositionsModel : public KeyedListModel<AssetsPositionRow, QString> {
public:
    using KeyedListModel::KeyedListModel;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
};

// The table's item roles beyond the display text.
enum AssetsPositionRole {
    viewKeyRole = Qt::UserRole + 1, // an action cell's view key
    enabledRole,                    // an action cell is enabled
    iconRole,                       // the first cell's logo text
    profitSignRole,                 // -1, 0 or 1 for the profit cell
};

// The count-up of the profit cells: a pushed profit rolls from the value
// on screen to the new one over 240 ms on the clock; the other cells
// change at once.
class AssetsProfitRolls {
public:
    // The cell went from the previous text to this one; answers true when
    // it now rolls.
    bool set(const QString &key, const QString &previous, const QString &text, const std::function<void()> &repaint);
    // What the cell shows now.
    QString shown(const QString &key, const QString &text) const;
    bool isRolling(const QString &key) const;
    void clear() { rolls_.clear(); }

private:
    struct Roll {
        explicit Roll(const QString &text) : state(text), animation(std::chrono::milliseconds(240)) {}
        AnimatedNumberState state;
        AnimatedNumberInputs inputs;
        ClockAnimation animation;
    };
    QHash<QString, std::shared_ptr<Roll>> rolls_;
};

// The position table: a header 30 px high over rows of 42 px, as wide as
// the view but at least 1220 px (it scrolls sideways when narrower),
// columns by their weights; a tap on an enabled action cell reports the
// row and the action.
class AssetsPositionsTable : public QTableView {
    Q_OBJECT

public:
    static constexpr int minimumTableWidth = 1220;
    static constexpr int headerHeight = 30;
    static constexpr int headerPadding = 10;
    static constexpr int rowHeight = 42;

    explicit AssetsPositionsTable(QWidget *parent = nullptr);
    ~AssetsPositionsTable() override;

    AssetsPositionsModel &rows() noexcept { return *model_; }
    AssetsProfitRolls &rolls() noexcept { return rolls_; }
    // The rows of now; a pushed profit of one row changes only that row.
    void setRows(std::vector<AssetsPositionRow> rows);
    void updateRow(AssetsPositionRow row);
    // The width the table's columns take.
    int tableWidth() const;
    // The index of the action cell with that view key, invalid when none.
    QModelIndex actionCell(const QString &viewKey) const;
    // Taps an action cell as the pointer does.
    void tap(const QModelIndex &index);

signals:
    void actionRequested(const QString &key, AssetPositionAction action);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    // Changed rows on screen are painted with the rolling cells, once per
    // display frame; rows off screen cost nothing.
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                     const QList<int> &roles = QList<int>()) override;

private:
    void layoutColumns();
    void repaintLater(const QRect &area);

    AssetsPositionsModel *model_;
    AssetsProfitRolls rolls_;
    QRegion dirty_;
    FrameRepaintGate gate_;
};

} // namespace tavrin
