#pragma once

#include "app/dataSdk/models/notice/app_notice_presentation_item_dto.h"
#include "app/widgets/alerts/alert_dialog_frame.h"

#include <QCoroTask>
#include <QImage>
#include <QUrl>

#include <memory>

class QLabel;
class QScrollArea;

namespace tavrin {

// One notice of the operator as a modal pop-up: its image when it names one
// that loads, its title and its text (the markup of the announcement
// dropped), all plain text, and the close icon.
class NoticePopupDialog : public AlertDialogFrame {
    Q_OBJECT

public:
    static constexpr int width = 440;
    // Longer texts scroll inside the pop-up.
    static constexpr int maximumTextHeight = 320;
    static constexpr int maximumImageHeight = 240;

    explicit NoticePopupDialog(std::shared_ptr<const AppNoticePresentationItemDTO> item, QWidget *parent = nullptr);

    const AppNoticePresentationItemDTO &item() const { return *item_; }
    QLabel *titleLabel() const { return title_; }
    QLabel *textLabel() const { return text_; }
    // Shown once the image has loaded.
    QLabel *imageLabel() const { return image_; }

    // The text shown under the title: the body without its markup, else the
    // summary; empty when that only repeats the title.
    static QString displayText(const AppNoticePresentationItemDTO &item);

protected:
    void applyTheme() override;

private:
    void showImage(const QImage &image);
    void loadImage();
    QCoro::Task<void> fetchImage(QUrl url);
    int contentWidth() const;

    std::shared_ptr<const AppNoticePresentationItemDTO> item_;
    QLabel *image_;
    QLabel *title_;
    QScrollArea *textArea_;
    QLabel *text_;
};

} // namespace tavrin
