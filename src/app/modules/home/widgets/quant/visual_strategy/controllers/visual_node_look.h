#pragma once

#include "app/modules/home/workbench/strategy/draft/visual_strategy_node.h"

#include <QColor>
#include <QString>
#include <QStringList>

namespace tavrin {

// The pictures of the visual editor; the widgets draw them.
enum class VisualGlyph {
    candlestick,
    multiLine,
    funnel,
    shield,
    target,
    layers,
    storage,
    tree,
    plus,
    pointer,
    copy,
    remove,
    undo,
    redo,
    mosaic,
    minus,
    fitScreen,
    mouse,
    link,
    linkOff,
    close,
    search,
    star,
    starFilled,
    document,
    code,
    save,
    pencil,
    checkCircle,
    info,
    expandArrow,
    chevronRight,
    upDown,
    arrowBack,
};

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

VisualGlyph visualNodeGlyph(VisualNodeKind kind);
// The summary lines of a card: the labels and the values of source,
// direction, action and order type are translated before each line is
// put together; the finished lines are shown as they are.
QStringList visualNodeSummary(const VisualStrategyNode &node);
// The library's subtitle and the properties panel's help text.
QString visualNodeSubtitle(VisualNodeKind kind);
QString visualNodeHelp(VisualNodeKind kind);

} // namespace tavrin
