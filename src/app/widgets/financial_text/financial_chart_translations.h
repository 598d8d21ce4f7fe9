#pragma once

#include "app/localization/app_locale.h"

#include <QHash>
#include <QString>

#include <array>

namespace tavrin {

// The labels of the chart's information window, in the order date, open,
// high, low, close, change amount, change percentage, amount.
using ChartLabels = std::array<QString, 8>;

// One entry under the locale's key (language, "_", country, or "null" for
// no country) with the catalogue's texts of the eight labels in the current
// language, taken at the time of the call.
QHash<QString, ChartLabels> financialChartTranslations(const AppLocale &locale);

// The same for the translation library's current locale (en_US when none
// is set).
QHash<QString, ChartLabels> financialChartTranslations();

} // namespace tavrin
