#pragma once

#include "theme/color_scheme.h"

#include <QRgb>

namespace tavrin {

// The role colours of the strategy composition editor (ARGB): its canvas,
// node cards, property forms, rule view and dialogs. The editor draws on
// grounds of its own, so its roles are its own; those that differ by scheme
// are in CompositionSchemeRoleColors, the ones both schemes share here.
struct CompositionRoleColors {
    // The primary button's fill and its label.
    QRgb primary;
    QRgb onPrimary;
    // The state-and-time node category's accent.
    QRgb violet;
};

inline constexpr CompositionRoleColors kCompositionRoleColors{
    .primary = 0xFF09D08C,
    .onPrimary = 0xFF071A14,
    .violet = 0xFFB487DF,
};

constexpr const CompositionRoleColors &compositionRoleColors(Brightness)
{
    return kCompositionRoleColors;
}

// The composition editor's roles that differ by scheme.
struct CompositionSchemeRoleColors {
    // Text and muted text.
    QRgb text;
    QRgb muted;
    // The ground around the panels, the rules between them, the tool bar's
    // ground and a control's ground.
    QRgb frame;
    QRgb line;
    QRgb bar;
    QRgb control;
    // The trade-action category and warnings; the condition category and
    // success; the data category and the accent; errors.
    QRgb warning;
    QRgb success;
    QRgb accent;
    QRgb red;
    // A node card's and a panel's ground.
    QRgb card;
};

inline constexpr CompositionSchemeRoleColors kDarkCompositionSchemeRoleColors{
    .text = 0xFFE6EDF5,
    .muted = 0xFF95A4B5,
    .frame = 0xFF09111B,
    .line = 0xFF233142,
    .bar = 0xFF0C1520,
    .control = 0xFF121E2B,
    .warning = 0xFFFFC857,
    .success = 0xFF00D58A,
    .accent = 0xFF14A9FF,
    .red = 0xFFFF5963,
    .card = 0xFF0C1520,
};

inline constexpr CompositionSchemeRoleColors kLightCompositionSchemeRoleColors{
    .text = 0xFF1D2938,
    .muted = 0xFF657589,
    .frame = 0xFFF1F4F8,
    .line = 0xFFD5DEE8,
    .bar = 0xFFFFFFFF,
    .control = 0xFFF5F8FC,
    .warning = 0xFF98701E,
    .success = 0xFF00865F,
    .accent = 0xFF087FC4,
    .red = 0xFFD63E4D,
    .card = 0xFFFFFFFF,
};

constexpr const CompositionSchemeRoleColors &compositionSchemeRoleColors(Brightness brightness)
{
    return brightness == Brightness::dark ? kDarkCompositionSchemeRoleColors : kLightCompositionSchemeRoleColors;
}

} // namespace tavrin
