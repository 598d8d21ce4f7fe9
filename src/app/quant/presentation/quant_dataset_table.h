#pragma once

#include "app/quant/presentation/controllers/quant_market_dataset.h"
#include "app/utils/list_model/keyed_list_model.h"

#include <QListView>
#include <QStyledItemDelegate>

#include <functional>

namespace tavrin {

class QuantDatasetPanelState;

// The columns of the dataset table, left to right, with their widths.
struct QuantDatasetColumns {
    static constexpr int rowHeight = 41;
    static constexpr int headerHeight = 36;
    static const QList<int> &widths();
    // "数据集" ... "操作" (the check box column has no title).
    static const QStringList &titles();
    static int totalWidth();
    // The left edge of a column.
    static int left(int column);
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

signals:
    void tickToggled(const QString &datasetId, bool ticked);
    void viewRequested(const QString &datasetId);
    void deleteRequested(const QString &datasetId);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QRect inRow(int row, QRect local) const;

    QuantDatasetPanelState &state_;
    QuantDatasetListModel *model_;
};

// Draws the rows of the table.
class QuantDatasetRowDelegate : public QStyledItemDelegate {
public:
    QuantDatasetRowDelegate(QuantDatasetPanelState &state, QObject *parent);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // Row-local rectangles of the controls.
    static QRect checkBox();
    static QRect viewButton();
    static QRect deleteButton();

private:
    QuantDatasetPanelState &state_;
};

// The table's header row: the check box and the titles with their sort
// marks, following the body's sideways scroll.
class QuantDatasetTableHeader : public QWidget {
    Q_OBJECT

public:
    explicit QuantDatasetTableHeader(QWidget *parent = nullptr);
    void setOffset(int x);
    void setTicked(bool ticked);
    QRect checkRect() const;

signals:
    void tickToggled(bool ticked);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int offset_ = 0;
    bool ticked_ = false;
};

// A check box drawn in the palette's colours.
void paintDatasetCheck(QPainter &painter, const QRect &box, bool ticked, const QWidget *context);

} // namespace tavrin
