#pragma once

#include "app/utils/json/json_value.h"

#include <QWidget>

#include <optional>
#include <vector>

class QLabel;

namespace tavrin {

// The equity curve of one result: the time and equity of the point under
// the pointer (the last point elsewhere) above a line chart with a value
// grid. The points are read once; a pointer move repaints only the canvas,
// and the line is thinned to the device pixel columns it covers.
class ZivEquityChart : public QWidget {
    Q_OBJECT

public:
    explicit ZivEquityChart(JsonArray points, QWidget *parent = nullptr);

    // None while the pointer is elsewhere.
    std::optional<std::size_t> hovered() const noexcept { return hovered_; }
    std::size_t selected() const;
    bool empty() const noexcept { return empty_; }
    QString readout() const;
    QWidget *canvas() const noexcept { return canvas_; }
    const std::vector<double> &values() const noexcept { return values_; }

    // The canvas's pointer, as its events report it.
    void hoverAt(double x);
    void leave();

private:
    // Moves the marker to that point (the last one for none) and repaints
    // the strips it leaves and enters.
    void moveMarker(std::optional<std::size_t> index);
    void refreshReadout();

    JsonArray points_;
    std::vector<double> values_;
    bool empty_ = false;
    std::optional<std::size_t> hovered_;
    QLabel *readout_ = nullptr;
    QWidget *canvas_ = nullptr;
};

} // namespace tavrin
