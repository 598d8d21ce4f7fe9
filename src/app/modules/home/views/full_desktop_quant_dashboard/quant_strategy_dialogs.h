#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace tavrin {

// What the create dialog gives back: the trimmed name and the authoring
// kind, "可视化" or "代码".
struct QuantStrategyCreation {
    QString name;
    QString mode;
};

// Asks for the name and kind of a new strategy (applying a template when
// its name is given) over the context's window; nothing when cancelled. A
// name must be 1 to 120 characters once trimmed and differ, ignoring case,
// from every given name; the refusal stays shown until the next check.
QCoro::Task<std::optional<QuantStrategyCreation>> askQuantStrategyCreation(QWidget *context, QString initialName,
                                                                            std::optional<QString> templateName,
                                                                            QStringList names);

// Asks for a strategy's new name, checked as above against the other
// strategies' names; Enter in the field confirms like the button.
QCoro::Task<std::optional<QString>> askQuantStrategyRename(QWidget *context, QString currentName,
                                                           QStringList otherNames);

} // namespace tavrin
