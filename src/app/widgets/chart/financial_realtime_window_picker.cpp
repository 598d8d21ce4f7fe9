/*
 * A button that shows the current real-time window and opens a menu of the available lengths.
 * Texts are made in refresh, which runs on construction, on new fields and on a language change. A
 * choice is only reported through onChanged; the shown value changes once the host hands back new
 * fields.
 */
#include "app/widgets/chart/financial_realtime_window_picker.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/widgets/chart/chart_popup_menu.h"

#include <QEvent>

namespace tavrin {

namespace {

constexpr int menuOffset = 4;

} // namespace

FinancialRealtimeWindowPicker::FinancialRealtimeWindowPicker(FinancialRealtimeWindowPickerFields fields,
                                                             QWidget *parent)
    : ChartPickerBox(parent), fields_(std::move(fields))
{
    connect(this, &QAbstractButton::clicked, this, &FinancialRealtimeWindowPicker::open);
    refresh();
}

void FinancialRealtimeWindowPicker::setFields(FinancialRealtimeWindowPickerFields fields)
{
    fields_ = std::move(fields);
    refresh();
}

// Gives the Chinese source text that callers pass through fullDesktopText: 60 becomes 1分钟, 30
// becomes 30秒.
QString FinancialRealtimeWindowPicker::label(int seconds)
{
    return seconds == 60 ? QStringLiteral("1分钟") : QString::number(seconds) + QStringLiteral("秒");
}

void FinancialRealtimeWindowPicker::refresh()
{
    setObjectName(fields_.pickerKey);
    setToolTip(fullDesktopText(QStringLiteral("显示范围")));
    setValue(fullDesktopText(label(fields_.windowSeconds)));
}

void FinancialRealtimeWindowPicker::open()
{
    std::vector<ChartMenuItem> items;
    for (const int seconds : choices)
        items.push_back({fields_.pickerKey + QLatin1Char('-') + QString::number(seconds),
                         fullDesktopText(label(seconds)), seconds == fields_.windowSeconds});
    ChartMenuEntryLook look;
    look.horizontalPadding = 8;
    look.checkLeading = false;
    look.highlightCurrent = true;
    // The menu holds its own copy of the callback, so replacing fields_ while it is open does not
    // affect it.
    const auto onChanged = fields_.onChanged;
    openChartMenu(
        *this, items, look,
        [onChanged](int index) {
            // Items were added in the order of choices, so the menu index picks the matching
            // length.
            if (onChanged)
                onChanged(choices[std::size_t(index)]);
        },
        menuOffset);
}

void FinancialRealtimeWindowPicker::changeEvent(QEvent *event)
{
    ChartPickerBox::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        refresh();
}

} // namespace tavrin
