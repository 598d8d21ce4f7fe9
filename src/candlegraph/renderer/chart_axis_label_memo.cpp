#include "candlegraph/renderer/chart_axis_label_memo.h"

namespace tavrin {

const ChartAxisLabelMemo::Labels &ChartAxisLabelMemo::of(const Key &key, const std::function<Labels()> &layOut)
{
    if (key_ && *key_ == key)
        return labels_;
    labels_ = layOut();
    key_ = key;
    ++laidOut_;
    return labels_;
}

} // namespace tavrin
