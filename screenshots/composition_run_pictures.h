#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

#include <memory>
#include <optional>

namespace tavrin {

struct ScreenContext;
class ZivApplicationService;

// While it lives, the demo account's engine (over the account's datasets
// and runs) is the published one, whatever an earlier page published; the
// engine published before comes back when it goes. The composition pages
// run and show their runs on that engine, and the pages after them see the
// engine they saw before.
class CompositionAccountEngine {
public:
    explicit CompositionAccountEngine(const ScreenContext &context);
    ~CompositionAccountEngine();
    CompositionAccountEngine(const CompositionAccountEngine &) = delete;
    CompositionAccountEngine &operator=(const CompositionAccountEngine &) = delete;

private:
    std::shared_ptr<ZivApplicationService> before_;
};

// The strategy the composition editor's pictures show, as the research
// flow leaves it: the example average cross bound to the demo account's
// imported bars, frozen and run to the end on the bundled engine through
// the editor's own research form, then frozen and run as an optimisation
// of both periods through its optimisation form. Made once per run of the
// program.
struct CompositionRunPictures {
    // The draft after both runs, for each page to open its own copy of.
    JsonObject draft;
    // The ids of the two runs, when each completed.
    std::optional<QString> backtest;
    std::optional<QString> optimisation;
};
const CompositionRunPictures &compositionRunPictures(const ScreenContext &context);

// A second dataset for validation: the galleries' bars without their last
// 40 hours, imported once.
std::optional<QString> compositionValidationDataset(const ScreenContext &context);

} // namespace tavrin
