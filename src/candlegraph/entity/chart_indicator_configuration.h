#pragma once

#include "app/utils/json/json_value.h"
#include "candlegraph/entity/indicator_text_map.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace tavrin {

// What an oscillator instance and an overlay or pane study instance have in
// common: an immutable value with an id, a kind, parameter and level texts,
// one colour per output line, a line width, two switches and the timeframes
// at which it is drawn. The renderers read the common fields through this
// base; each kind family adds its own defaults and rules.
class ChartIndicatorConfiguration {
public:
    virtual ~ChartIndicatorConfiguration() = default;

    const QString &id() const noexcept { return id_; }
    const QString &kind() const noexcept { return kind_; }
    const IndicatorTextMap &parameters() const noexcept { return parameters_; }
    const IndicatorTextMap &levels() const noexcept { return levels_; }
    // 32-bit ARGB, one per output port in port order.
    const QList<quint32> &colors() const noexcept { return colors_; }
    // Logical pixels.
    double lineWidth() const noexcept { return lineWidth_; }
    bool referenceLinesVisible() const noexcept { return referenceLinesVisible_; }
    // Whether the instance is drawn and computed at all.
    bool visible() const noexcept { return visible_; }
    // Timeframe codes; empty means every timeframe.
    const QStringList &timeframes() const noexcept { return timeframes_; }

    virtual QString title() const = 0;
    virtual QString label() const = 0;
    virtual JsonObject toJson() const = 0;
    // The first problem as an English sentence; nothing when valid.
    virtual std::optional<QString> validationError() const = 0;
    // False when hidden; otherwise whether the timeframes list is empty or
    // holds the code.
    bool visibleAt(QStringView timeframe) const;

protected:
    // The nine common fields, as a stored entry holds them; `colors` is
    // nothing when the entry has none.
    struct Stored {
        QString id;
        QString kind;
        IndicatorTextMap parameters;
        IndicatorTextMap levels;
        std::optional<QList<quint32>> colors;
        double lineWidth = 1.0;
        bool referenceLinesVisible = true;
        bool visible = true;
        QStringList timeframes;
    };

    ChartIndicatorConfiguration(QString id, QString kind, IndicatorTextMap parameters, IndicatorTextMap levels,
                                QList<quint32> colors, double lineWidth, bool referenceLinesVisible, bool visible,
                                QStringList timeframes);
    ChartIndicatorConfiguration(const ChartIndicatorConfiguration &) = default;
    ChartIndicatorConfiguration(ChartIndicatorConfiguration &&) = default;
    ChartIndicatorConfiguration &operator=(const ChartIndicatorConfiguration &) = default;
    ChartIndicatorConfiguration &operator=(ChartIndicatorConfiguration &&) = default;

    // Reads the common fields of a stored entry (type errors as
    // ConfigurationJson throws them).
    static Stored readStored(const JsonObject &json);
    // The common fields under their names, in their order.
    JsonObject commonJson() const;
    // The title, "(", the parameter values joined by "," and ")".
    QString parameterLabel(const QString &title) const;
    // The first `count` colours of the chart palette.
    static QList<quint32> paletteColors(qsizetype count);

    friend bool operator==(const ChartIndicatorConfiguration &, const ChartIndicatorConfiguration &) = default;

private:
    QString id_;
    QString kind_;
    IndicatorTextMap parameters_;
    IndicatorTextMap levels_;
    QList<quint32> colors_;
    double lineWidth_;
    bool referenceLinesVisible_;
    bool visible_;
    QStringList timeframes_;
};

} // namespace tavrin
