/*
 * Holds one set of info-window labels and picks the set for a locale. A map of sets, such as the
 * one chartViewDefault builds, goes into of, which looks up the locale and falls back to English;
 * byIndex then takes single labels from the chosen set. Results are returned by value, so a caller
 * may keep them after the map is gone.
 */
#include "candlegraph/chart_translations.h"

#include "app/utils/errors/unimplemented_error.h"

namespace tavrin {

ChartTranslations::ChartTranslations(QString dateLabel, QString openLabel, QString highLabel, QString lowLabel,
                                     QString closeLabel, QString changeLabel, QString changePercentLabel,
                                     QString amountLabel)
    : dateLabel(std::move(dateLabel)), openLabel(std::move(openLabel)), highLabel(std::move(highLabel)),
      lowLabel(std::move(lowLabel)), closeLabel(std::move(closeLabel)), changeLabel(std::move(changeLabel)),
      changePercentLabel(std::move(changePercentLabel)), amountLabel(std::move(amountLabel))
{
}

QString ChartTranslations::byIndex(int index) const
{
    switch (index) {
    case 0:
        return dateLabel;
    case 1:
        return openLabel;
    case 2:
        return highLabel;
    case 3:
        return lowLabel;
    case 4:
        return closeLabel;
    case 5:
        return changeLabel;
    case 6:
        return changePercentLabel;
    case 7:
        return amountLabel;
    default:
        // Indexes 0 to 7 have a label; 8 and -1 both end here, so a mismatch in the row count
        // surfaces as an error instead of a blank label.
        throw UnimplementedError(QStringLiteral("no info-window label at index %1").arg(index));
    }
}

ChartTranslations ChartTranslationsMap::of(const ChartTranslationsByLocale &translations, const AppLocale &locale)
{
    // Without a country the lookup is skipped, so a bare "zh" gets the English labels even when
    // "zh_CN" is listed.
    if (locale.countryCode()) {
        const auto entry = translations.find(locale.name());
        if (entry != translations.end())
            return entry->second;
    }
    return ChartTranslations(QStringLiteral("Date"), QStringLiteral("Open"), QStringLiteral("High"),
                             QStringLiteral("Low"), QStringLiteral("Close"), QStringLiteral("Change"),
                             QStringLiteral("Change%"), QStringLiteral("Amount"));
}

ChartTranslationsByLocale ChartTranslationsMap::chartViewDefault()
{
    return {{QStringLiteral("zh_CN"),
             ChartTranslations(QStringLiteral("时间"), QStringLiteral("开"), QStringLiteral("高"),
                               QStringLiteral("低"), QStringLiteral("收"), QStringLiteral("涨跌额"),
                               QStringLiteral("涨跌幅"), QStringLiteral("成交额"))}};
}

} // namespace tavrin
