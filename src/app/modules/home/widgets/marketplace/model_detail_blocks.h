#pragma once

#include <QColor>
#include <QIcon>
#include <QString>
#include <QWidget>

#include <functional>
#include <utility>

class QPushButton;

namespace tavrin {

class FinancialText;

// The colours of the model detail page for the view's scheme: the desktop
// palette's roles and the page's own greens, red and teal.
struct ModelDetailColours {
    QColor canvas, panel, raised, line, text, muted, blue, gold, green, red, teal;
    static const QColor action;
    static const QColor ink;
    static ModelDetailColours of(const QWidget *context);
};

// The building blocks of the model detail page's views.
struct ModelDetailLabel {
    int size = 12;
    int weight = 400;
    QColor color = {};
    int maxLines = 0;
    bool translate = true;
};
FinancialText *modelDetailLabel(const QString &text, ModelDetailLabel look, QWidget *parent = nullptr);
// A pill in the colour: the text (translated) after an optional symbol.
QWidget *modelDetailTag(const QString &text, const QColor &color, const QString &icon = {}, QWidget *parent = nullptr);
// A filled (action green) or outlined button; small is 26 px high.
QPushButton *modelDetailButton(const QString &text, std::function<void()> action, bool outlined = false,
                               bool small = false, QWidget *parent = nullptr);
QPushButton *modelDetailToggle(const QString &text, bool selected, std::function<void()> action, QWidget *parent = nullptr);
QWidget *modelDetailCheck(const QString &text, bool compact = false, QWidget *parent = nullptr);
QWidget *modelDetailSettingsTable(const QList<std::pair<QString, QString>> &rows, QWidget *parent = nullptr);
// The panel look: radius 8, a line border and a diagonal gradient from the
// raised colour at 70 % to the panel colour at 65 %.
class ModelDetailPanel : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// Two views side by side at one height from 820 px of width (widths in the
// ratio of their flexes, 12 px apart), else stacked at that height each,
// 10 px apart.
class ModelDetailPair : public QWidget {
public:
    ModelDetailPair(QWidget *left, QWidget *right, int height, int leftFlex, int rightFlex, QWidget *parent = nullptr);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *left_;
    QWidget *right_;
    int height_;
    int leftFlex_;
    int rightFlex_;
};

// A row without margins of views `spacing` apart.
QWidget *marketRow(QWidget *parent, int spacing = 8);

} // namespace tavrin
