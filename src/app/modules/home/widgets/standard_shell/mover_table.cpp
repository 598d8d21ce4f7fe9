/*
 * Lays out a titled list of quote rows once, in the constructor; there is no way to change the
 * rows later, so new data means a new table. Headings and lines go through addColumns, which keeps
 * their columns aligned. The object names set while building are what lineTexts and showsNoRows
 * search for afterwards.
 */
#include "app/modules/home/widgets/standard_shell/mover_table.h"

#include "app/modules/home/widgets/standard_shell/controllers/market_movers.h"
#include "app/modules/home/widgets/standard_shell/shell_avatar.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// Fixed so that the change figures end at the same edge on each line, however long the ticker or
// price is.
constexpr int kChangeColumn = 74;
constexpr int kLineHeight = 29;

// The text is read as Latin-1, so it must not hold characters outside that set.
ShellText *heading(const char *text, Qt::Alignment alignment, QWidget *parent)
{
    auto *label = new ShellText(ShellTextSource::plain(QString::fromLatin1(text)), {10.5, 600, ShellTone::muted}, 1,
                                parent);
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

// Symbol 5 shares, price 4 shares, change a fixed right-aligned column.
void addColumns(QHBoxLayout *row, QWidget *symbol, QWidget *price, QWidget *change)
{
    // In a 300 px line the change column takes 74 and the two 6 px gaps take 12. The other 214 are
    // shared 5 to 4, about 119 for the symbol and 95 for the price.
    row->addWidget(symbol, 5);
    row->addWidget(price, 4);
    change->setFixedWidth(kChangeColumn);
    row->addWidget(change);
}

} // namespace

MoverTable::MoverTable(ShellTextSource title, ShellTone tone, const QList<MarketListRow> &rows, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("moverTable"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new ShellText(std::move(title), {13, 800, tone}, 1, this));
    column->addSpacing(6);
    auto *headings = new QHBoxLayout;
    headings->setSpacing(6);
    addColumns(headings, heading("Symbol", Qt::AlignLeft, this), heading("Price", Qt::AlignLeft, this),
               heading("Change", Qt::AlignRight, this));
    column->addLayout(headings);
    column->addSpacing(2);
    // The placeholder exists only for an empty list, which is what showsNoRows relies on.
    if (rows.isEmpty()) {
        auto *none = new ShellText(ShellTextSource::plain(QStringLiteral("--")), {12, 500, ShellTone::muted}, 1, this);
        none->setObjectName(QStringLiteral("moverNone"));
        column->addWidget(none);
    }
    for (const MarketListRow &row : rows) {
        auto *line = new QWidget(this);
        line->setObjectName(QStringLiteral("moverLine"));
        line->setFixedHeight(kLineHeight);
        auto *cells = new QHBoxLayout(line);
        cells->setContentsMargins(0, 0, 0, 0);
        cells->setSpacing(6);
        auto *symbol = new QWidget(line);
        auto *symbolRow = new QHBoxLayout(symbol);
        symbolRow->setContentsMargins(0, 0, 0, 0);
        symbolRow->setSpacing(6);
        auto *avatar = new ShellAvatar(ShellAvatar::Shape::round, 16, symbol);
        // No fallback text is set, so a row without a loadable logo shows the avatar's plain
        // neutral fill.
        avatar->setImageUrl(row.logo);
        symbolRow->addWidget(avatar);
        // The ticker sits one level deeper than the price and change, inside the symbol cell, but
        // carries the same object name so that lineTexts finds all three.
        auto *ticker = new ShellText(ShellTextSource::plain(row.ticker), {12, 800}, 1, symbol);
        ticker->setObjectName(QStringLiteral("moverCell"));
        symbolRow->addWidget(ticker, 1);
        auto *price = new ShellText(ShellTextSource::plain(row.bid.toString()), {12, 500, tone}, 1, line);
        price->setObjectName(QStringLiteral("moverCell"));
        auto *change = new ShellText(ShellTextSource::plain(moverPercentText(row.percent)), {12, 800, tone}, 1, line);
        change->setObjectName(QStringLiteral("moverCell"));
        change->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        addColumns(cells, symbol, price, change);
        column->addWidget(line);
    }
    // Takes up the spare height, so a short list stays packed at the top.
    column->addStretch(1);
}

// The search follows the order in which the children were created, depth first. The symbol cell is
// created before the price and the price before the change, so each entry reads ticker, price,
// change; creating them in another order would reorder the result.
QList<QStringList> MoverTable::lineTexts() const
{
    QList<QStringList> lines;
    for (const QWidget *line : findChildren<QWidget *>(QStringLiteral("moverLine"))) {
        QStringList texts;
        for (const ShellText *cell : line->findChildren<ShellText *>(QStringLiteral("moverCell")))
            texts << cell->text();
        lines << texts;
    }
    return lines;
}

bool MoverTable::showsNoRows() const { return findChild<QWidget *>(QStringLiteral("moverNone")) != nullptr; }

} // namespace tavrin
