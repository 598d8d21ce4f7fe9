#pragma once

#include "theme/color_scheme.h"

#include <QRgb>

#include <array>

namespace tavrin {

// The role colours of the full-desktop screens (ARGB), one set per scheme:
// the one table the desktop palettes of the shell, the trade desk, the
// docking workspace and the quant workbench read.
struct DesktopRoleColors {
    // The panel background.
    QRgb panel;
    // The surface of dialogs, bars, raised boxes and input fields.
    QRgb raised;
    // Borders and dividers.
    QRgb line;
    // The blue accent: links, focus, confirm buttons, the selected tab line.
    QRgb accent;
    // Behind the panels.
    QRgb canvas;
    // Primary and secondary text.
    QRgb text;
    QRgb muted;
    // The gold accent.
    QRgb gold;
    // The background of a selected item.
    QRgb selected;
    // Every other table row.
    QRgb rowAlternate;
    // Buy direction, rises, profit at or above zero.
    QRgb gain;
    // Sell direction, falls, losses, errors, close and cancel actions.
    QRgb loss;
    // The filled action button and the text on it.
    QRgb filledAction;
    QRgb onFilledAction;
    // The tint of a drop preview in the docking workspace.
    QRgb dropPreview;
    // The fill of a chosen filter chip (the strategy templates' categories).
    QRgb chosenChip;
    // The connection latency: no answer or over 500 ms, over 200 ms,
    // over 100 ms, faster.
    QRgb latencyFailed;
    QRgb latencySlow;
    QRgb latencyFair;
    QRgb latencyFast;

    // The frosted panels of the desktop shell over its backdrop: plain,
    // raised and muted panels, their border and strong border, the shadow.
    QRgb glassPanel;
    QRgb glassPanelRaised;
    QRgb glassPanelMuted;
    QRgb glassBorder;
    QRgb glassBorderStrong;
    QRgb glassShadow;
    // The window backdrop's gradient, top left to bottom right, and the two
    // soft glows over it.
    std::array<QRgb, 3> backdrop;
    QRgb upperGlow;
    QRgb lowerGlow;

    // The desktop price charts: rising and falling candles and their price
    // tags, the text on a tag, the three moving averages, the grid, the
    // axis texts and the high and low marks.
    QRgb chartRise;
    QRgb chartFall;
    QRgb chartPriceTagText;
    QRgb chartFirstAverage;
    QRgb chartSecondAverage;
    QRgb chartThirdAverage;
    QRgb chartGrid;
    QRgb chartAxisText;
    QRgb chartExtremes;

    // The connection chip's link down, the selected navigation tab's bar and
    // the dark home's backdrop.
    QRgb disconnected;
    QRgb navigationTabBar;
    QRgb homeBackdrop;
    // Shadows: under a floating dock panel, a raised navigation entry, the
    // order ticket dialog and a drop-down menu.
    QRgb dockPanelShadow;
    QRgb navigationEntryShadow;
    QRgb ticketShadow;
    QRgb menuShadow;
    // The quant data panel's primary action.
    QRgb datasetAction;
    // The visual strategy editor's violet (bar and signal nodes).
    QRgb violet;
    // The strategy source editor's keywords, strings and background.
    QRgb codeKeyword;
    QRgb codeString;
    QRgb codeBackground;
};

const DesktopRoleColors &desktopRoleColors(Brightness brightness);

} // namespace tavrin
