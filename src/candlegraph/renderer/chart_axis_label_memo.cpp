/*
 * Hands back the last frame's axis labels while what they were laid out from compares equal, and
 * otherwise runs the caller's layOut and keeps its result. A frame passes its look to followLook
 * before asking for labels, because the keys hold no decimals, style or colours.
 */
#include "candlegraph/renderer/chart_axis_label_memo.h"

namespace tavrin {

void ChartAxisLabelMemo::followLook(int fixedLength, const ChartStyle &style, const ChartColors &colors)
{
    // Compared in place: a frame's look is copied only when it is new.
    if (look_ && look_->fixedLength == fixedLength && look_->style == style && look_->colors == colors)
        return;
    look_ = Look{fixedLength, style, colors};
    // Dropping the key is enough: the old labels stay stored but match nothing until the next
    // layout replaces them.
    main_.key.reset();
    lower_.key.reset();
}

template <typename Key>
const ChartAxisLabelMemo::Labels &ChartAxisLabelMemo::keep(Kept<Key> &kept, const Key &key,
                                                           const std::function<Labels()> &layOut)
{
    if (kept.key && *kept.key == key)
        return kept.labels;
    // The key follows the labels, so a layOut that throws leaves the old pair intact.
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
