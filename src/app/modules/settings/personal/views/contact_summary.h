#pragma once

#include <QList>
#include <QWidget>

#include <memory>

namespace tavrin {

class BoundText;
class SettingsLogic;

// The desktop side panel's contact lines, thin dividers between them: an
// icon in the primary colour, a small label and under it the value in
// bold on one line, or "--" when it is empty. The e-mail address, the
// phone number, and the country with the city.
class ContactSummary : public QWidget {
    Q_OBJECT

public:
    explicit ContactSummary(std::shared_ptr<SettingsLogic> logic, QWidget *parent = nullptr);

    // The values, top to bottom.
    const QList<BoundText *> &values() const { return values_; }

private:
    std::shared_ptr<SettingsLogic> logic_;
    QList<BoundText *> values_;
};

} // namespace tavrin
