#pragma once

#include <QList>
#include <QMargins>
#include <QString>
#include <QWidget>

#include <functional>


namespace tavrin {

struct BoxDecoration;

// The translation of a key named in the code.
QString settingsKey(const char *key);
// Closes the current page (the route on top).
void settingsGoBack();
// The parts one under another, the given space apart; with `stretch` they
// keep to the top.
QWidget *settingsColumn(const QList<QWidget *> &parts, int spacing, QMargins margins = {}, bool stretch = false);
// A compact form: the app bar above a scrolling column of the blocks,
// 16 apart and 16 from the edges.
QWidget *settingsCompactForm(QWidget *parent, QWidget *appBar, const QList<QWidget *> &blocks);

// A box painted from a decoration read anew at every paint, so it follows
// the theme and the box's size.
class SettingsDecoratedBox : public QWidget {
    Q_OBJECT

public:
    using Decoration = std::function<BoxDecoration(const QWidget &box)>;

    explicit SettingsDecoratedBox(Decoration decoration, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Decoration decoration_;
};

// A widget that restyles itself whenever the theme that applies to it
// changes.
class SettingsThemedWidget : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;

protected:
    // Sets the colours and text styles of the current theme.
    virtual void applyTheme() = 0;
    void changeEvent(QEvent *event) override;
};

} // namespace tavrin
