/*
 * Collects the chart's eight labels from the desktop catalogue and returns them under a single
 * locale key, either the caller's or the current one.
 */
#include "app/widgets/financial_text/financial_chart_translations.h"

#include "app/localization/translation_locale.h"
#include "app/localization/desktop_text/full_desktop_i18n.h"

namespace tavrin {

QHash<QString, ChartLabels> financialChartTranslations(const AppLocale &locale)
{
    // Readers tell the labels apart by position alone, so the order must stay that of ChartLabels.
    const ChartLabels labels{
        fullDesktopText(QStringLiteral("时间")),   fullDesktopText(QStringLiteral("开盘价")),
        fullDesktopText(QStringLiteral("最高价")), fullDesktopText(QStringLiteral("最低价")),
        fullDesktopText(QStringLiteral("收盘价")), fullDesktopText(QStringLiteral("涨跌额")),
        fullDesktopText(QStringLiteral("涨跌幅")), fullDesktopText(QStringLiteral("成交额")),
    };
    // The locale supplies only the key; it has no part in choosing the texts above.
    return {{locale.name(), labels}};
}

QHash<QString, ChartLabels> financialChartTranslations()
{
    return financialChartTranslations(TranslationLocale::current().value_or(TranslationLocale::fallback()));
}

} // namespace tavrin
