/*
 * Turns a segment index into the selected type and its flags.
 */
#include "app/widgets/other/rules/login_type_choice.h"

namespace tavrin {

void LoginTypeChoice::press(int index)
{
    if (index < 0 || index >= types().size())
        return;
    selected_ = types().at(index);
    // Index 1 gives false, true.
    for (int i = 0; i < flags_.size(); ++i)
        flags_[i] = i == index;
}

} // namespace tavrin
