#pragma once

#include <functional>
#include <vector>

namespace tavrin {

// The handle a controller keeps of its page's form: the page attaches each
// field's check and save step, and the controller validates and saves the
// whole form through it without knowing a widget. Detached (no page built
// yet, or the page gone) a form has no fields, and validating it succeeds.
class FormKey {
public:
    struct Field {
        std::function<bool()> validate;
        std::function<void()> save; // may be empty
    };

    // The page's fields replace any earlier ones (a rebuilt page attaches again).
    void attach(std::vector<Field> fields) { fields_ = std::move(fields); }
    void detach() { fields_.clear(); }

    // Runs every field's check, so that each invalid field shows its
    // message; true when all pass.
    bool validate() const
    {
        bool valid = true;
        for (const Field &field : fields_)
            valid = field.validate() && valid;
        return valid;
    }

    void save() const
    {
        for (const Field &field : fields_) {
            if (field.save)
                field.save();
        }
    }

private:
    std::vector<Field> fields_;
};

} // namespace tavrin
