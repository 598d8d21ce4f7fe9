#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace tavrin {

enum class ResultRowTint { none, stripe, selected };

// The paging of one result table: 12 rows a page, the page clamped into
// the pages the rows fill now, so that a table that lost rows shows its last
// remaining page. Stripes and keys follow a row's index in the whole list.
class ResultTablePages {
public:
    static constexpr qsizetype rowsPerPage = 12;
    static constexpr int minimumColumnWidth = 116;

    ResultTablePages(qsizetype rowCount, qsizetype page);

    qsizetype rowCount() const noexcept { return rows_; }
    qsizetype pageCount() const noexcept { return pages_; }
    qsizetype page() const noexcept { return page_; }
    // Indices [first, end) of the rows on the page.
    qsizetype first() const noexcept { return page_ * rowsPerPage; }
    qsizetype end() const noexcept;
    bool hasPager() const noexcept { return pages_ > 1; }
    bool canGoBack() const noexcept { return page_ >= 1; }
    bool canGoForward() const noexcept { return page_ < pages_ - 1; }
    // "1/2 · 13 " followed by the given unit word.
    QString pagerLabel(const QString &unit) const;

    // Never narrower than 116 px a column; a narrow panel scrolls sideways.
    static int gridWidth(int available, qsizetype columns);
    static QString rowKey(const QStringList &rowIds, qsizetype index);
    static ResultRowTint tint(const QStringList &rowIds, const std::optional<QString> &selected, qsizetype index);

private:
    qsizetype rows_;
    qsizetype pages_;
    qsizetype page_;
};

} // namespace tavrin
