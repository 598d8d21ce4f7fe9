#pragma once

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

class QWidget;

namespace tavrin {

// The native file dialogs of the data screens, behind one interface so that
// tests answer them. Both complete with the chosen path, or none when the
// user cancelled; neither starts an event loop of its own.
class QuantFilePicker {
public:
    virtual ~QuantFilePicker() = default;

    // One existing file with the extension ("csv", "json"; several
    // separated by blanks: "png jpg jpeg").
    virtual QCoro::Task<std::optional<QString>> openFile(QWidget *context, QString extension) = 0;
    // A path to save to, proposing the file name.
    virtual QCoro::Task<std::optional<QString>> saveFile(QWidget *context, QString title, QString proposedName,
                                                         QString extension) = 0;
    // An existing folder, under the (translated) title.
    virtual QCoro::Task<std::optional<QString>> chooseDirectory(QWidget *context, QString title) = 0;

    // The picker registered in the dependency container, else the native
    // one.
    static std::shared_ptr<QuantFilePicker> current();
};

// The platform's dialogs through QFileDialog, opened window-modal.
class NativeQuantFilePicker final : public QuantFilePicker {
public:
    QCoro::Task<std::optional<QString>> openFile(QWidget *context, QString extension) override;
    QCoro::Task<std::optional<QString>> saveFile(QWidget *context, QString title, QString proposedName,
                                                 QString extension) override;
    QCoro::Task<std::optional<QString>> chooseDirectory(QWidget *context, QString title) override;
};

} // namespace tavrin
