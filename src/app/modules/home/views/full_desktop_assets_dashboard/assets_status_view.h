#pragma once

#include <QWidget>

#include <functional>
#include <optional>

class QPushButton;
class QStackedLayout;

namespace tavrin {

class ChromeLabel;

// What an asset panel shows instead of its content: a small accent
// spinner, or a muted catalogue text centred with an optional "重试" text
// button under it.
class AssetsStatusView : public QWidget {
    Q_OBJECT

public:
    explicit AssetsStatusView(QWidget *parent = nullptr);

    void showSpinner();
    void showMessage(const QString &source, std::function<void()> retry = {});

    bool showsSpinner() const;
    // The message's source text.
    QString message() const;
    QPushButton *retryButton() const noexcept { return retry_; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void restyle();

    QStackedLayout *pages_;
    QWidget *spinner_;
    QWidget *messagePage_;
    ChromeLabel *message_;
    QPushButton *retry_;
    std::function<void()> onRetry_;
};

// An asset panel's content while the destination loads: the spinner while
// loading, else the error with "重试", else the content itself.
class AssetsLoadingAware : public QWidget {
    Q_OBJECT

public:
    AssetsLoadingAware(QWidget *content, std::function<void()> retry, QWidget *parent = nullptr);

    void setState(bool loading, const std::optional<QString> &error);
    QWidget *content() const noexcept { return content_; }
    AssetsStatusView *status() const noexcept { return status_; }

private:
    QWidget *content_;
    AssetsStatusView *status_;
    QStackedLayout *pages_;
    std::function<void()> retry_;
};

} // namespace tavrin
