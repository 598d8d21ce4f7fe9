#pragma once

#include "app/quant/ziv/results/controllers/result_section_rows.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>
#include <vector>

namespace tavrin {

class ZivResultReport;

enum class ResultSign { neutral, positive, negative };

// One metric card of the summary: source-text label, the value text, the
// colour its sign gives and the raw value for the tooltip.
struct ResultMetricCard {
    QString label;
    QString text;
    ResultSign sign = ResultSign::neutral;
    QString tooltip;
};

// The six cards in their order; a percentage that reads as 0.00% is neutral.
std::vector<ResultMetricCard> resultMetricCards(const JsonObject &metrics);
// None or exactly 0 is neutral.
ResultSign resultSign(std::optional<double> number);

// Cards per row (1 to 3 by 150 px) and their width for a width W, with 7 px
// between cards.
struct ResultCardLayout {
    int perRow = 1;
    double width = 0;
    static constexpr int gap = 7;
    static ResultCardLayout forWidth(double available);
};

// The account line of a replay frame: the cash hub's items when it has
// any, else the plain cash account's.
ResultLabelledTexts resultAccountItems(const JsonObject &state);

// The summary's replay block: the title's label ("训练优胜", "部分运行"
// or "当前运行") and the frame line for a cursor clamped into the frames
// (empty without frames).
QString resultReplayLabel(const ZivResultReport &report);
qsizetype resultFrameCursor(const ZivResultReport &report, qsizetype cursor);
// `frameWord` is the translated word that begins the line.
QString resultFrameLine(const ZivResultReport &report, qsizetype cursor, const QString &frameWord);

} // namespace tavrin
