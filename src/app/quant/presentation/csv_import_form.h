#pragma once

#include "app/quant/presentation/controllers/csv_import_specification.h"
#include "app/utils/async/alive_token.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QGridLayout;
class QLabel;
class QProgressBar;
class QPushButton;

namespace tavrin {

class CsvImportField;
class FullDesktopDialogFrame;
class QuantScreenService;

// The body of "校验并导入 CSV": the chosen file and its preview, the six
// product fields, the source, the advanced settings JSON, and the error box.
// Confirming imports the file with the simple settings (or the JSON as
// typed); while it imports every control is inert and the form cannot be
// closed. A failed import leaves the fields as they were, with its readable
// text in the error box.
class CsvImportForm : public QWidget {
    Q_OBJECT

public:
    CsvImportForm(std::shared_ptr<QuantScreenService> service, QString path, JsonObject preview,
                  QWidget *parent = nullptr);

    bool busy() const { return busy_; }
    const std::optional<QString> &errorText() const { return errorText_; }
    // The settings confirming would send now.
    QString specification() const;
    // The frame's button row, owned by the frame once given to it.
    QPushButton *cancelButton() const { return cancel_; }
    QPushButton *confirmButton() const { return confirm_; }
    void attach(FullDesktopDialogFrame *frame);

    QCoro::Task<void> confirm();
    QCoro::Task<void> loadJson();

signals:
    // true after a successful import, false after "取消".
    void finished(bool imported);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void refresh();
    void layoutFields();
    CsvImportFields fields() const;

    std::shared_ptr<QuantScreenService> service_;
    QString path_;
    JsonObject preview_;
    bool busy_ = false;
    bool advanced_ = false;
    std::optional<QString> errorText_;
    QList<CsvImportField *> productFields_;
    CsvImportField *source_ = nullptr;
    CsvImportField *json_ = nullptr;
    QWidget *fieldGrid_ = nullptr;
    QGridLayout *grid_ = nullptr;
    int columns_ = 0;
    QCheckBox *advancedBox_ = nullptr;
    QPushButton *loadJson_ = nullptr;
    QProgressBar *progress_ = nullptr;
    QWidget *errorBox_ = nullptr;
    QLabel *errorLabel_ = nullptr;
    QPushButton *cancel_ = nullptr;
    QPushButton *confirm_ = nullptr;
    QPointer<FullDesktopDialogFrame> frame_;
    AliveToken alive_;
};

// The CSV way: the file choice, its preview, the form and the import. A
// failure of the choice or of the preview passes on; the form's own
// failures show inside it. clearPanelError runs after a successful import.
QCoro::Task<void> importCsv(QPointer<QWidget> panel, std::shared_ptr<QuantScreenService> service,
                            std::function<void()> clearPanelError);

// Saves the format template where the user chooses (nothing when the
// dialog is cancelled); a failed write passes on.
QCoro::Task<void> saveCsvTemplate(QPointer<QWidget> context);

} // namespace tavrin
