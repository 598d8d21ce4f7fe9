#pragma once

#include "app/utils/clock/clock_animation.h"

#include <QRectF>
#include <QStringList>
#include <QWidget>

#include <functional>

class QToolButton;

namespace tavrin {

// The tab bar of the trade panels: a 34 px row of text tabs over a bottom
// line, the selected one tinted with an accent line. A scrollable bar
// measures its tabs, scrolls them when they do not fit and offers two
// arrow buttons; without scrolling the tabs share the width. The owner
// keeps the selection: a click only reports the label.
class SectionTabs : public QWidget {
    Q_OBJECT

public:
    static constexpr int height = 34;

    struct Options {
        QStringList tabs = {};
        QString selected = {};
        std::function<void(const QString &)> onSelected = {};
        // Shown after the tabs; the bar takes it over.
        QWidget *trailing = nullptr;
        // The text shown (and, when scrolling, measured) for a label; it is
        // shown as given, without translation.
        std::function<QString(const QString &)> labelBuilder = {};
        bool scrollable = false;
        // A scrollable bar short of room narrows its tabs down to their
        // shown texts before it scrolls them.
        bool fitBeforeScrolling = false;
    };

    explicit SectionTabs(Options options, QWidget *parent = nullptr);
    ~SectionTabs() override;

    // The owner's new tabs and selection; the scroll offset stays.
    void setTabs(QStringList tabs, QString selected);
    void setSelected(QString selected);
    const QString &selected() const noexcept { return options_.selected; }

    // The text a tab shows.
    QString shownText(const QString &label) const;
    // The tabs' rectangles in strip coordinates, in order.
    QList<QRectF> tabRects() const;
    bool isLaidOut() const noexcept { return laidOut_; }
    qreal offset() const noexcept { return offset_; }
    qreal maxScrollExtent() const;
    QToolButton *leftArrow() const noexcept { return left_; }
    QToolButton *rightArrow() const noexcept { return right_; }
    QWidget *strip() const noexcept;

    // Animates the strip by `distance` pixels, within its ends.
    void scrollTabs(qreal distance);
    // Runs the selection action of the tab at a strip position.
    void tapAt(const QPointF &stripPosition);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    class Strip;
    friend class Strip;

    void relayout();
    void setOffset(qreal offset);
    void refreshArrows();
    void restyle();
    QString measuredText(const QString &label) const;
    QStringList shownTexts() const;

    Options options_;
    Strip *strip_;
    QToolButton *left_ = nullptr;
    QToolButton *right_ = nullptr;
    ClockAnimation scroll_;
    QList<qreal> widths_;
    // The texts the widths were measured for.
    QStringList shown_;
    qreal offset_ = 0;
    bool laidOut_ = false;
};

} // namespace tavrin
