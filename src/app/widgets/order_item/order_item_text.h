#pragma once

#include "theme/kit_role_colors.h"

#include <QRgb>

class QLabel;
class QString;
class QWidget;

namespace tavrin {

// The grey of the labels of label-value pairs, the same in both schemes.
inline constexpr QRgb orderItemLabelGrey = kitRoleColors(Brightness::dark).pairLabel;

// A label or value text of a pair: plain text (values come from the
// server), wrapped when it does not fit.
QLabel *orderItemText(const QString &text, QWidget *parent);

} // namespace tavrin
