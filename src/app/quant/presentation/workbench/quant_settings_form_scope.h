#pragma once

#include <QPointer>
#include <QWidget>

namespace tavrin {

class QuantSettingsFormController;

// Hands a settings form's controller to the editors below it. Editors look
// it up with maybeOf and look again when the scope is given another
// controller or when they move.
class QuantSettingsFormScope : public QWidget {
    Q_OBJECT

public:
    QuantSettingsFormScope(QuantSettingsFormController *controller, QWidget *child, QWidget *parent = nullptr);

    QuantSettingsFormController *controller() const noexcept { return controller_; }
    // A rebuild with another controller (compared by identity) tells the
    // editors below.
    void setController(QuantSettingsFormController *controller);

    // The controller of the nearest scope around the place, or none.
    static QuantSettingsFormController *maybeOf(const QWidget *place);
    static QuantSettingsFormScope *scopeOf(const QWidget *place);

signals:
    void controllerChanged();

private:
    QuantSettingsFormController *controller_;
};

} // namespace tavrin
