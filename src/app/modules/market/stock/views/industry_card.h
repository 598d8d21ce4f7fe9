#pragma once

#include "app/utils/decimal/decimal.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QGridLayout;

namespace tavrin {

// One industry board as the card shows it.
struct IndustryCardState {
    QString name;
    QString icon;
    Decimal percent;
    std::function<void()> onTap;
};

// The industry boards under their title, captioned by the sign of their
// change: from 760 wide the first board as a hero card beside a grid of
// the next nine, narrower all boards as tiles in two or three columns;
// skeletons while there are none.
class IndustryCard : public QWidget {
    Q_OBJECT
public:
    explicit IndustryCard(QList<IndustryCardState> boards, QWidget *parent = nullptr);

    bool isWide() const noexcept { return wide_; }
    int tileCount() const noexcept { return tiles_; }
    bool hasHero() const noexcept { return hero_; }

    // Columns of the narrow tiles and of the skeletons for a width.
    static int compactColumns(double width) { return width >= 520 ? 3 : 2; }
    static int skeletonColumns(double width) { return width >= 1260 ? 4 : width >= 920 ? 3 : 2; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void rebuild();

    QList<IndustryCardState> boards_;
    QWidget *body_;
    bool wide_ = false;
    bool built_ = false;
    int columns_ = 0;
    int tiles_ = 0;
    bool hero_ = false;
};

} // namespace tavrin
