/*
 * Composes the text above a secondary pane as a row of coloured spans plus the limits for laying
 * them out. The entry function at the end builds a LegendWriter for one call, picks a single
 * source for the candle and returns that method's result. The methods read the candle and the
 * context through references and change neither. Absent values are written in three ways, by
 * format, dash or notReady, and the choice belongs to the source being shown. Nothing is measured
 * or painted here; the renderer does that with the spans and limits it gets back.
 */
#include "candlegraph/renderer/secondary_header_text.h"

#include "candlegraph/entity/macd_configuration.h"
#include "candlegraph/entity/oscillator_configuration.h"
#include "candlegraph/entity/professional_configuration.h"
#include "candlegraph/renderer/instance_values.h"
#include "candlegraph/renderer/renderer_geometry.h"
#include "candlegraph/renderer/secondary_palette.h"
#include "candlegraph/renderer/study_port_caption.h"

#include <initializer_list>
#include <utility>

namespace tavrin {

namespace {

const QString kTwoSpaces = QStringLiteral("  ");
const QString kFourSpaces = QStringLiteral("    ");
// The legend keeps this much room at the pane's right edge.
constexpr double kRightMargin = 5;

// Builds the legend's spans with the pane's value rules.
class LegendWriter {
public:
    // Keeps references to both arguments, so the writer must not outlive them. It is built as a
    // local and used within the same call, which also allows the context to be a temporary.
    LegendWriter(const KLineEntity &data, const SecondaryHeaderContext &context) : data_(data), context_(context) {}

    SecondaryHeaderText paneStudies() const;
    SecondaryHeaderText oscillators() const;
    SecondaryHeaderText fixedStudy() const;
    SecondaryHeaderText strategyValues() const;

private:
    QString format(std::optional<double> value) const { return fixedDecimalText(value, context_.fixedLength); }
    // A configured value: "—" when the candle has none.
    QString dash(std::optional<double> value) const { return value ? format(value) : QStringLiteral("—"); }
    // A value that may still be warming up: "未就绪" when absent.
    QString notReady(std::optional<double> value) const
    {
        return value ? format(value) : QStringLiteral("未就绪");
    }
    // Looks up the candle's own label for a fixed study, such as "macd" or "rsi". A candle without
    // a label map, or whose map lacks that key, gets the fallback text.
    QString label(const QString &study, const QString &fallback) const
    {
        if (!data_.studyLabels)
            return fallback;
        const auto entry = data_.studyLabels->find(study);
        return entry == data_.studyLabels->end() ? fallback : entry->second;
    }
    static void add(ChartTextSpans &spans, QString text, quint32 color)
    {
        spans.push_back({std::move(text), chartTextStyle(color)});
    }
    // One value of a fixed study: its title, the value and its colour.
    struct FixedValue {
        QString title;
        std::optional<double> value;
        quint32 color;
    };
    // The study's label, then the title and value of each part the rule
    // lists, each followed by four spaces.
    ChartTextSpans labelledValues(const QString &study, const QString &fallback,
                                  std::initializer_list<FixedValue> parts,
                                  bool (*listed)(std::optional<double>)) const
    {
        // With two decimals, an MACD histogram of 1.25 and no other value gives two spans:
        // "MACD(12,26,9)" and "Histogram:1.25", each with its four trailing spaces. The label is
        // added before any part is tested, so it stays when no part is listed.
        ChartTextSpans spans;
        add(spans, label(study, fallback) + kFourSpaces, context_.colors.defaultTextColor);
        for (const FixedValue &part : parts) {
            if (listed(part.value))
                add(spans, part.title + format(part.value) + kFourSpaces, part.color);
        }
        return spans;
    }
    // The margin comes off the pane width: a pane 300 wide with a margin of 5 leaves 295 for the
    // text.
    ChartTextLimits wrapped(int maxLines, double margin) const
    {
        return {context_.paneWidth - margin, maxLines, false};
    }

    SecondaryHeaderText macd() const;
    SecondaryHeaderText kdj() const;
    SecondaryHeaderText rsi() const;

