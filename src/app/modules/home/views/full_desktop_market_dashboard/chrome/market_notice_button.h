#pragma once

#include <QPushButton>

namespace tavrin {

// The centred notice of an empty market panel that retries when pressed:
// a refresh mark and the translated text, muted, without a frame.
class MarketNoticeButton : public QPushButton {
    Q_OBJECT

public:
    explicit MarketNoticeButton(QString source, QWidget *parent = nullptr);

    void setSource(QString source);
    const QString &source() const noexcept { return source_; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void restyle();

    QString source_;
};

} // namespace tavrin
