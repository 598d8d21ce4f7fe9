#pragma once

#include "app/modules/settings/editors/views/profile_text.h"
#include "app/utils/reactive/observable.h"

#include <QList>

#include <vector>

namespace tavrin {

// A profile text that shows what `compose` makes of controller values and
// composes it again whenever one of `sources` changes.
class BoundText : public ProfileText {
    Q_OBJECT

public:
    BoundText(const QList<const Observable<QString> *> &sources, std::function<QString()> compose, Look look,
              QWidget *parent = nullptr);

private:
    std::function<QString()> compose_;
    std::vector<Subscription> subscriptions_;
};

} // namespace tavrin
