#pragma once

#include <QPushButton>
#include <QWidget>

#include <functional>

class QBoxLayout;

namespace tavrin {

class ChromeLabel;

// A row of the ticket: side by side, 36 px high with the translated label
// in a 108 px column and the control filling the rest; stacked, for a
// panel too narrow for that, the label over the full-width control.
class OrderTicketFormRow : public QWidget {
    Q_OBJECT

public:
    static constexpr int labelColumn = 108;

    OrderTicketFormRow(const QString &label, QWidget *control, QWidget *parent = nullptr);

    // The narrowest label column that still shows this row's label whole.
    static constexpr int labelGap = 8;
    int labelTextWidth() const;
    // The width the row needs side by side, its label in a column of the
    // given width, without cutting its control.
    int sideBySideWidth(int column = labelColumn) const;
    // Side by side with the label in a column of the given width, or the
    // label over its control.
    void setSideBySide(int column);
    void setStacked(bool stacked);
    bool stacked() const noexcept { return stacked_; }
    int column() const noexcept { return column_; }
    ChromeLabel *label() const noexcept { return name_; }

private:
    QBoxLayout *layout_;
    ChromeLabel *name_;
    QWidget *control_;
    bool stacked_ = true;
    int column_ = labelColumn;
};

// A 34 px choice button of the ticket. A side button is filled green when
// chosen; an order-type button gets a tinted fill and an accent border.
class OrderTicketChoiceButton : public QPushButton {
    Q_OBJECT

public:
    enum class Kind { side, orderType };

    OrderTicketChoiceButton(Kind kind, QString label, std::function<void()> onTap, QWidget *parent = nullptr);

    void setChosen(bool chosen);
    bool isChosen() const noexcept { return chosen_; }
    const QString &source() const noexcept { return source_; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void restyle();

    Kind kind_;
    QString source_;
    bool chosen_ = false;
};

// A 48 px card: "Ask · buy" or "Bid · sell" over the bold price in the
// side's colour.
class OrderQuotePriceCard : public QWidget {
    Q_OBJECT

public:
    OrderQuotePriceCard(bool buy, QWidget *parent = nullptr);

    void setValue(const QString &text);
    ChromeLabel *caption() const noexcept { return caption_; }
    ChromeLabel *value() const noexcept { return value_; }

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void retranslate();

    bool buy_;
    ChromeLabel *caption_;
    ChromeLabel *value_;
};

} // namespace tavrin
