#pragma once

#include "app/quant/ziv/results/controllers/result_section_rows.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace tavrin {

// The paged table of every results section: a header and the rows of one
// page in a sideways-scrolling grid of columns at least 116 px wide, with
// a pager below when the rows fill more than one page. The page lives in
// `page`, which the caller keeps per identity so that a rebuild keeps it
// and a new identity starts on page 0.
class ResultTable : public QWidget {
    Q_OBJECT

public:
    ResultTable(ResultTableRows rows, std::optional<QString> selectedId, std::function<void(const QString &)> onSelect,
                std::shared_ptr<qsizetype> page, QWidget *parent = nullptr);

    qsizetype page() const noexcept { return *page_; }
    // The grid's width for the width the table has now.
    int gridWidth() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // A row slot of the grid and its cells, handed a record on each page.
    struct RowView {
        QWidget *row;
        QList<QWidget *> cells;
    };

    void rebuild();
    void turnPage(qsizetype step);
    void showPage();
    void fitGrid();
    QWidget *buildGrid(qsizetype slotCount);

    ResultTableRows rows_;
    std::optional<QString> selectedId_;
    std::function<void(const QString &)> onSelect_;
    std::shared_ptr<qsizetype> page_;
    QVBoxLayout *column_ = nullptr;
    QScrollArea *scroll_ = nullptr;
    QWidget *grid_ = nullptr;
    std::vector<RowView> rowViews_;
    QLabel *pageLabel_ = nullptr;
    QToolButton *back_ = nullptr;
    QToolButton *next_ = nullptr;
};

} // namespace tavrin
