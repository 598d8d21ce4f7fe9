#pragma once

#include "app/modules/home/views/full_desktop_assets_positions/controllers/assets_positions_state.h"
#include "app/modules/home/widgets/dialogs/controllers/asset_position_action.h"
#include "app/utils/clock/clock_animation.h"
#include "app/utils/clock/frame_repaint_gate.h"
#include "app/utils/list_model/keyed_list_model.h"
#include "app/widgets/chart/view_models/animated_number_state.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QRegion>
#include <QStyledItemDelegate>
#include <QTableView>

#include <array>
#include <functional>
#include <memory>
#include <vector>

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
    // The ticker and the name as the search matches them.
    QString foldedTicker;
    QString foldedName;

    static AssetsPositionRow of(const AssetsPositionsWorkspaceState &state, const OrderItemDTO &position, QString key);
    // This row with the position's profit of now: a push changes nothing
    // else a row shows.
    AssetsPositionRow withProfit(const AssetsPositionsWorkspaceState &state) const;
    // The other row shows the same cells but the profit.
    bool differsOnlyInProfit(const AssetsPositionRow &other) const;
    bool actionEnabled(AssetPositionAction action) const;
    // "assets-position-" + the action's name + "-" + the order id.
    QString viewKey(AssetPositionAction action) const;

    bool operator==(const AssetsPositionRow &other) const
    {
        return key == other.key && texts == other.texts && enabled == other.enabled && profit == other.profit;
    }
};

// Every row of the book by key, coalescing in-place changes to one repaint
// per frame.
using AssetsAllPositionRows = KeyedListModel<AssetsPositionRow, QString>;

// The rows the table shows: the one model of all rows seen through the
// market filter and the search, in its order. A new filter re-evaluates
// which rows pass and tells the views with at most one insert or remove
// and one in-place change, never a reset, and builds no row; a reset of
// all rows (a reload) is one reset here. The header's titles follow the
// language.
class AssetsPositionsModel : public QAbstractTableModel {
public:
    using Filter = std::function<bool(const AssetsPositionRow &)>;

    explicit AssetsPositionsModel(AssetsAllPositionRows &all, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Shows the rows that pass; none shows them all.
    void setFilter(Filter filter);
    // The shown row; valid until the next change.
    const AssetsPositionRow &rowAt(int row) const;
    // The shown row of the key, or nullptr.
    const AssetsPositionRow *find(const QString &key) const;
    // Where the key's row shows, or -1.
    int rowOf(const QString &key) const;
    // The shown rows in order.
    std::vector<AssetsPositionRow> rows() const;

private:
    std::vector<int> passing() const;
    void show(std::vector<int> next);
    void allReset();
    void allChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight);

    AssetsAllPositionRows &all_;
    Filter filter_;
    // The rows of all shown, ascending.
    std::vector<int> shown_;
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

    // The rows shown, through the filter.
    AssetsPositionsModel &rows() noexcept { return *shown_; }
    const AssetsPositionsModel &rows() const noexcept { return *shown_; }
    // Every row, shown or not.
    AssetsAllPositionRows &allRows() noexcept { return *model_; }
    AssetsProfitRolls &rolls() noexcept { return rolls_; }
    // All rows of now; a pushed profit of one row changes only that row,
    // shown or not.
    void setRows(std::vector<AssetsPositionRow> rows);
    void updateRow(AssetsPositionRow row);
    // Which rows show; the rows stay as they are.
    void setFilter(AssetsPositionsModel::Filter filter);
    // The width the table's columns take.
    int tableWidth() const;
    // The index of the action cell with that view key, invalid when none.
    QModelIndex actionCell(const QString &viewKey) const;
    // Taps an action cell as the pointer does.
    void tap(const QModelIndex &index);

    // What the cells of one paint are drawn with: the scheme's colours and
    // the cells' font, taken at the start of each paint.
    struct CellStyle {
        QColor text;
        QColor accent;
        QColor muted;
        QColor rise;
        QColor fall;
        QColor stripe;
        // The table's own ground, under the rows without a stripe.
        QColor ground;
        bool dark = false;
        QFont font;
        QString fontKey;
        QFontMetrics metrics;
        double ratio = 1;

        static CellStyle of(const QWidget &table);
    };
    const CellStyle &cellStyle() const noexcept { return cellStyle_; }

signals:
    void actionRequested(const QString &key, AssetPositionAction action);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    // Changed rows on screen are painted with the rolling cells, once per
    // display frame; rows off screen cost nothing.
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                     const QList<int> &roles = QList<int>()) override;

private:
    void layoutColumns();
    void repaintLater(const QRect &area);

    CellStyle cellStyle_;
    AssetsAllPositionRows *model_;
    AssetsPositionsModel *shown_;
    AssetsProfitRolls rolls_;
    QRegion dirty_;
    // The rows changed in place since the model last told, each with
    // whether only its profit changed.
    QHash<QString, bool> changedRows_;
    bool refiltering_ = false;
    // A new filter moved rows into others' places.
    bool refiltered_ = false;
    // The gate's repaint of the changed cells is under way.
    bool repaintingDirty_ = false;
    FrameRepaintGate gate_;
};

} // namespace tavrin
