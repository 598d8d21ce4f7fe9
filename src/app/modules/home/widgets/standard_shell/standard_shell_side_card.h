#pragma once

#include "app/modules/home/widgets/standard_shell/shell_card.h"
#include "app/modules/home/widgets/standard_shell/shell_text.h"

namespace tavrin {

// A card of the side rails: a full-width raised panel with a heading row
// (the title in bold filling the row, then the optional trailing view) and
// the body below it.
class StandardShellSideCard : public ShellCard {
    Q_OBJECT

public:
    StandardShellSideCard(ShellTextSource title, QWidget *body, QWidget *trailing = nullptr, QWidget *parent = nullptr);

    ShellText *title() const noexcept { return title_; }
    QWidget *body() const noexcept { return body_; }
    // Puts another body in place of the current one (deleted).
    void setBody(QWidget *body);

private:
    ShellText *title_;
    QWidget *body_;
};

// A flat text button in the primary colour (the rails' trailing actions).
QWidget *shellTextButton(ShellTextSource label, std::function<void()> action, QWidget *parent = nullptr);

} // namespace tavrin
