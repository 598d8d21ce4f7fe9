#pragma once

#include "theme/color_scheme.h"

#include <QRgb>

namespace tavrin {

// The role colours of the debug console (ARGB). Its status and action
// colours keep their meaning in both schemes, as traffic lights do, so one
// set serves both.
struct DebugRoleColors {
    // The status rows' tones.
    QRgb statusGood;
    QRgb statusBad;
    QRgb statusWarning;
    QRgb statusInfo;
    QRgb statusIdle;
    // The socket test buttons, each in a colour of its own to be found at a
    // glance, and the text on them (the reconnect button's own dark text).
    QRgb reconnectAction;
    QRgb onReconnectAction;
    QRgb networkCheckAction;
    QRgb disconnectAction;
    QRgb keepAliveAction;
    QRgb resetKeepTimeAction;
    QRgb onAction;
};

inline constexpr DebugRoleColors kDebugRoleColors{
    .statusGood = 0xFF2EAF5A,
    .statusBad = 0xFFE5484D,
    .statusWarning = 0xFFF08C00,
    .statusInfo = 0xFF3B82F6,
    .statusIdle = 0xFF8A8F98,
    .reconnectAction = 0xFF09D08C,
    .onReconnectAction = 0xFF071A14,
    .networkCheckAction = 0xFF009688,
    .disconnectAction = 0xFFFF9800,
    .keepAliveAction = 0xFF4CAF50,
    .resetKeepTimeAction = 0xFF9C27B0,
    .onAction = 0xFFFFFFFF,
};

constexpr const DebugRoleColors &debugRoleColors(Brightness)
{
    return kDebugRoleColors;
}

} // namespace tavrin
