#pragma once

#include <QList>
#include <QWidget>

namespace tavrin {

class DesktopKeyChord;

// A chord label drawn as a small rounded key cap.
class ShortcutKeycap : public QWidget {
    Q_OBJECT

public:
    explicit ShortcutKeycap(QString label, QWidget *parent = nullptr);

    const QString &label() const noexcept { return label_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // A row of caps, or the muted "未设置" when there is no chord.
    static QWidget *row(const QList<DesktopKeyChord> &chords, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont capFont() const;

    QString label_;
};

} // namespace tavrin
