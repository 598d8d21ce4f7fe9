#pragma once

#include <QWidget>

class QVBoxLayout;

namespace tavrin {

class ElidedTextLabel;

// A section's header: eyebrow, title (one line) and subtitle (at most two
// lines) in a column that takes the free width, then, 18 to the right, the
// trailing view. Compact tightens the gaps and the title size. The texts
// are shown as given (plain text).
class DesktopSectionHeader : public QWidget {
    Q_OBJECT

public:
    struct Texts {
        QString eyebrow;
        QString title;
        QString subtitle;
    };

    // Takes the trailing view as its child.
    DesktopSectionHeader(const Texts &texts, QWidget *trailing, bool compact = false, QWidget *parent = nullptr);

    void setCompact(bool compact);
    bool isCompact() const { return compact_; }

    ElidedTextLabel *eyebrowLabel() const { return eyebrow_; }
    ElidedTextLabel *titleLabel() const { return title_; }
    ElidedTextLabel *subtitleLabel() const { return subtitle_; }
    QWidget *trailing() const { return trailing_; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyStyle();

    bool compact_;
    ElidedTextLabel *eyebrow_;
    ElidedTextLabel *title_;
    ElidedTextLabel *subtitle_;
    QWidget *trailing_;
    QVBoxLayout *column_;
};

} // namespace tavrin
