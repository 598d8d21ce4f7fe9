/*
 * Guards the shell's page openers, since calling an empty std::function throws.
 */
#include "app/modules/home/widgets/standard_shell/standard_shell_pages.h"

namespace tavrin {

void openShellPage(const StandardShellPages::Opener &opener, QWidget *context)
{
    if (opener)
        opener(context);
}

} // namespace tavrin
