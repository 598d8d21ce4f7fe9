#pragma once

#include "app/modules/home/views/full_desktop_oms_dashboard/positions/controllers/position_result_dialog.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace tavrin {

// One decimal-number field of an action dialog: its Chinese label, its
// initial text and whether it takes the focus at once.
struct PositionDialogField {
    QString label;
    QString text;
    bool focused = false;

    bool operator==(const PositionDialogField &) const = default;
};

// An action dialog (translated title and subtitle, the confirm label) with
// its fields; "取消" and the accent confirm colour are the dialog's own.
struct PositionDialogRequest {
    QString title;
    QString subtitle;
    QString confirmLabel;
    QList<PositionDialogField> fields;
};

// What the position actions show: the action dialogs (the texts of the
// fields when confirmed, nothing when cancelled or dismissed), the trade
// feedback dialog (translated title and message), the user text of a
// failed request, and the panel's result dialog.
struct PositionPrompts {
    std::function<QCoro::Task<std::optional<QStringList>>(PositionDialogRequest)> ask;
    std::function<void(const QString &title, const QString &message, bool success)> feedback;
    std::function<QString(const std::exception &)> errorText;
    std::shared_ptr<PositionResultDialog> resultDialog;
};

} // namespace tavrin
