#pragma once

#include "app/utils/reactive/observable.h"

#include <QObject>

#include <memory>
#include <utility>

namespace tavrin {

// Binds a reactive field to a widget (or any QObject): `apply` gets the
// current value at once and every later change, for as long as the widget
// lives. The subscription ends when the widget is destroyed, so a change
// after that reaches nothing; a field that dies first leaves nothing behind
// to call.
class WidgetBinding {
public:
    template <typename T, typename Apply>
    static void bind(QObject *widget, const Observable<T> &field, Apply apply)
    {
        if (!widget)
            return;
        apply(field.value());
        auto subscription = std::make_shared<Subscription>(
            field.subscribe([apply = std::move(apply)](const T &value) mutable { apply(value); }));
        // The connection, and the subscription it holds, lasts until the
        // widget's destroyed() signal, which ends the subscription.
        QObject::connect(widget, &QObject::destroyed, [subscription] { subscription->cancel(); });
    }

    WidgetBinding() = delete;
};

} // namespace tavrin
