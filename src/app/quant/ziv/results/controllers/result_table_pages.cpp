/*
 * Works out which rows of a list a table page covers, and the pager text, grid width, row key and
 * tint that go with it. The constructor fixes a valid page once, and the range and label are
 * derived from it.
 */
#include "app/quant/ziv/results/controllers/result_table_pages.h"

#include <algorithm>

namespace tavrin {

using namespace Qt::StringLiterals;

// The members are initialised in their declared order, each from the one before. 13 rows give (13
// + 11) / 12 = 2 pages, and a requested page 5 becomes 1; an empty list still has one page.
ResultTablePages::ResultTablePages(qsizetype rowCount, qsizetype page)
    : rows_(std::max<qsizetype>(0, rowCount)),
      pages_(std::max<qsizetype>(1, (rows_ + rowsPerPage - 1) / rowsPerPage)),
      page_(std::clamp<qsizetype>(page, 0, pages_ - 1))
{
}

qsizetype ResultTablePages::end() const noexcept
{
    // The last page may be partly filled: with 13 rows page 1 ends at 13, not at 24.
    return std::min(rows_, first() + rowsPerPage);
}

QString ResultTablePages::pagerLabel(const QString &unit) const
{
    return QString::number(page_ + 1) + u'/' + QString::number(pages_) + u" · "_s + QString::number(rows_) + u' ' + unit;
}

int ResultTablePages::gridWidth(int available, qsizetype columns)
{
    return std::max<int>(available, int(minimumColumnWidth * columns));
}

QString ResultTablePages::rowKey(const QStringList &rowIds, qsizetype index)
{
    const QString id = rowIds.isEmpty() ? QString::number(index) : rowIds.value(index);
    return u"result-table-row-"_s + id;
}

ResultRowTint ResultTablePages::tint(const QStringList &rowIds, const std::optional<QString> &selected, qsizetype index)
{
    if (!rowIds.isEmpty() && selected && index < rowIds.size() && rowIds.at(index) == *selected)
        return ResultRowTint::selected;
    return index % 2 == 1 ? ResultRowTint::stripe : ResultRowTint::none;
}

} // namespace tavrin
