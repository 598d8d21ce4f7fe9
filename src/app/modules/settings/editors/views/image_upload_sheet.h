#pragma once

#include "app/utils/reactive/observable.h"

#include <QWidget>

#include <functional>

namespace tavrin {

class SettingsCardTile;
class UploadChoices;

// The compact form's choice of an image change: over a dim backdrop
// covering its page, a panel at the bottom with the upload row (a photo
// mark and the change label) and the cancel row, or a spinner while an
// upload runs. The cancel row or a tap on the backdrop closes it.
class ImageUploadSheet : public QWidget {
    Q_OBJECT

public:
    ImageUploadSheet(const QString &uploadLabel, const Observable<bool> &uploading, std::function<void()> onUpload,
                     QWidget *page);

    // Covers the page and shows the sheet.
    void open();
    SettingsCardTile *uploadRow() const { return upload_; }
    SettingsCardTile *cancelRow() const { return cancel_; }
    UploadChoices *choices() const { return choices_; }
    QWidget *panel() const { return panel_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placePanel();

    SettingsCardTile *upload_;
    SettingsCardTile *cancel_;
    UploadChoices *choices_;
    QWidget *panel_;
};

} // namespace tavrin
