/*
 * Builds the titled rail card and its flat text button. The constructor puts the heading row and
 * then the body into the column inherited from ShellCard, and setBody later swaps the body at the
 * end of that same column, so a card may start without a body and gain one afterwards.
 */
#include "app/modules/home/widgets/standard_shell/standard_shell_side_card.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// The text of a flat button; the whole text is its tap target.
class TextButton final : public ShellText {
public:
    TextButton(ShellTextSource label, std::function<void()> action, QWidget *parent)
        : ShellText(std::move(label), {12.5, 700, ShellTone::primary}, 1, parent), action_(std::move(action))
    {
        setCursor(Qt::PointingHandCursor);
        setObjectName(QStringLiteral("shellTextButton"));
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    }

    QSize sizeHint() const override
    {
        // Asks for the measured text plus 4 spare pixels; the Maximum policy stops the button
        // growing past that, which leaves the heading's spare width to the title.
        return {QFontMetrics(textFont()).horizontalAdvance(text()) + 4, ShellText::sizeHint().height()};
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Releasing outside the button cancels the tap.
        if (event->button() == Qt::LeftButton && rect().contains(event->pos()) && action_)
            action_();
    }

private:
    std::function<void()> action_;
};

} // namespace

QWidget *shellTextButton(ShellTextSource label, std::function<void()> action, QWidget *parent)
{
    return new TextButton(std::move(label), std::move(action), parent);
}

StandardShellSideCard::StandardShellSideCard(ShellTextSource title, QWidget *body, QWidget *trailing, QWidget *parent)
    : ShellCard(Kind::rail, QMargins(14, 12, 14, 14), 20, parent), body_(body)
{
    setObjectName(QStringLiteral("standardShellSideCard"));
    auto *heading = new QHBoxLayout;
    heading->setSpacing(8);
    title_ = new ShellText(std::move(title), {14, 800, ShellTone::strong}, 1, this);
    heading->addWidget(title_, 1);
    if (trailing)
        heading->addWidget(trailing, 0, Qt::AlignVCenter);
    column()->addLayout(heading);
    if (body_)
        column()->addWidget(body_);
}

void StandardShellSideCard::setBody(QWidget *body)
{
    // The old body goes at once, which also takes it out of the column, so callers must drop their
    // pointers to it first.
    if (body_)
        delete body_;
    body_ = body;
    if (body_)
        column()->addWidget(body_);
}

} // namespace tavrin
