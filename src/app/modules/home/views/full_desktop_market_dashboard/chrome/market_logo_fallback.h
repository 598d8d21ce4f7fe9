#pragma once

#include <QWidget>

namespace tavrin {

// Stands in for an instrument logo: the ticker's first character in
// capitals ("?" for none), centred, bold and muted.
class MarketLogoFallback : public QWidget {
    Q_OBJECT

public:
    explicit MarketLogoFallback(QString ticker, QWidget *parent = nullptr);

    static QString glyph(const QString &ticker);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString glyph_;
};

} // namespace tavrin
