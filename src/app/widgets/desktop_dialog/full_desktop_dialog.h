#pragma once

#include "app/widgets/desktop_dialog/full_desktop_dialog_frame.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog_route.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog_spec.h"

#include <QCoroTask>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace tavrin {

// A desktop dialog whose confirm gives a value of type T: the frame's
// description plus the confirm action. `open` shows it over the context's
// window and completes with the value of onConfirm after a confirm, and
// with no value after any other way out, whatever T is.
template <typename T>
class FullDesktopDialog {
public:
    struct WithActionsOptions {
        QString key = {};
        double maxWidth = 680;
        bool compact = false;
        bool closeEnabled = true;
    };

    FullDesktopDialog(FullDesktopDialogSpec spec, std::function<T()> onConfirm)
        : spec_(std::move(spec)), onConfirm_(std::move(onConfirm))
    {
    }

    // A dialog whose button row is the given actions, with a scrolling
    // body; its actions end it themselves (through the frame's dismissed(),
    // which gives no value). `key` names the frame.
    static FullDesktopDialog withActions(QString title, QWidget *body, QList<QWidget *> actions,
                                         WithActionsOptions options = {})
    {
        FullDesktopDialogSpec spec;
        spec.maxWidth = options.maxWidth;
        spec.title = std::move(title);
        spec.body = body;
        spec.actions = std::move(actions);
        spec.compact = options.compact;
        spec.closeEnabled = options.closeEnabled;
        spec.scrollBody = true;
        FullDesktopDialog dialog(std::move(spec), {});
        dialog.key_ = std::move(options.key);
        return dialog;
    }

    const FullDesktopDialogSpec &spec() const noexcept { return spec_; }

    // The frame alone, for callers that place it in a view of their own.
    FullDesktopDialogFrame *buildFrame(QWidget *parent = nullptr) const
    {
        auto *frame = new FullDesktopDialogFrame(spec_, parent);
        if (!key_.isEmpty())
            frame->setObjectName(key_);
        return frame;
    }

    // Shows the dialog over the context's window; the route it opens is
    // reachable through FullDesktopDialogRoute::topOf until it ends.
    QCoro::Task<std::optional<T>> open(QWidget *context) const
    {
        auto value = std::make_shared<std::optional<T>>();
        auto *frame = buildFrame();
        // The value is computed once, at the confirm press, before the
        // route ends.
        QObject::connect(frame, &FullDesktopDialogFrame::confirmed, frame, [value, confirm = onConfirm_] {
            if (confirm && !value->has_value())
                *value = confirm();
        });
        auto *route = new FullDesktopDialogRoute(context, frame);
        const RouteResult ended = route->result();
        route->present();
        const QVariant confirmed = co_await ended;
        if (!confirmed.toBool())
            co_return std::nullopt;
        co_return std::move(*value);
    }

private:
    FullDesktopDialogSpec spec_;
    std::function<T()> onConfirm_;
    QString key_;
};

// The named options of showFullDesktopDialog.
struct FullDesktopDialogOptions {
    std::optional<QColor> accentColor = std::nullopt;
    std::function<bool()> canConfirm = {};
    // An empty optional: no cancel button.
    std::optional<QString> cancelLabel = QStringLiteral("取消");
    QString confirmButtonKey = {};
    std::optional<QColor> confirmColor = std::nullopt;
    std::optional<QIcon> leading = std::nullopt;
    double maxWidth = 420;
    std::optional<QString> subtitle = std::nullopt;
};

// Opens the common desktop dialog over the context's window (confirm
// enabled, no extra actions, not compact, close enabled).
template <typename T>
QCoro::Task<std::optional<T>> showFullDesktopDialog(QWidget *context, QString title, QWidget *body,
                                                    QString confirmLabel, std::function<T()> onConfirm,
                                                    FullDesktopDialogOptions options = {})
{
    FullDesktopDialogSpec spec;
    spec.maxWidth = options.maxWidth;
    spec.title = std::move(title);
    spec.subtitle = std::move(options.subtitle);
    spec.body = body;
    spec.cancelLabel = std::move(options.cancelLabel);
    spec.confirmLabel = std::move(confirmLabel);
    spec.confirmColor = options.confirmColor;
    spec.accentColor = options.accentColor;
    spec.leading = std::move(options.leading);
    spec.canConfirm = std::move(options.canConfirm);
    spec.confirmButtonKey = std::move(options.confirmButtonKey);
    const FullDesktopDialog<T> dialog(std::move(spec), std::move(onConfirm));
    co_return co_await dialog.open(context);
}

} // namespace tavrin
