/*
 * Composes the text once at construction, then subscribes to each source and composes the whole
 * text anew on a change, ignoring the value passed.
 */
#include "app/modules/settings/personal/views/bound_text.h"

namespace tavrin {

// The base is initialised first, so compose() is called before it is moved into compose_.
BoundText::BoundText(const QList<const Observable<QString> *> &sources, std::function<QString()> compose,
                     Look look, QWidget *parent)
    : ProfileText(compose(), std::move(look), parent), compose_(std::move(compose))
{
    for (const Observable<QString> *source : sources)
        subscriptions_.push_back(source->subscribe([this](const QString &) { setText(compose_()); }));
}

} // namespace tavrin
