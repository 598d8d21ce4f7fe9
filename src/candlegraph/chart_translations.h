#pragma once

#include "app/localization/app_locale.h"

#include <QString>

#include <map>

namespace tavrin {

// The row labels of the chart's info window.
class ChartTranslations {
public:
    ChartTranslations(QString dateLabel, QString openLabel, QString highLabel, QString lowLabel, QString closeLabel,
                      QString changeLabel, QString changePercentLabel, QString amountLabel);

    // The label of info-window row index: 0 date, 1 open, 2 high, 3 low,
    // 4 close, 5 change, 6 change percent, 7 amount. Throws
    // UnimplementedError for any other index.
    QString byIndex(int index) const;

    QString dateLabel;
    QString openLabel;
    QString highLabel;
    QString lowLabel;
    QString closeLabel;
    // Change amount.
    QString changeLabel;
    // Change in percent.
    QString changePercentLabel;
    // Turnover.
    QString amountLabel;

    friend bool operator==(const ChartTranslations &, const ChartTranslations &) = default;
};

// Label sets by locale key: language code, "_" and country code ("zh_CN").
using ChartTranslationsByLocale = std::map<QString, ChartTranslations>;

// Choosing a chart's label set for a locale.
class ChartTranslationsMap {
public:
    // The entry under the locale's key (its current language code, "_" and
    // its current country code), or the English labels when there is none.
    // A locale without a country matches no entry.
    static ChartTranslations of(const ChartTranslationsByLocale &translations, const AppLocale &locale);

    // The chart view's label set when its screen gives none: the Chinese
    // labels under "zh_CN".
    static ChartTranslationsByLocale chartViewDefault();
};

} // namespace tavrin
