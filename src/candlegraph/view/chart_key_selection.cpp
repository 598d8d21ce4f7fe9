/*
 * Turns a key press into a selection step and applies it to a candle index within the series.
 */
#include "candlegraph/view/chart_key_selection.h"

#include <QKeyEvent>

#include <algorithm>

namespace tavrin {

std::optional<int> ChartKeySelection::direction(const QKeyEvent &event, const ChartKeyDirection &mapping)
{
    if (event.type() != QEvent::KeyPress || event.isAutoRepeat())
        return std::nullopt;
    if (mapping)
        return mapping(event);
    switch (event.key()) {
    case Qt::Key_Left:
        return -1;
    case Qt::Key_Right:
        return 1;
    default:
        return std::nullopt;
    }
}

qint64 ChartKeySelection::target(qint64 current, int direction, qint64 count)
{
    // With 5 candles, a step of 1 from index 4 stays at 4. The inner max gives an empty series the
    // range 0 to 0, as std::clamp needs ordered bounds.
    return std::clamp<qint64>(current + direction, 0, std::max<qint64>(count - 1, 0));
}

} // namespace tavrin
