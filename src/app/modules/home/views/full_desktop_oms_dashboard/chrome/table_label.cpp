/*
 * Hands one text to the ChromeLabel base and sets its side; a displayText that is present wins
 * even when it is empty.
 */
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/table_label.h"

#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/trade_desk_palette.h"

namespace tavrin {

TableLabel::TableLabel(QString text, bool alignEnd, std::optional<QString> displayText, QWidget *parent)
    : ChromeLabel(displayText.value_or(std::move(text)), 10, &TradeDeskPalette::muted, parent)
{
    setAlignment((alignEnd ? Qt::AlignTrailing : Qt::AlignLeading) | Qt::AlignVCenter);
}

} // namespace tavrin
