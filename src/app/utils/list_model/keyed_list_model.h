#pragma once

#include "app/utils/list_model/coalesced_row_changes.h"
#include "app/utils/list_model/list_model_column.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>

#include <concepts>
#include <functional>
#include <utility>
#include <vector>

namespace tavrin {

// The one item model through which views show lists of typed rows (quotes,
// orders, positions): a table (a list when it has one column) over rows in
// arrival order, each identified by its key, with columns described by the
// caller.
//
// - `upsert` of a known key changes that row in place; the views hear of
//   in-place changes through CoalescedRowChanges, at most one dataChanged
//   per frame interval spanning the changed rows, so quote bursts never
//   flood the screen. A row equal to the one held changes nothing.
// - `upsert` of a new key appends the row and `remove` takes one out, each
//   signalled at once with exact insert and remove notifications: views
//   keep their selection, current row and scroll position, which a reset
//   would lose.
// - `setRows` replaces the whole list: with the same keys in the same order
//   it is a set of in-place changes; otherwise one model reset, since a
//   fresh list (a reload, another page) has no rows in common worth keeping.
template <typename Row, typename Key>
class KeyedListModel : public QAbstractTableModel {
public:
    using KeyOf = std::function<Key(const Row &)>;
    using Column = ListModelColumn<Row>;

    KeyedListModel(KeyOf keyOf, QList<Column> columns, QObject *parent = nullptr,
                   std::chrono::milliseconds frameInterval = CoalescedRowChanges::kFrameInterval)
        : QAbstractTableModel(parent), keyOf_(std::move(keyOf)), columns_(std::move(columns)),
          changes_([this](int first, int last) { reportChanged(first, last); }, frameInterval)
    {
    }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(columns_.size());
    }

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override
    {
        // Views ask with invalid indexes too; that is no fault worth a warning.
        if (!index.isValid() || index.model() != this || index.row() >= rowCount() || index.column() >= columnCount())
            return {};
        const Column &column = columns_.at(index.column());
        return column.data ? column.data(rows_[static_cast<std::size_t>(index.row())], role) : QVariant();
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columns_.size())
            return columns_.at(section).title;
        return QAbstractTableModel::headerData(section, orientation, role);
    }

    // Adds the row, or replaces the row of the same key.
    void upsert(Row row)
    {
        const Key key = keyOf_(row);
        const auto found = rowOfKey_.constFind(key);
        if (found != rowOfKey_.cend()) {
            replaceAt(found.value(), std::move(row));
            return;
        }
        const int at = static_cast<int>(rows_.size());
        beginInsertRows({}, at, at);
        rows_.push_back(std::move(row));
        rowOfKey_.insert(key, at);
        endInsertRows();
        changes_.rowsInserted(at, 1);
    }

    // Removes the row of the key; false when there is none.
    bool remove(const Key &key)
    {
        const auto found = rowOfKey_.constFind(key);
        if (found == rowOfKey_.cend())
            return false;
        const int at = found.value();
        beginRemoveRows({}, at, at);
        rows_.erase(rows_.begin() + at);
        rowOfKey_.erase(found);
        for (auto it = rowOfKey_.begin(); it != rowOfKey_.end(); ++it) {
            if (it.value() > at)
                --it.value();
        }
        endRemoveRows();
        changes_.rowsRemoved(at, 1);
        return true;
    }

    // Replaces the list; of rows that share a key the last one is kept, in
    // the place of the first.
    void setRows(std::vector<Row> rows)
    {
        QHash<Key, int> index;
        index.reserve(qsizetype(rows.size()));
        bool repeated = false;
        for (std::size_t i = 0; i < rows.size() && !repeated; ++i) {
            const Key key = keyOf_(rows[i]);
            repeated = index.contains(key);
            index.insert(key, static_cast<int>(i));
        }
        if (repeated) {
            // Rarely: the list is built again without the repeats (a row's
            // move may cost as much as its copy, so only then).
            std::vector<Row> unique;
            unique.reserve(rows.size());
            index.clear();
            for (Row &row : rows) {
                const Key key = keyOf_(row);
                const auto found = index.constFind(key);
                if (found != index.cend()) {
                    unique[static_cast<std::size_t>(found.value())] = std::move(row);
                } else {
                    index.insert(key, static_cast<int>(unique.size()));
                    unique.push_back(std::move(row));
                }
            }
            rows = std::move(unique);
        }
        if (index == rowOfKey_) {
            for (std::size_t i = 0; i < rows.size(); ++i)
                replaceAt(static_cast<int>(i), std::move(rows[i]));
            return;
        }
        beginResetModel();
        rows_ = std::move(rows);
        rowOfKey_ = std::move(index);
        changes_.clear();
        endResetModel();
    }

    // The row of the key, or nullptr; valid until the next change.
    const Row *find(const Key &key) const
    {
        const auto found = rowOfKey_.constFind(key);
        return found == rowOfKey_.cend() ? nullptr : &rows_[static_cast<std::size_t>(found.value())];
    }
    // The position of the key's row, or -1.
    int rowOf(const Key &key) const { return rowOfKey_.value(key, -1); }
    const Row &rowAt(int row) const { return rows_.at(static_cast<std::size_t>(row)); }
    const std::vector<Row> &rows() const noexcept { return rows_; }

private:
    void replaceAt(int at, Row row)
    {
        Row &held = rows_[static_cast<std::size_t>(at)];
        if constexpr (std::equality_comparable<Row>) {
            if (held == row)
                return;
        }
        held = std::move(row);
        changes_.rowChanged(at);
    }

    void reportChanged(int first, int last)
    {
        if (columns_.isEmpty() || last >= rowCount())
            return;
        emit dataChanged(index(first, 0), index(last, columnCount() - 1));
    }

    KeyOf keyOf_;
    QList<Column> columns_;
    std::vector<Row> rows_;
    QHash<Key, int> rowOfKey_;
    CoalescedRowChanges changes_;
};

} // namespace tavrin
