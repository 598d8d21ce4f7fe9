#pragma once

#include <QString>

namespace tavrin {

// The drawing tools of the main pane. The order carries meaning: no tool,
// then the two-tap trend line, then the one-tap lines.
enum class ChartDrawTool { none, trendLine, horizontalLine, verticalLine };

// "ChartDrawTool." followed by the value's name.
QString chartDrawToolName(ChartDrawTool tool);

// A tool whose drawing is finished by a single tap.
constexpr bool isOneTapTool(ChartDrawTool tool) noexcept
{
    return static_cast<int>(tool) >= static_cast<int>(ChartDrawTool::horizontalLine);
}

} // namespace tavrin
