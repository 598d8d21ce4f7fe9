#pragma once

#include "app/utils/text_spans/my_reg_exp_special_text_span_builder.h"

#include <QTextEdit>

#include <map>
#include <memory>

namespace tavrin {

class XAtText;

// The message composer: plain text in which a raw mention
// ("@[nickname-id]", written by the member picker or typed) becomes a chip
// at once, when the builder takes mentions. A chip is one character, so a
// backspace or delete that touches it removes the whole mention; links
// stay ordinary text that can be edited character by character. Pasted
// content arrives as plain text. Each chip on screen is announced as it
// appears and as it goes.
class SpecialTextComposer : public QTextEdit {
    Q_OBJECT

public:
    explicit SpecialTextComposer(MyRegExpSpecialTextSpanBuilder builder, QWidget *parent = nullptr);
    ~SpecialTextComposer() override;

    // The message as it is sent: every chip gives back its raw mention.
    QString rawText() const;
    void setRawText(const QString &text);
    // Inserts at the caret, or in place of the selection.
    void insertAtCaret(const QString &text);

    // The chips on screen now.
    int chipCount() const { return int(chips_.size()); }

protected:
    QMimeData *createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData *source) override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void changeEvent(QEvent *event) override;

private:
    void convertRawMentions();
    void syncChips();
    QTextCharFormat baseFormat() const;

    MyRegExpSpecialTextSpanBuilder builder_;
    std::map<int, std::unique_ptr<XAtText>> chips_;
    int nextChipId_ = 1;
    bool converting_ = false;
};

} // namespace tavrin
