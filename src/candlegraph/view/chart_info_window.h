#pragma once

#include "candlegraph/chart_colors.h"
#include "candlegraph/chart_translations.h"
#include "candlegraph/entity/k_line_entity.h"
#include "candlegraph/view/chart_info_rows.h"

#include <QStringList>
#include <QWidget>

#include <vector>

namespace tavrin {

// The panel over the chart that lists the selected candle's date, prices,
// change and amount, in the half of the view away from the selection. It
// takes no pointer input: gestures reach the chart beneath it.
class ChartInfoWindow : public QWidget {
public:
    // What the panel reads of its chart view.
    struct Look {
        int fixedLength = 2;
        ChartTranslationsByLocale translations;
        ChartColors colors;
    };

    explicit ChartInfoWindow(QWidget *parent);

    void setLook(Look look);
    // Shows the latest event's candle while a selection mode is on in
    // candle mode; hides for an empty event and otherwise.
    void present(const InfoWindowEntity &latest, bool selectionActive, bool isLine, double viewWidth);

    // The value texts of the rows shown last.
    const QStringList &infos() const noexcept { return infos_; }
    const std::vector<ChartInfoRows::Row> &rows() const noexcept { return rows_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void rebuild();

    Look look_;
    InfoWindowEntity latest_;
    bool shown_ = false;
    double viewWidth_ = 0;
    std::vector<ChartInfoRows::Row> rows_;
    QStringList infos_;
};

} // namespace tavrin
