#pragma once

#include "app/quant/ziv/results/controllers/result_summary_model.h"

#include <QWidget>

#include <vector>

namespace tavrin {

// The summary's six metric cards, flowing in rows of one to three cards
// as wide as the panel allows, each value an animated number coloured by
// its sign.
class ResultMetricCards : public QWidget {
    Q_OBJECT

public:
    static constexpr int cardHeight = 78;

    ResultMetricCards(std::vector<ResultMetricCard> cards, QWidget *parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void place();

    QList<QWidget *> cards_;
};

} // namespace tavrin
