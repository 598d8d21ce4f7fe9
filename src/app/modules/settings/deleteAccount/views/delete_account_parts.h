#pragma once

#include "app/modules/settings/editors/views/profile_text.h"

#include <QList>
#include <QString>

#include <functional>

class QVBoxLayout;
class QWidget;

namespace tavrin {

class OpenAccountBtn;

// The building blocks the deletion pages share.
namespace deletion {

// Scaled design points.
int scaled(double points);
// The compact page title: headline type at 24 scaled points.
ProfileText *pageTitle(const QString &text);
// A text in the on-surface colour at the given opacity.
ProfileText *mutedText(const QString &text, double opacity);
// The side panel's large value: the weight given, one colour role.
ProfileText *largeValue(const QString &text, int weight, std::function<QColor(const QWidget *)> color = {});
// The translation of the key followed by " :".
QString colonLabel(const QString &key);
// A wide action button; `height` 0 keeps its own.
OpenAccountBtn *wideButton(const QString &label, std::function<void()> action, int height);
// A desktop button of a fixed width, 46 high.
OpenAccountBtn *desktopButton(const QString &label, std::function<void()> action, int width);
// A column without margins holding the widgets, `gap` apart.
QWidget *column(const QList<QWidget *> &children, int gap, QVBoxLayout **layout = nullptr);
// A row that keeps the widget at its start.
QWidget *atStart(QWidget *child);

} // namespace deletion

} // namespace tavrin
