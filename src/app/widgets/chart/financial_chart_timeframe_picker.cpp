/*
 * Shows the current timeframe's label in a picker box and offers the options in a popup menu. A
 * choice is only reported through onChanged; the shown value stays as it was until the host calls
 * setFields, which redraws everything from the new fields.
 */
#include "app/widgets/chart/financial_chart_timeframe_picker.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/widgets/chart/chart_popup_menu.h"

#include <QEvent>

namespace tavrin {

namespace {

const QString &titleText()
{
    static const QString text = QStringLiteral("时间周期");
    return text;
}

} // namespace

FinancialChartTimeframePicker::FinancialChartTimeframePicker(FinancialChartTimeframePickerFields fields,
                                                             QWidget *parent)
    : ChartPickerBox(parent), fields_(std::move(fields))
{
    connect(this, &QAbstractButton::clicked, this, &FinancialChartTimeframePicker::open);
    refresh();
}

void FinancialChartTimeframePicker::setFields(FinancialChartTimeframePickerFields fields)
{
    fields_ = std::move(fields);
    refresh();
}

// Replaces the first "-timeframe" (10 characters) in the picker key by a "-period-" suffix:
// "replay-timeframe" with code "1h" gives "replay-period-1h". A key without that part just gets
// the suffix.
QString FinancialChartTimeframePicker::entryKey(const QString &code) const
{
    QString base = fields_.pickerKey;
    const qsizetype at = base.indexOf(QStringLiteral("-timeframe"));
    if (at >= 0)
        base.remove(at, 10);
    return base + QStringLiteral("-period-") + code;
}

void FinancialChartTimeframePicker::refresh()
{
    setObjectName(fields_.pickerKey);
    setEnabled(fields_.enabled);
    setToolTip(fullDesktopText(titleText()));
    setTitle(fullDesktopText(titleText()));
    // A value that matches no option is shown as the bare code.
    QString label = fields_.value;
    for (const auto &[code, text] : fields_.options)
        if (code == fields_.value)
            label = fullDesktopText(text);
    setValue(label);
}

void FinancialChartTimeframePicker::open()
{
    if (!fields_.enabled)
        return;
    std::vector<ChartMenuItem> items;
    for (const auto &[code, label] : fields_.options)
        items.push_back({entryKey(code), fullDesktopText(label), code == fields_.value});
    // Copies taken at opening, so the chosen index still refers to the list the menu was built
    // from if setFields replaces the fields meanwhile. Menu items follow the order of the options,
    // one each.
    const ChartPeriodLabels options = fields_.options;
    const QString current = fields_.value;
    const auto onChanged = fields_.onChanged;
    openChartMenu(*this, items, ChartMenuEntryLook{}, [options, current, onChanged](int index) {
        const QString &code = options[std::size_t(index)].first;
        // Choosing the current timeframe again reports nothing.
        if (code != current && onChanged)
            onChanged(code);
    });
}

void FinancialChartTimeframePicker::changeEvent(QEvent *event)
{
    ChartPickerBox::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        refresh();
}

} // namespace tavrin
