#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace tavrin {

// A frame's bands of rows, each drawn once, by the painting thread or by
// the helper thread beside it.
struct RowBandWork {
    int count = 0;
    // Bands the helper may draw: drawn into the drawing thread's own copy of
    // the band's rows and then committed into the image. The others are
    // drawn in place, by the painting thread alone.
    std::vector<char> shareable;
    // Draws a band (shareable: into the calling thread's copy).
    std::function<void(int)> draw;
    // Writes the calling thread's copy of a shareable band into the image.
    std::function<void(int)> commit;
};

// One thread beside the painting thread that draws bands of a frame with it.
//
// The bands of a frame are independent (each writes only its own rows), so
// the painting thread and the helper each take the next band not yet taken.
// The painting thread never waits for the helper to start, nor for a helper
// the system has put aside: a shared band the helper has not committed yet,
// the painting thread draws itself, and the helper's copy of it is dropped.
// It waits only while the helper writes a finished band into the image.
class RowBandHelper {
public:
    // The process's helper, started on first use.
    static RowBandHelper &shared();

    // Bands of a frame will come soon: the helper, if asleep, wakes now and
    // waits awake a short while for them, so that its wake-up (tens, under
    // load hundreds of microseconds) is not spent out of the frame's bands.
    void expectBands();
    // Returns when every band is drawn. The work is kept alive for as long
    // as the helper still reads it. Ends what expectBands announced, unless
    // more bands follow at once.
    void drawBands(std::shared_ptr<const RowBandWork> work, bool moreFollow = false);

private:
    RowBandHelper();
    struct State;
    State *state_;
};

} // namespace tavrin
