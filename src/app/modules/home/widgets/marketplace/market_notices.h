#pragma once

#include <QWidget>

class QBoxLayout;

namespace tavrin {

// The fixed risk and liability texts at the foot of the marketplace's
// listing pages. The disclaimer's compact form is one row without a card,
// as the catalogue's head shows it.
class QuantMarketplaceRiskNotice : public QWidget {
public:
    explicit QuantMarketplaceRiskNotice(QWidget *parent = nullptr);
};

class QuantMarketplaceDisclaimer : public QWidget {
public:
    explicit QuantMarketplaceDisclaimer(bool compact = false, QWidget *parent = nullptr);

    // The disclaimer's own text, as the catalogue's head shows it too.
    static QString text();
};

// A notice card: its heading beside the body from 720 px of width, above
// it when narrower.
class MarketplaceNoticeCard : public QWidget {
public:
    struct Look {
        QString title;
        QString icon;
        QColor tone;
        QColor background;
        bool emphasized = false;
    };

    MarketplaceNoticeCard(const Look &look, QWidget *body, QWidget *parent = nullptr);

    static bool headerBeside(int width) { return width >= 720; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QColor tone_;
    QColor background_;
    bool emphasized_;
    QWidget *header_ = nullptr;
    QBoxLayout *layout_ = nullptr;
};

} // namespace tavrin
