#pragma once

#include "app/modules/home/widgets/standard_shell/controllers/standard_shell_feeds.h"
#include "app/modules/home/widgets/standard_shell/shell_text.h"

#include <QWidget>

namespace tavrin {

// One movers table: its title, the "Symbol", "Price" and "Change"
// headings and a 29 px line per row (avatar and ticker, bid, signed
// percent), every figure in the table's tone; "--" without rows. Lines do
// not react to taps.
class MoverTable : public QWidget {
    Q_OBJECT

public:
    MoverTable(ShellTextSource title, ShellTone tone, const QList<MarketListRow> &rows, QWidget *parent = nullptr);

    // The shown texts of each line: ticker, price, change.
    QList<QStringList> lineTexts() const;
    bool showsNoRows() const;
};

} // namespace tavrin
