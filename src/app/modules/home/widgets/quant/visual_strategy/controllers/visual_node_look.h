#pragma once

#include "app/modules/home/workbench/strategy/draft/visual_strategy_node.h"
#include "theme/icon.h"

#include <QColor>
#include <QString>
#include <QStringList>

namespace tavrin {

// The editor's two-tone palette; the application's dark flag picks the tone.
struct VisualEditorColors {
    QColor page;
    QColor panel;
    QColor field;
    QColor line;
    QColor text;
    QColor muted;
    QColor accent;
    QColor selectedFill;
    QColor success;
    QColor warning;
    QColor primary;
    QColor primaryInk;
    QColor violet;
    bool dark = true;

    static VisualEditorColors of(bool dark);
    // The colour that marks a kind everywhere it shows.
    QColor kind(VisualNodeKind kind) const;
};

Icon visualNodeGlyph(VisualNodeKind kind);
// The summary lines of a card: the labels and the values of source,
// direction, action and order type are translated before each line is
// put together; the finished lines are shown as they are.
QStringList visualNodeSummary(const VisualStrategyNode &node);
// The library's subtitle and the properties panel's help text.
QString visualNodeSubtitle(VisualNodeKind kind);
QString visualNodeHelp(VisualNodeKind kind);

} // namespace tavrin
