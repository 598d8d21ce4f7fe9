#pragma once

#include "app/modules/home/views/full_desktop_quant_dashboard/sample_panels/controllers/quant_rank_rows.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QScrollBar;

namespace tavrin {

// The combinations ranked by the current metric, best first, under a
// header row. One widget paints the header and only the rows in view, so
// a build (and the dashboard builds this panel again on every change)
// makes no widget per row or per cell; a tap selects the row's point.
class QuantRankPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int headerHeight = 25;
    static constexpr int rowHeight = 27;

    QuantRankPanel(std::shared_ptr<const OptimizationResults> results, OptimizationMetric metric,
                   std::optional<QString> selectedId, std::function<void(const OptimizationResultPoint &)> onSelect,
                   QWidget *parent = nullptr);
    ~QuantRankPanel() override;

    const QuantRankRows &rows() const noexcept { return rows_; }
    // The list's scroll bar; none for an empty ranking.
    QScrollBar *scrollBar() const noexcept { return scroll_; }
    // How far the rows are scrolled, in pixels; a value set before the
    // panel is laid out is taken as far as the rows allow then.
    int scrollOffset() const noexcept { return offset_; }
    void setScrollOffset(int offset);
    // The row under a point of the panel, and where a row is drawn now.
    std::optional<int> rowAt(const QPoint &at) const;
    QRect rowRect(int index) const;

    // Takes the room it is given, as a scrolling list does.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void placeScrollBar();
    int listWidth() const;
    int scrolled() const;

    std::shared_ptr<const OptimizationResults> results_;
    QuantRankRows rows_;
    std::function<void(const OptimizationResultPoint &)> onSelect_;
    QStringList headings_;
    QScrollBar *scroll_ = nullptr;
    int offset_ = 0;
    std::optional<int> pressed_;
};

} // namespace tavrin
