#pragma once

#include <QWidget>

#include <optional>

namespace tavrin {

// The icon of a currency pair: two flag glyphs, the trailing one smaller
// and over the leading one, reaching slightly past the bottom-right corner.
class ForexPairIcon : public QWidget {
public:
    ForexPairIcon(double size, std::optional<QString> leadingFlag, std::optional<QString> trailingFlag,
                  QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void drawFlag(QPainter &painter, const QString &text, double fontSize, const QPointF &corner, bool fromEnd) const;

    double size_;
    QString leading_;
    QString trailing_;
};

} // namespace tavrin
