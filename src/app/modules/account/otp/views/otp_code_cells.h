#pragma once

#include "app/utils/clock/timer.h"

#include <QSize>
#include <QWidget>

class QLineEdit;

namespace tavrin {

// The code entry of the one-time-code view: six separate rounded cells
// drawn over one line edit, which takes the typing, the paste and the
// focus. Only digits are kept (a pasted "12 34 56" gives "123456"), at
// most six. A shake moves the cells sideways for a moment after a failed
// check; the typed digits stay.
class OtpCodeCells : public QWidget {
    Q_OBJECT

public:
    static constexpr int cellCount = 6;
    static constexpr QSize defaultCellSize{48, 56};
    static constexpr int cellGap = 10;
    static constexpr int shakeMs = 420;

    explicit OtpCodeCells(QWidget *parent = nullptr);

    QLineEdit *editor() const { return editor_; }
    QString text() const;
    // The message under the cells; empty hides it.
    void setErrorText(const QString &text);
    QString errorText() const { return error_; }

    // The size of one cell; the row, the editor and the size hint follow.
    void setCellSize(QSize size);
    QSize cellSize() const { return cellSize_; }

    void shake();
    // The cells' sideways offset now (0 at rest).
    double shakeOffset() const { return shakeOffset_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    // Every change of the kept digits.
    void codeChanged(const QString &code);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void keepDigits(const QString &typed);
    void applyTheme();
    int rowWidth() const;
    int errorHeight() const;

    QLineEdit *editor_;
    QSize cellSize_ = defaultCellSize;
    QString error_;
    double shakeOffset_ = 0;
    qint64 shakeStartMs_ = 0;
    Timer shakeFrames_;
};

} // namespace tavrin
