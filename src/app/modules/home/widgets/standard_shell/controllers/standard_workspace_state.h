#pragma once

#include "app/utils/json/json_value.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

namespace tavrin {

struct DesktopDestination;

// The standard workspace's sizes at a window width.
struct StandardWorkspaceMetrics {
    bool compactHeader = false;
    int tradeToolsWidth = 680;

    friend bool operator==(const StandardWorkspaceMetrics &, const StandardWorkspaceMetrics &) = default;
};

StandardWorkspaceMetrics standardWorkspaceMetrics(qreal windowWidth);

// The destinations of the standard shell by position.
enum class StandardHeaderKind { trade, copyTrade, chat, noticeCentre, my, plain };
StandardHeaderKind standardHeaderKind(int position);

// The header's eyebrow and description line (shown as they are).
QString standardHeaderEyebrow(StandardHeaderKind kind, const DesktopDestination &destination);
QString standardHeaderDescription(StandardHeaderKind kind, const DesktopDestination &destination);

// A stored user count as shown: a number's text, a text that is not blank
// (trimmed), else "0".
QString userMetricText(const std::optional<JsonValue> &stored);

// The selected tab of `count` tabs at a stored index: clamped, 0 without tabs.
int clampedTabIndex(int index, int count);

// The keys after dragging the one at `from` to the gap `to` (the gap after
// the last key is the key count); the keys unchanged for a position
// outside them.
QStringList reorderedMarketKeys(const QStringList &keys, int from, int to);

} // namespace tavrin
