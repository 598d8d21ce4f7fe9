#include "candlegraph/chart_draw_tool.h"

namespace tavrin {

QString chartDrawToolName(ChartDrawTool tool)
{
    switch (tool) {
    case ChartDrawTool::none: return QStringLiteral("ChartDrawTool.none");
    case ChartDrawTool::trendLine: return QStringLiteral("ChartDrawTool.trendLine");
    case ChartDrawTool::horizontalLine: return QStringLiteral("ChartDrawTool.horizontalLine");
    case ChartDrawTool::verticalLine: return QStringLiteral("ChartDrawTool.verticalLine");
    }
    return {};
}

} // namespace tavrin
