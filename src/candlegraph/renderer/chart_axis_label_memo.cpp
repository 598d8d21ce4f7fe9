#include "candlegraph/renderer/chart_axis_label_memo.h"

namespace tavrin {

template <typename Key>
const ChartAxisLabelMemo::Labels &ChartAxisLabelMemo::keep(Kept<Key> &kept, const Key &key,
                                                           const std::function<Labels()> &layOut)
{
    if (kept.key && *kept.key == key)
        return kept.labels;
    kept.labels = layOut();
    kept.key = key;
    ++laidOut_;
    return kept.labels;
}

const ChartAxisLabelMemo::Labels &ChartAxisLabelMemo::mainLabels(const MainKey &key,
                                                                  const std::function<Labels()> &layOut)
{
    return keep(main_, key, layOut);
}

const ChartAxisLabelMemo::Labels &ChartAxisLabelMemo::lowerLabels(const LowerKey &key,
                                                                   const std::function<Labels()> &layOut)
{
    return keep(lower_, key, layOut);
}

} // namespace tavrin
