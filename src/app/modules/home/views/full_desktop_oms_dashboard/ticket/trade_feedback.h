#pragma once

#include "app/widgets/desktop_dialog/full_desktop_dialog.h"

#include <QCoroTask>
#include <QString>

class QWidget;

namespace tavrin {

// The trade destination's feedback dialog: the title, the message (through
// the desktop catalogue), a single "知道了" and a green check or a red
// error sign. Completes when the dialog has closed.
QCoro::Task<void> showTradeFeedback(QWidget *context, QString message, bool success, QString title);

// That dialog, for callers that place its frame themselves.
FullDesktopDialog<bool> tradeFeedbackDialog(const QWidget *context, const QString &message, bool success,
                                            QString title);

} // namespace tavrin
