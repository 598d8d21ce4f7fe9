#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QWidget>

namespace tavrin {

// The hero's counts in one painted row: each an icon in the accent blue
// beside its value (bold) over its label (small, muted), 22 px apart. The
// texts come as they are shown; the page builds the row again for a new
// language or scheme.
class MarketDetailStats : public QWidget {
public:
    struct Stat {
        QString icon;
        QString value;
        QString label;
    };
    struct Look {
        QFont iconFont, valueFont, labelFont;
        QColor icon, value, label;
    };

    MarketDetailStats(QList<Stat> stats, Look look, QWidget *parent = nullptr);

    const QList<Stat> &stats() const noexcept { return stats_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    static constexpr int iconGap = 8;
    static constexpr int statGap = 22;
    static constexpr int lineGap = 2;

    QList<Stat> stats_;
    Look look_;
    // Each stat's width, measured once.
    QList<int> widths_;
    int height_ = 0;
};

} // namespace tavrin
