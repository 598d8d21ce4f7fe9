#pragma once

#include "app/modules/home/widgets/quant/controllers/composition_canvas_controller.h"

#include <QCoroTask>
#include <QHash>
#include <QSet>
#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

namespace tavrin {

// One control of the property panel, in the order the panel shows them.
// Rows with the same kind and id are the same control across rebuilds, so
// a view keeps its widget (focus, caret, open menu) and only takes the new
// value. Texts are source texts unless `raw`.
struct CompositionPropertyRow {
    // A message is a strip of the editor's message colours.
    enum class Kind { title, text, heading, field, select, button, gap, message };
    Kind kind = Kind::text;
    QString id;
    QString text;
    bool raw = false;
    int size = 11;
    bool bold = false;
    bool muted = false;
    bool accent = false;
    bool warning = false;
    // Fields and selects: the value; selects: value and label, in order.
    QString value;
    QList<std::pair<QString, QString>> choices;
    // When given, the full choices, asked for when the select opens (the
    // choices above then hold only the current value's row).
    std::function<QList<std::pair<QString, QString>>()> choicesOnOpen;
    bool translateChoices = true;
    std::function<void(const QString &)> changed;
    // Buttons: the glyph name ("hub", "function", "tune", "delete", "add").
    QString glyph;
    std::function<void()> pressed;
    // An icon button at the end of the row ("remove" or "unlink" glyph).
    QString trailingTooltip;
    QString trailingGlyph;
    std::function<void()> trailing;
};

// The properties panel beside the node canvas, without widgets: the
// strategy context form with no node selected, the summary of a selected
// action node, and the node form of any other node (name, inputs,
// settings, outputs, wires, description). Every control writes through
// one operation of the composition; choices run through the runner given
// (the editor's `act` in the panel), texts apply each changed text at
// once. The node form also serves the node edit dialog over its working
// copy of the composition.
class CompositionPropertyForm {
public:
    using Perform = std::function<void(const std::function<void()> &)>;
    struct Actions {
        std::function<void()> showDataSources;
        std::function<void()> showFunctions;
    };

    CompositionPropertyForm(CompositionCanvasController &canvas, Actions actions);

    // The whole panel for the edited composition.
    QList<CompositionPropertyRow> rows();
    // The panel while no node is selected: the composition's context.
    QList<CompositionPropertyRow> unselectedRows();
    // The body of the data sources dialog: the main data, one row per data
    // node with "编辑" (selects it) and "添加数据源"; both then call close.
    QList<CompositionPropertyRow> dataSourceRows(const std::function<void()> &close);
    // The body of the strategy settings dialog: the composition's context.
    QList<CompositionPropertyRow> contextSettingsRows();
    // The node form over a composition (the editor's by default).
    QList<CompositionPropertyRow> nodeFields(const CompositionNode &node, StrategyComposition *composition = nullptr,
                                             Perform perform = {}, bool showDelete = true);

    static bool settingVisible(const StrategyComposition &composition, const CompositionNode &node, const QString &key);
    static bool inputVisible(const StrategyComposition &composition, const CompositionNode &node, const QString &input);
    // The one-line label of a dataset record.
    static QString datasetLabel(const JsonObject &record);
    // The refusal of a wire from the source output into the target input,
    // or nothing; answers are kept until the composition, the wire being
    // moved or anything a connection check reads changes (not a rename or
    // a move of a card).
    std::optional<QString> previewError(const StrategyComposition &composition, const QString &from,
                                        const QString &output, const QString &to, const QString &input);
    // How many connection checks the preview has run (for tests).
    int previewChecks() const noexcept { return previewChecks_; }

    // The control of one setting and of one input, as the node form and
    // the trade form of the node edit dialog place them.
    void setting(const CompositionNode &node, const QString &key, StrategyComposition &composition,
                 const Perform &perform, QList<CompositionPropertyRow> &rows);
    void input(const CompositionNode &node, const CompositionPort &port, StrategyComposition &composition,
               const Perform &perform, QList<CompositionPropertyRow> &rows);
    // Every choice of an input's source: none, a fixed value and each
    // upstream output a wire from would be accepted.
    QList<std::pair<QString, QString>> inputChoices(const StrategyComposition &composition, const QString &nodeId,
                                                    const CompositionPort &port);

private:
    QuantCompositionEditorController &editor() { return canvas_.editor(); }
    // How a choice names an output: a data source by product, period and
    // field, any other node by its reference.
    QString sourceLabel(const StrategyComposition &composition, const CompositionNode &source, const QString &output) const;
    void contextRows(QList<CompositionPropertyRow> &rows);
    void actionRows(const CompositionNode &node, QList<CompositionPropertyRow> &rows);
    bool extendedSetting(const CompositionNode &node, const QString &key, StrategyComposition &composition,
                         const Perform &perform, QList<CompositionPropertyRow> &rows);
    void indicatorMarket(const CompositionNode &node, StrategyComposition &composition, const Perform &perform,
                         QList<CompositionPropertyRow> &rows);
    // Writes a text straight to the composition; a refusal shows in the strip.
    void direct(const std::function<void()> &edit);
    QCoro::Task<void> chooseInput(StrategyComposition *composition, Perform perform, QString nodeId, QString port,
                                  QString choice, QString type);

    CompositionCanvasController &canvas_;
    Actions actions_;
    // Whether a connection check gives the same answer over both contents.
    static bool sameConnections(const CompositionContent &a, const CompositionContent &b);

    const StrategyComposition *previewComposition_ = nullptr;
    CompositionContent previewContent_;
    std::optional<CompositionWire> previewWire_;
    quint64 previewEpoch_ = 0;
    qint64 previewRevision_ = -1;
    bool previewAcyclic_ = false;
    QHash<QString, QSet<QString>> previewBlocked_;
    QHash<QString, std::optional<QString>> previewErrors_;
    int previewChecks_ = 0;
};

} // namespace tavrin
