/*
 * Holds one calculator for the whole process in a function-local static and gives read access to
 * it, installs a new value or puts an old one back.
 */
#include "candlegraph/utils/chart_study_calculator.h"

#include <utility>

namespace tavrin {

namespace {

ChartStudyCalculator &hook()
{
    static ChartStudyCalculator calculator;
    return calculator;
}

} // namespace

const ChartStudyCalculator &ChartStudyCalculator::current()
{
    return hook();
}

void ChartStudyCalculator::install(Function function, Session session)
{
    // The counter lives outside the calculator, so restore() can bring back an older id without
    // the next install() handing out a number already used.
    static quint64 lastInstallation = 0;
    ChartStudyCalculator &calculator = hook();
    calculator.installation_ = ++lastInstallation;
    calculator.function_ = std::move(function);
    calculator.session_ = std::move(session);
}

void ChartStudyCalculator::restore(ChartStudyCalculator previous)
{
    hook() = std::move(previous);
}

} // namespace tavrin
