/*
 * Builds the body of a side card from a small value struct. The constructor passes its values to
 * setValues, which makes a fresh set of rows through marketStatusRow and hands them to setBody.
 * The query methods read the built widgets back by object name or type, so they report what is on
 * screen rather than what values_ holds.
 */
#include "app/modules/home/widgets/standard_shell/market_status_card.h"

#include "app/widgets/alerts/market_close_alert_widget.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tavrin {

// The label goes into the row's object name, as in "statusRow:Unread", which is the key rowValue
// searches by. Changing either name here breaks that lookup.
QWidget *marketStatusRow(const QString &label, const QString &value, QWidget *parent)
{
    auto *row = new QWidget(parent);
    row->setObjectName(QStringLiteral("statusRow:") + label);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 2, 0, 2);
    layout->addWidget(new ShellText(ShellTextSource::plain(label), {12.5, 500, ShellTone::muted}, 1, row), 1);
    auto *shown = new ShellText(ShellTextSource::plain(value), {12.5, 800}, 1, row);
    shown->setObjectName(QStringLiteral("statusValue"));
    shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(shown, 1);
    return row;
}

MarketStatusCard::MarketStatusCard(const MarketStatusValues &values, QWidget *parent)
    : StandardShellSideCard(ShellTextSource::desktop(QStringLiteral("状态")), nullptr, nullptr, parent)
{
    setObjectName(QStringLiteral("marketStatusCard"));
    setValues(values);
}

// Equal values leave the rows alone. The body() test matters on the constructor's call: default
// values would equal the untouched values_, and the card would stay without rows.
void MarketStatusCard::setValues(const MarketStatusValues &values)
{
    if (body() && values == values_)
        return;
    values_ = values;
    auto *rows = new QWidget(this);
    auto *column = new QVBoxLayout(rows);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(marketStatusRow(QStringLiteral("Market"), values_.marketLabel, rows));
    column->addWidget(
        marketStatusRow(QStringLiteral("Session"), values_.open ? QStringLiteral("Open") : QStringLiteral("Closed"), rows));
    column->addWidget(marketStatusRow(QStringLiteral("Unread"), QString::number(values_.unread), rows));
    // A notice that arrives with an open market is ignored.
    if (!values_.open && !values_.closedNotice.isEmpty()) {
        column->addSpacing(6);
        column->addWidget(new MarketCloseAlertWidget(values_.closedNotice, {}, rows));
    }
    setBody(rows);
}

// Gives an empty string when there is no body yet or no row has this label.
QString MarketStatusCard::rowValue(const QString &label) const
{
    const auto *row = body() ? body()->findChild<QWidget *>(QStringLiteral("statusRow:") + label) : nullptr;
    const auto *value = row ? row->findChild<ShellText *>(QStringLiteral("statusValue")) : nullptr;
    return value ? value->text() : QString();
}

bool MarketStatusCard::showsClosedAlert() const
{
    return body() && body()->findChild<MarketCloseAlertWidget *>() != nullptr;
}

} // namespace tavrin