    const KLineEntity &data_;
    const SecondaryHeaderContext &context_;
};

SecondaryHeaderText LegendWriter::paneStudies() const
{
    SecondaryHeaderText legend{{}, wrapped(0, 0)};
    // A pane-study state with no configurations has an empty legend; it does not fall back to a
    // fixed study.
    if (!data_.professionalConfigurations)
        return legend;
    const QString pane = secondaryStateName(context_.state);
    // The candle carries the studies of several panes in one list, so those of another pane are
    // passed over here by the pane's name.
    for (const ProfessionalConfiguration &c : *data_.professionalConfigurations) {
        if (!c.matchesPane(pane))
            continue;
        for (const auto &[port, color] : coloredPorts(ProfessionalConfiguration::ports(c.kind()), c.colors())) {
            // Values are found by instance id and port together, which keeps two instances of the
            // same kind apart.
            const auto value = instancePortValue(data_.professionalValues, c.id(), port);
            add(legend.spans, studyPortCaption(c.kind(), port) + QStringLiteral(": ") + dash(value) + kTwoSpaces, color);
        }
    }
    return legend;
}

// Relies on the caller having checked that the oscillator list is present, since it is
// dereferenced without a test.
SecondaryHeaderText LegendWriter::oscillators() const
{
    SecondaryHeaderText legend{{}, wrapped(3, kRightMargin)};
    const QString kind = oscillatorKindKey(context_.state);
    for (const OscillatorConfiguration &c : *data_.oscillatorConfigurations) {
        // An instance without colours has none for its title or its lines
        // and is left out of the legend, as it is left out of the pane.
        if (c.kind() != kind || c.colors().isEmpty())
            continue;
        // The title takes the instance's first colour and shows its length parameter: a title of
        // "RSI" with length 14 reads "RSI(14)".
        add(legend.spans, c.title() + u'(' + c.parameters().value(u"length") + u')' + kTwoSpaces, c.colors().first());
        for (const auto &[port, color] : coloredPorts(OscillatorConfiguration::ports(c.kind()), c.colors())) {
            const auto value = instancePortValue(data_.oscillatorValues, c.id(), port);
            add(legend.spans, port.toUpper() + QStringLiteral(": ") + dash(value) + kFourSpaces, color);
        }
    }
    return legend;
}

SecondaryHeaderText LegendWriter::macd() const
{
    const ChartColors &colors = context_.colors;
    // Starts as one line with no width limit, which is what the fixed study keeps. Configured
    // instances keep the single line but get a maximum width below.
    SecondaryHeaderText legend{{}, {std::nullopt, 1, true}};
    // An empty list counts as no configuration and leads to the fixed study. The same test decides
    // in drawMACD and collectMacd, so legend, drawing and range use the same values.
    if (data_.macdConfigurations && !data_.macdConfigurations->empty()) {
        legend.limits.maxWidth = context_.paneWidth - kRightMargin;
        for (const MacdConfiguration &c : *data_.macdConfigurations) {
            const auto value = [&](const QString &output) {
                return instancePortValue(data_.macdValues, c.id(), output);
            };
            // One span holds the whole instance, so DIF, DEA and MACD share the instance's MACD
            // colour here, while the pane draws the signal line in a colour of its own.
            add(legend.spans,
                c.compactLabel() + QStringLiteral(" DIF:") + dash(value(QStringLiteral("macd_line"))) +
                    QStringLiteral(" DEA:") + dash(value(QStringLiteral("signal_line"))) + QStringLiteral(" MACD:") +
                    dash(value(QStringLiteral("histogram"))) + kFourSpaces,
                c.macdColor());
        }
        return legend;
    }
    // Here an absent value drops out together with its title, unlike the configured instances
    // above, which show a dash.
    legend.spans = labelledValues(QStringLiteral("macd"), QStringLiteral("MACD(12,26,9)"),
                                  {{QStringLiteral("Histogram:"), data_.macdHistogram, colors.macdHistogramColor},
                                   {QStringLiteral("MACD Line:"), data_.macdLine, colors.difColor},
                                   {QStringLiteral("Signal Line:"), data_.macdSignal, colors.deaColor}},
                                  [](std::optional<double> value) { return value.has_value(); });
    return legend;
}

// The rule compares an optional with 0.0, so a value of exactly 0 is left out along with its
// title. With K 0, D 20 and J 35 the legend lists D and J.
SecondaryHeaderText LegendWriter::kdj() const
{
    const ChartColors &colors = context_.colors;
    // An absent value is not 0: it is listed, as "0.00".
    return {labelledValues(QStringLiteral("kdj"), QStringLiteral("KDJ(9,3,3)"),
                           {{QStringLiteral("K:"), data_.kdjK, colors.kColor},
                            {QStringLiteral("D:"), data_.kdjD, colors.dColor},
                            {QStringLiteral("J:"), data_.kdjJ, colors.jColor}},
                           [](std::optional<double> value) { return value != 0.0; }),
            {}};
}

SecondaryHeaderText LegendWriter::rsi() const
{
    SecondaryHeaderText legend;
    // Without a map of periods there is a single RSI value, shown under the study's label.
    if (!data_.rsiByPeriod) {
        add(legend.spans,
            label(QStringLiteral("rsi"), QStringLiteral("RSI(14)")) + u':' + notReady(data_.rsi) + kFourSpaces,
            context_.colors.rsiLineColor);
        return legend;
    }
    // Counts the periods in the map's order, including those still without a value. drawRsi counts
    // the same way, so a period's text and line get the same colour.
    std::size_t n = 0;
    for (const auto &[period, value] : *data_.rsiByPeriod)
        add(legend.spans, QStringLiteral("RSI(%1):").arg(period) + notReady(value) + kFourSpaces,
            _rsiColor(context_.colors, n++));
    return legend;
}

SecondaryHeaderText LegendWriter::fixedStudy() const
{
    const quint32 lineColor = context_.colors.rsiLineColor;
    SecondaryHeaderText legend;
    // MACD and KDJ return legends with their own limits; RSI, WR and CCI use default limits. A
    // state without a fixed study, such as NONE, ends with an empty legend.
    switch (context_.state) {
    case SecondaryState::MACD: return macd();
    case SecondaryState::KDJ: return kdj();
    case SecondaryState::RSI: return rsi();
    case SecondaryState::WR:
        add(legend.spans,
            label(QStringLiteral("wr"), QStringLiteral("WR(14)")) + u':' + format(data_.williamsR) + kFourSpaces,
            lineColor);
        break;
    case SecondaryState::CCI:
        add(legend.spans,
            label(QStringLiteral("cci"), QStringLiteral("CCI(14)")) + u':' + format(data_.cci) + kFourSpaces,
            lineColor);
        break;
    default: break;
    }
    return legend;
}

// Needs the strategy list to be present; the caller has tested it.
SecondaryHeaderText LegendWriter::strategyValues() const
{
    SecondaryHeaderText legend{{}, wrapped(2, kRightMargin)};
    // The index advances for entries without a value too. That keeps an entry's colour the same as
    // its line in drawStrategyValues, which also picks by position.
    std::size_t i = 0;
    for (const StrategyIndicatorValue &v : *data_.strategyIndicatorValues)
        add(legend.spans, v.label + QStringLiteral(": ") + notReady(v.value) + kFourSpaces,
            _strategyColor(context_.colors, i++));
    // The caption follows the values, so it comes last in the layout; without one an empty span is
    // added.
    add(legend.spans, data_.strategyIndicatorCaption.value_or(QString()), context_.colors.defaultTextColor);
    return legend;
}

} // namespace

SecondaryHeaderText secondaryHeaderText(const KLineEntity &data, const SecondaryHeaderContext &context)
{
    const LegendWriter writer(data, context);
    // The order of these tests matches SecondaryRenderer::drawChart, so that the text describes
    // what the pane draws. A pane-study state wins even when the candle carries strategy values.
    if (isPaneStudyState(context.state))
        return writer.paneStudies();
    // The test is for presence, not content: an empty list still takes this path and leaves just
    // the caption.
    if (data.strategyIndicatorValues)
        return writer.strategyValues();
    if (isOscillatorState(context.state) && data.oscillatorConfigurations)
        return writer.oscillators();
    return writer.fixedStudy();
}

} // namespace tavrin
