/*
 * Lets tests find widgets by object name or shown text, act on them through simulated mouse and
 * key events, and watch a restyle for widgets that die during it. Lookups walk the live widget
 * tree afresh on each call and keep only what is visible, returning null or an empty result when
 * nothing fits. The checked actions pass through reachable() first, and its failure message
 * travels back up through clickOn(), typeInto() and chooseInFileDialog(). Actions end by letting
 * pending events run, so the next lookup sees their effect. RestyleWatch stands apart: it must
 * exist before the restyle begins and be read afterwards.
 */
#include "road_support.h"

#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/chrome_label.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/chrome_number.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/data_line.h"
#include "app/widgets/desktop_kit/elided_text_label.h"
#include "support/clock_steps.h"
#include "support/test_support.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTest>

#include <algorithm>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace tavrin::test {

void nextFrames()
{
    settleFrames(3);
}

bool waitFor(const std::function<bool()> &condition)
{
    return waitUntil(condition);
}

// Accepts null, which lets callers pass a lookup result straight in. A widget that is scrolled out
// of view or covered still counts as shown; reachable() tests for that.
bool isShown(const QWidget *widget)
{
    return widget && widget->isVisible();
}

QList<QWidget *> shownNamed(const QWidget *root, const QString &pattern)
{
    // The converted expression is anchored at both ends: "dock-frame" does not match
    // "dock-frame-1", while "dock-frame-*" does. Characters such as *, ? and [ in a name act as
    // wildcards.
    const QRegularExpression match(QRegularExpression::wildcardToRegularExpression(pattern));
    QList<QWidget *> found;
    if (!root)
        return found;
    // findChildren() descends through all levels but leaves out root itself, so a root that
    // matches is not in the result.
    for (QWidget *child : root->findChildren<QWidget *>()) {
        if (isShown(child) && match.match(child->objectName()).hasMatch())
            found << child;
    }
    return found;
}

QWidget *shownNamedOne(const QWidget *root, const QString &pattern)
{
    const QList<QWidget *> found = shownNamed(root, pattern);
    return found.isEmpty() ? nullptr : found.front();
}

QWidget *shownAnywhere(const QString &pattern)
{
    const QRegularExpression match(QRegularExpression::wildcardToRegularExpression(pattern));
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (!isShown(top))
            continue;
        // The window's own name is tried before its descendants, because shownNamedOne() does not
        // look at the root it is given.
        if (match.match(top->objectName()).hasMatch())
            return top;
        if (QWidget *found = shownNamedOne(top, pattern))
            return found;
    }
    return nullptr;
}

// Null or a widget of another kind gives an empty string, the same as a known widget that shows no
// text.
QString shownText(const QWidget *widget)
{
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return label->text();
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        return button->text();
    if (const auto *edit = qobject_cast<const QLineEdit *>(widget))
        return edit->text();
    if (const auto *elided = qobject_cast<const ElidedTextLabel *>(widget))
        return elided->text();
    if (const auto *number = qobject_cast<const ChromeNumber *>(widget))
        return number->text();
    return {};
}

QList<QWidget *> shownWithText(const QWidget *root, const QString &text)
{
    QList<QWidget *> found;
    if (!root)
        return found;
    for (QWidget *child : root->findChildren<QWidget *>()) {
        // An empty text also matches every visible container, since shownText() returns an empty
        // string for those.
        if (isShown(child) && shownText(child) == text)
            found << child;
    }
    return found;
}

// Repeated texts stay in the list, once for each widget showing them.
QStringList shownTexts(const QWidget *root)
{
    QStringList texts;
    if (!root)
        return texts;
    for (QWidget *child : root->findChildren<QWidget *>()) {
        const QString text = shownText(child);
        if (isShown(child) && !text.isEmpty())
            texts << text;
    }
    return texts;
}

QString lineValue(const QWidget *root, const QString &label)
{
    if (!root)
        return {};
    for (DataLine *line : root->findChildren<DataLine *>()) {
        if (isShown(line) && line->label()->text() == label)
            return line->value()->text();
    }
    return {};
}

QString describe(const QWidget *widget)
{
    if (!widget)
        return QStringLiteral("(none)");
    // The position is relative to the widget's window, not to the screen or to its direct parent.
    const QRect place(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
    return QStringLiteral("%1 \"%2\" at %3,%4 %5x%6 in a %7x%8 window")
        .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName())
        .arg(place.x())
        .arg(place.y())
        .arg(place.width())
        .arg(place.height())
        .arg(widget->window()->width())
        .arg(widget->window()->height());
}

