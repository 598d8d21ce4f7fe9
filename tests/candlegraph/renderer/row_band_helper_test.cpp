#include "candlegraph/renderer/row_band_helper.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <thread>
#include <vector>

namespace tavrin {
namespace {

// Tells when the last holder of a work lets it go: the helper is done with
// it.
struct HelperWorkReleased {
    std::promise<void> released;
    ~HelperWorkReleased() { released.set_value(); }
};

// Whether the frame's bands were announced before they came: the helper
// then waits for them awake rather than asleep.
class RowBandHelperTest : public ::testing::TestWithParam<bool> {};

// A helper the system has put aside in the middle of a band holds up
// nothing: the painting thread draws that band itself and returns, and the
// helper's copy of it, finished later, is never written into the image.
// Bands drawn in place stay on the painting thread. Every band is written
// exactly once. The painting thread's first band lasts until the helper
// holds one, so a helper that misses the bands offered hangs the test.
TEST_P(RowBandHelperTest, APaintingThreadNeverWaitsForAHelperPutAside)
{
    if (GetParam())
        RowBandHelper::shared().expectBands();
    constexpr int kBands = 12;
    const std::thread::id painter = std::this_thread::get_id();
    std::promise<void> helperEntered;
    const std::shared_future<void> helperHasABand = helperEntered.get_future().share();
    std::atomic<bool> entered = false;
    std::promise<void> letHelperOn;
    const std::shared_future<void> helperMayGoOn = letHelperOn.get_future().share();
    std::vector<std::atomic<int>> commits(kBands);
    std::vector<std::atomic<int>> inPlaceOffPainter(kBands);
    auto released = std::make_shared<HelperWorkReleased>();
    std::future<void> helperDone = released->released.get_future();
    {
        auto work = std::make_shared<RowBandWork>();
        work->count = kBands;
        work->shareable.assign(kBands, 1);
        // Two bands only the painting thread may draw.
        work->shareable[3] = 0;
        work->shareable[7] = 0;
        work->draw = [&, shareable = work->shareable, released](int band) {
            if (std::this_thread::get_id() == painter) {
                // The painting thread's first band lasts until the helper
                // holds one.
                if (band == 0)
                    helperHasABand.wait();
                return;
            }
            if (!shareable[std::size_t(band)])
                ++inPlaceOffPainter[std::size_t(band)];
            // The helper stops in the first band it takes.
            if (!entered.exchange(true))
                helperEntered.set_value();
            helperMayGoOn.wait();
        };
        work->commit = [&commits](int band) { ++commits[std::size_t(band)]; };
        released.reset();
        RowBandHelper::shared().drawBands(std::move(work));
    }
    for (int band = 0; band < kBands; ++band) {
        const int expected = band == 3 || band == 7 ? 0 : 1;
        EXPECT_EQ(commits[std::size_t(band)].load(), expected) << band;
    }
    letHelperOn.set_value();
    helperDone.wait();
    for (int band = 0; band < kBands; ++band) {
        const int expected = band == 3 || band == 7 ? 0 : 1;
        EXPECT_EQ(commits[std::size_t(band)].load(), expected) << band;
        EXPECT_EQ(inPlaceOffPainter[std::size_t(band)].load(), 0) << band;
    }
}

INSTANTIATE_TEST_SUITE_P(Bands, RowBandHelperTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return info.param ? "Announced" : "Unannounced";
                         });

} // namespace
} // namespace tavrin
