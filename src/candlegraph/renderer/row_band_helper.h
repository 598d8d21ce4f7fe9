#pragma once

#include <functional>

namespace tavrin {

// One thread beside the painting thread that draws bands of a frame with it.
//
// The bands of a frame are independent (each writes only its own rows), so
// the painting thread and the helper each take the next band not yet taken
// until none is left. The painting thread never waits for the helper to
// start: bands the helper has not taken, it draws itself; it waits only for
// the band the helper is drawing when the last one is taken.
class RowBandHelper {
public:
    // The process's helper, started on first use.
    static RowBandHelper &shared();

    // Calls draw(band) once for each band in [0, count), on this thread and
    // on the helper; returns when every band is drawn.
    void drawBands(int count, const std::function<void(int)> &draw);

private:
    RowBandHelper();
    struct State;
    State *state_;
};

} // namespace tavrin
