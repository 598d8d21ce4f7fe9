#pragma once

#include <QString>

#include <map>
#include <vector>

namespace tavrin {

// One parameter axis of an optimisation result set: the id under which
// points keep its value, a display label (a source text), the values in
// the producer's order and optional display texts per value.
class OptimizationParameterAxis {
public:
    OptimizationParameterAxis(QString id, QString label, std::vector<double> values,
                              std::map<double, QString> valueLabels = {});
    // The second axis of a set over one parameter: the one value 0 under
    // an id of the producer's making, standing for no parameter at all, so
    // nothing names it to the trader.
    static OptimizationParameterAxis standIn(QString id, QString label);

    const QString &id() const noexcept { return id_; }
    const QString &label() const noexcept { return label_; }
    const std::vector<double> &values() const noexcept { return values_; }
    const QString &unit() const noexcept { return unit_; }
    const std::map<double, QString> &valueLabels() const noexcept { return valueLabels_; }
    bool isStandIn() const noexcept { return standIn_; }

    // The value's label, else the number (a whole number without a point,
    // else its shortest form) and the unit.
    QString format(double value) const;

private:
    QString id_;
    QString label_;
    std::vector<double> values_;
    QString unit_;
    std::map<double, QString> valueLabels_;
    bool standIn_ = false;
};

} // namespace tavrin
