#pragma once

#include <QList>
#include <QString>

namespace tavrin {

// One column of the order table: its Chinese label, its share of the
// width (the same in the header and in every row) and whether its texts
// sit at the right edge.
struct PositionTableColumn {
    QString label;
    int weight = 9;
    bool alignEnd = false;

    bool operator==(const PositionTableColumn &) const = default;
};

// The columns of a tab of the order table. marginColumn: the fifth column
// of the positions tab shows the margin amount ("成交额").
QList<PositionTableColumn> positionTableColumns(const QString &tab, bool marginColumn);

} // namespace tavrin
