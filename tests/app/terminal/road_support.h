#pragma once

#include <QList>
#include <QPoint>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

// Texts in failure messages as text.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace tavrin::test {

// Finding and driving the widgets of the real window the way a trader meets
// them: by their object names and the texts they show, never by a pause.

// Delivers what the queues hold, three turns deep, and deletes what asked to
// be deleted later: what the next frame would have done.
void nextFrames();

// Runs the event loop until the condition holds (an answer of the back end
// or a later frame makes it so); false when it still does not after a
// generous limit of wall time.
bool waitFor(const std::function<bool()> &condition);

// Whether the widget is shown: it and every parent up to its window visible.
bool isShown(const QWidget *widget);

// The shown widgets under root named exactly name, or matching it as a
// wildcard ("dock-frame-*").
QList<QWidget *> shownNamed(const QWidget *root, const QString &pattern);
// The first of them, or null.
QWidget *shownNamedOne(const QWidget *root, const QString &pattern);
// The first shown widget so named in any window of the application (the
// root window, a dialog, a menu), or null.
QWidget *shownAnywhere(const QString &pattern);

// The text a widget shows: a label's, a button's, a line edit's, or that of
// the terminal's own text views.
QString shownText(const QWidget *widget);
// The shown widgets under root whose text is exactly text.
QList<QWidget *> shownWithText(const QWidget *root, const QString &text);
// Every shown text under root, in tree order.
QStringList shownTexts(const QWidget *root);
// The value beside a label line (the ticket's, the funds tab's) whose label
// shows text, under root; empty when there is none.
QString lineValue(const QWidget *root, const QString &label);

// The widget is shown, enabled and lies wholly inside its window.
::testing::AssertionResult reachable(const QWidget *widget);

// A left click in the middle of the widget; fails (and clicks nothing) when
// it is not reachable.
::testing::AssertionResult clickOn(QWidget *widget);
// The same click where the widget shows at all, reachable or not, for a
// road that goes on past a fault already told.
void clickAnyway(QWidget *widget);
// Replaces the text of a line edit under the widget as typed keys would.
::testing::AssertionResult typeInto(QWidget *lineEditOrParent, const QString &text);

// Scrolls every scroll area around the widget until it shows, as a
// trader's wheel would; the widget itself is left as it is.
void scrollIntoView(QWidget *widget);
// Answers the file dialog the terminal opened: types the path into its
// name field and presses its accept button; fails when no dialog opens or
// it stays open.
::testing::AssertionResult chooseInFileDialog(const QString &path);

// Class, object name and place of a widget, for failure messages.
QString describe(const QWidget *widget);

// Watches a restyle of the whole application for widgets that existed
// before it and were destroyed while the style sheet was still being
// applied (between two of its style-change deliveries, and not by a
// deferred deletion, which the event loop runs after the pass): the
// application's walk over its widgets then reaches one that is gone. While it watches,
// freed memory is overwritten, so that such a widget, once used, fails
// there and then instead of by chance.
class RestyleWatch : public QObject {
public:
    RestyleWatch();
    ~RestyleWatch() override;

    // "class \"name\"" of each widget destroyed midway.
    const QStringList &destroyedMidway() const { return midway_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int styleChanges_ = 0;
    QSet<const QObject *> deferred_;
    QStringList pending_;
    QStringList midway_;
};

} // namespace tavrin::test