::testing::AssertionResult reachable(const QWidget *widget)
{
    if (!widget)
        return ::testing::AssertionFailure() << "not there at all";
    if (!isShown(widget))
        return ::testing::AssertionFailure() << describe(widget).toStdString() << " is hidden";
    if (!widget->isEnabled())
        return ::testing::AssertionFailure() << describe(widget).toStdString() << " is disabled";
    // What of it shows through its window and every parent (a scrolled or
    // clipped one included): at least half of it each way, its middle too.
    const QRect place(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
    // Starts as the part inside the window and shrinks with each parent. For a widget 100 wide at
    // x = 0, the centre is x = 49: with 0 to 49 showing it passes (50 * 2 is not below 100), with
    // 50 to 99 showing it fails because the centre is hidden.
    QRect visible = place & widget->window()->rect();
    // Remembers the first thing that trimmed the widget, the window before any parent and then the
    // innermost parent, to be named in the failure message.
    const QWidget *cutBy = visible == place ? nullptr : widget->window();
    for (const QWidget *parent = widget->parentWidget(); parent && parent != widget->window();
         parent = parent->parentWidget()) {
        const QRect shown = visible & QRect(parent->mapTo(widget->window(), QPoint(0, 0)), parent->size());
        if (shown != visible && !cutBy)
            cutBy = parent;
        visible = shown;
    }
    if (!visible.contains(place.center()) || visible.width() * 2 < place.width() || visible.height() * 2 < place.height())
        return ::testing::AssertionFailure() << describe(widget).toStdString() << " is cut off by "
                                             << describe(cutBy).toStdString();
    // An alert open over the window takes every press outside its card;
    // the pointer reaches what lies in its place, as a trader's does.
    const QWidget *top = widget->window()->childAt(place.center());
    // With an alert showing, the topmost child at the centre must be the widget, something inside
    // it, or a container around it. The last case covers widgets that childAt() passes over
    // because they are transparent to the mouse.
    for (const QWidget *barrier : widget->window()->findChildren<QWidget *>(QStringLiteral("alertDialogBarrier"))) {
        if (isShown(barrier) && top != widget && !(top && widget->isAncestorOf(top)) && !(top && top->isAncestorOf(widget)))
            return ::testing::AssertionFailure() << describe(widget).toStdString() << " lies under an open alert, "
                                                 << describe(top).toStdString();
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult clickOn(QWidget *widget)
{
    if (::testing::AssertionResult ok = reachable(widget); !ok)
        return ok;
    // The widget is not touched again after this click, as its handler may close or delete it.
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
    nextFrames();
    return ::testing::AssertionSuccess();
}

// Skips reachable() and reports nothing; a null or hidden widget is quietly ignored.
void clickAnyway(QWidget *widget)
{
    if (!isShown(widget))
        return;
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
    nextFrames();
}

::testing::AssertionResult typeInto(QWidget *lineEditOrParent, const QString &text)
{
    auto *edit = qobject_cast<QLineEdit *>(lineEditOrParent);
    if (!edit && lineEditOrParent)
        edit = lineEditOrParent->findChild<QLineEdit *>();
    if (!edit)
        return ::testing::AssertionFailure() << "no text field in " << describe(lineEditOrParent).toStdString();
    if (::testing::AssertionResult ok = reachable(edit); !ok)
        return ok;
    edit->setFocus();
    // Selecting everything lets one Backspace clear the field. Going through key events makes the
    // edit emit textEdited, which setText() would not; an empty text simply leaves the field
    // cleared.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
    nextFrames();
    return ::testing::AssertionSuccess();
}

void scrollIntoView(QWidget *widget)
{
    if (!widget)
        return;
    // Works from the innermost area outwards, so that an outer area scrolls to where the widget
    // lies after the inner ones have moved it.
    for (QWidget *up = widget->parentWidget(); up; up = up->parentWidget()) {
        // The ancestor test leaves out widgets that belong to the area but not to its scrolled
        // content, such as its scroll bars.
        if (auto *area = qobject_cast<QScrollArea *>(up); area && area->widget() && area->widget()->isAncestorOf(widget))
            area->ensureWidgetVisible(widget, 0, 0);
    }
    nextFrames();
}

::testing::AssertionResult chooseInFileDialog(const QString &path)
{
    // A guarded pointer, because accepting may delete the dialog; it then turns null, which the
    // last wait below counts as closed.
    QPointer<QFileDialog> dialog;
    const bool opened = waitFor([&] {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (auto *shown = qobject_cast<QFileDialog *>(top); shown && isShown(shown))
                dialog = shown;
        }
        return !dialog.isNull();
    });
    if (!opened)
        return ::testing::AssertionFailure() << "no file dialog opened";
    // These are the object names inside Qt's own widget-based file dialog, so both lookups depend
    // on that dialog being used.
    auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    auto *buttons = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    if (!name || !buttons)
        return ::testing::AssertionFailure() << "the file dialog has no name field or buttons";
    if (::testing::AssertionResult typed = typeInto(name, path); !typed)
        return typed;
    // The name field offers completions as it is typed; the trader
    // dismisses them before pressing the dialog's button.
    if (name->completer() && name->completer()->popup()->isVisible())
        QTest::keyClick(name->completer()->popup(), Qt::Key_Escape);
    nextFrames();
    // Picked by role because the button's caption varies with the dialog's mode and language. If
    // none is found it stays null, and clickOn() reports that as a failure.
    QPushButton *accept = nullptr;
    for (QAbstractButton *button : buttons->buttons()) {
        if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole)
            accept = qobject_cast<QPushButton *>(button);
    }
    if (::testing::AssertionResult clicked = clickOn(accept); !clicked)
        return ::testing::AssertionFailure() << "the file dialog's accept button: " << clicked.message();
    if (!waitFor([&] { return dialog.isNull() || !isShown(dialog); }))
        return ::testing::AssertionFailure() << "the file dialog stays open with " << path.toStdString();
    return ::testing::AssertionSuccess();
}

// Only widgets alive at this moment are tracked. Name and ancestors are recorded now because by
// the time destroyed() fires the object is no more than a QObject; the stored pointers are only
// compared, never dereferenced.
RestyleWatch::RestyleWatch()
{
    for (QWidget *widget : QApplication::allWidgets()) {
        const QString name = QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(widget->metaObject()->className()),
                                                             widget->objectName());
        QList<const QObject *> lineage;
        for (const QObject *up = widget; up; up = up->parent())
            lineage << up;
        connect(widget, &QObject::destroyed, this, [this, name, lineage] {
            // A deferred deletion (of the widget or of a parent) runs from
            // the event loop, never inside the pass.
            const bool deferred = std::any_of(lineage.cbegin(), lineage.cend(),
                                              [this](const QObject *up) { return deferred_.contains(up); });
            // Held as pending, since only a further style change proves the pass was still
            // running. With the sequence change, A dies, change, B dies, only A is reported. The
            // count is never reset, so one watch should span a single restyle.
            if (styleChanges_ > 0 && !deferred)
                pending_ << name;
        });
    }
    // A filter on the application object sees events for every object in its thread before they
    // are delivered.
    qApp->installEventFilter(this);
#ifdef __GLIBC__
    // Applies to the whole process: glibc fills freed blocks with 0xa5 and newly allocated ones,
    // except from calloc, with its complement 0x5a.
    mallopt(M_PERTURB, 0xa5);
#endif
}

RestyleWatch::~RestyleWatch()
{
#ifdef __GLIBC__
    // Zero turns the filling off, whatever was set before the watch.
    mallopt(M_PERTURB, 0);
#endif
    qApp->removeEventFilter(this);
}

bool RestyleWatch::eventFilter(QObject *watched, QEvent *event)
{
    // Noted before the event reaches its target, so the entry is already there when destroyed()
    // fires. Children deleted along with a deferred parent are excused through their recorded
    // lineage.
    if (event->type() == QEvent::DeferredDelete)
        deferred_.insert(watched);
    if (event->type() == QEvent::StyleChange && watched->isWidgetType()) {
        ++styleChanges_;
        // Another delivery has come, so whatever died since the previous one died midway; the
        // exchange empties the pending list for the next interval.
        midway_ << std::exchange(pending_, {});
    }
    // Returning false lets every event go on to its target, so watching does not alter the
    // restyle.
    return false;
}

} // namespace tavrin::test
