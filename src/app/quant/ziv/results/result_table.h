#pragma once

#include "app/quant/ziv/results/controllers/result_section_rows.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QScrollArea;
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
    void rebuild();
    void fitGrid();
    QWidget *buildGrid();

    ResultTableRows rows_;
    std::optional<QString> selectedId_;
    std::function<void(const QString &)> onSelect_;
    std::shared_ptr<qsizetype> page_;
    QVBoxLayout *column_ = nullptr;
    QScrollArea *scroll_ = nullptr;
    QWidget *grid_ = nullptr;
};

} // namespace tavrin
