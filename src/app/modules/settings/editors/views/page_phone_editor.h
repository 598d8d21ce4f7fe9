#pragma once

#include "app/widgets/phone_field/rules/phone_entry.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace tavrin {

class IntlPhoneField;
class ProfileEditorFrame;
class ProfileText;

// The editor of the bound phone number: the international phone field
// opened on the stored number's country with its national digits alone.
// The value starts as the split of the stored number (the dial code
// without "+"); every edit replaces it with what the field reports ("+"
// and the dial code). Only an empty national number is refused, checked
// on each edit; "OK" before any edit always passes. The editor never
// closes itself: `onSave` decides.
class PagePhoneEditor : public QWidget {
    Q_OBJECT

public:
    struct Settings {
        std::function<void(PhoneEntry)> onSave;
        QString title; // translated
        QString value;
    };

    explicit PagePhoneEditor(Settings settings, std::function<void()> onBack = {}, QWidget *parent = nullptr);

    const PhoneEntry &phone() const { return phone_; }
    IntlPhoneField *field() const { return field_; }
    ProfileEditorFrame *frame() const { return frame_; }
    // The desktop side panel's current number.
    ProfileText *currentValue() const { return current_; }
    // What "OK" does.
    void submit();

private:
    void changed(PhoneEntry entry);

    Settings settings_;
    PhoneEntry phone_;
    // The message of the last edit; none before the first.
    std::optional<QString> message_;
    bool ready_ = false;
    IntlPhoneField *field_;
    ProfileText *current_;
    ProfileEditorFrame *frame_;
};

} // namespace tavrin
