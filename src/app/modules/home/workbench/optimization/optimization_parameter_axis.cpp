/*
 * Holds one parameter's tested values and turns a value into the text shown for it.
 */
#include "app/modules/home/workbench/optimization/optimization_parameter_axis.h"

#include <QLocale>

#include <cmath>

namespace tavrin {

OptimizationParameterAxis::OptimizationParameterAxis(QString id, QString label, std::vector<double> values,
                                                     std::map<double, QString> valueLabels)
    : id_(std::move(id))
    , label_(std::move(label))
    , values_(std::move(values))
    , valueLabels_(std::move(valueLabels))
{
}

OptimizationParameterAxis OptimizationParameterAxis::standIn(QString id, QString label)
{
    OptimizationParameterAxis axis(std::move(id), std::move(label), {0.0});
    axis.standIn_ = true;
    return axis;
}

// A label needs an exactly equal double and is returned without the unit. Otherwise 20 gives "20"
// and 2.5 gives "2.5", each followed by the unit. Whole numbers use fixed notation so that large
// ones do not turn into exponents.
QString OptimizationParameterAxis::format(double value) const
{
    const auto label = valueLabels_.find(value);
    if (label != valueLabels_.end())
        return label->second;
    // -0 is written as the whole number 0.
    const QString number = std::fmod(value, 1.0) == 0 ? QString::number(value == 0 ? 0.0 : value, 'f', 0)
                                                      : QString::number(value, 'g', QLocale::FloatingPointShortest);
    return number + unit_;
}

} // namespace tavrin
