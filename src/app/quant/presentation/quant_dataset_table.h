#pragma once

#include "app/quant/presentation/controllers/quant_market_dataset.h"
#include "app/utils/list_model/keyed_list_model.h"

#include <QListView>
#include <QStyledItemDelegate>

#include <functional>

namespace tavrin {

class QuantDatasetPanelState;

// The columns of the dataset table, left to right, with their widths: the
// set widths, or, in a table narrower than those, narrower text columns
// down to a floor each, so that the actions stay in sight; narrower still,
// the table scrolls sideways.
class QuantDatasetColumns {
public:
    static constexpr int rowHeight = 41;
    static constexpr int headerHeight = 36;
    static const QList<int> &setWidths();
    // "数据集" ... "操作" (the check box column has no title).
    static const QStringList &titles();
    // The widths for a table of that width (0: the set widths).
    static QuantDatasetColumns fitted(int room);

    QuantDatasetColumns() : widths_(setWidths()) {}
    explicit QuantDatasetColumns(QList<int> widths) : widths_(std::move(widths)) {}

    const QList<int> &widths() const noexcept { return widths_; }
    int totalWidth() const;
    // The left edge of a column.
    int left(int column) const;

private:
    QList<int> widths_;
};

using QuantDatasetListModel = KeyedListModel<QuantMarketDataset, QString>;

// The body of the dataset table: one painted row per dataset, in the
// repository's order, on the list model. Clicks on a row's check box and
// on its two buttons are told by the signals; the row content is drawn,
// not built, so a rebuild costs no widgets.
class QuantDatasetTable : public QListView {
    Q_OBJECT

public:
    QuantDatasetTable(QuantDatasetPanelState &state, QWidget *parent = nullptr);

    QuantDatasetListModel &rows() { return *model_; }
    // The on-screen rectangles of a row's controls (tests click them).
    QRect checkRect(int row) const;
    QRect viewButtonRect(int row) const;
    QRect deleteButtonRect(int row) const;
    const QuantDatasetColumns &columns() const noexcept { return columns_; }

signals:
    void columnsChanged(const QList<int> &widths);
    void tickToggled(const QString &datasetId, bool ticked);
    void viewRequested(const QString &datasetId);
    void deleteRequested(const QString &datasetId);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QRect inRow(int row, QRect local) const;

    QuantDatasetPanelState &state_;
    QuantDatasetColumns columns_;
    QuantDatasetListModel *model_;
};

// Draws the rows of the table.
class QuantDatasetRowDelegate : public QStyledItemDelegate {
public:
    // The columns are the table's, which outlives its delegate.
    QuantDatasetRowDelegate(QuantDatasetPanelState &state, const QuantDatasetColumns &columns, QObject *parent);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // Row-local rectangles of the controls.
    static QRect checkBox();
    static QRect viewButton(const QuantDatasetColumns &columns);
    static QRect deleteButton(const QuantDatasetColumns &columns);

private:
    QuantDatasetPanelState &state_;
    const QuantDatasetColumns &columns_;
};

// The table's header row: the check box and the titles with their sort
// marks, following the body's sideways scroll.
class QuantDatasetTableHeader : public QWidget {
    Q_OBJECT

public:
    explicit QuantDatasetTableHeader(QWidget *parent = nullptr);
    void setOffset(int x);
    void setTicked(bool ticked);
    // The body's columns, which the titles follow.
    void setColumns(const QList<int> &widths);
    QRect checkRect() const;

signals:
    void tickToggled(bool ticked);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QuantDatasetColumns columns_;
    int offset_ = 0;
    bool ticked_ = false;
};

// A check box drawn in the palette's colours.
void paintDatasetCheck(QPainter &painter, const QRect &box, bool ticked, const QWidget *context);

} // namespace tavrin
