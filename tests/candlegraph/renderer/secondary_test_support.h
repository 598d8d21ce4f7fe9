#pragma once

#include "candlegraph/chart_colors.h"
#include "candlegraph/entity/k_line_entity.h"
#include "candlegraph/entity/macd_configuration.h"
#include "candlegraph/entity/oscillator_configuration.h"
#include "candlegraph/entity/professional_configuration.h"

#include <QList>
#include <QString>

#include <memory>
#include <vector>

namespace tavrin::test {

// Chart colours that differ from each other wherever the defaults share a
// value, so that a line or text in the wrong colour shows.
inline ChartColors distinctChartColors()
{
    ChartColors colors;
    colors.upColor = 0xff00a000;
    colors.downColor = 0xffa00000;
    colors.volumeColor = 0xff4729ae;
    colors.firstMaColor = 0xffc9b885;
    colors.secondMaColor = 0xff6cb0a6;
    colors.macdHistogramColor = 0xff8080ff;
    colors.difColor = 0xffffff00;
    colors.deaColor = 0xff00ffff;
    colors.kColor = 0xffff8000;
    colors.dColor = 0xff0080ff;
    colors.jColor = 0xffff00ff;
    colors.rsiLineColor = 0xff80ff80;
    colors.defaultTextColor = 0xff60738e;
    colors.gridColor = 0xff808080;
    return colors;
}

// Three colours for the lines of a configured instance.
inline QList<quint32> instanceColors() { return {0xffff0000, 0xff00ff00, 0xff0000ff}; }

template <typename T>
std::shared_ptr<const std::vector<T>> shared(std::vector<T> list)
{
    return std::make_shared<const std::vector<T>>(std::move(list));
}

// A pane study in the three instance colours.
inline ProfessionalConfiguration paneStudy(const QString &id, const QString &kind,
                                           ProfessionalConfiguration::Options options = {})
{
    if (!options.colors)
        options.colors = instanceColors();
    return ProfessionalConfiguration(id, kind, std::move(options));
}

// An oscillator in the three instance colours.
inline OscillatorConfiguration oscillator(const QString &id, const QString &kind,
                                          OscillatorConfiguration::Options options = {})
{
    if (!options.colors)
        options.colors = instanceColors();
    return OscillatorConfiguration(id, kind, {}, std::move(options));
}

} // namespace tavrin::test
