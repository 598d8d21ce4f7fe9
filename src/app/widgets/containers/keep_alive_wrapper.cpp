/*
 * Puts the child into a layout without margins or spacing, so it fills the wrapper; a null child
 * leaves the wrapper empty.
 */
#include "app/widgets/containers/keep_alive_wrapper.h"

#include <QVBoxLayout>

namespace tavrin {

KeepAliveWrapper::KeepAliveWrapper(QWidget *child, bool keepAlive, QWidget *parent)
    : QWidget(parent), child_(child), keepAlive_(keepAlive)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (child_)
        layout->addWidget(child_);
}

} // namespace tavrin
