#pragma once

#include "app/quant/presentation/environment/controllers/quant_environment_settings_state.h"
#include "app/utils/async/alive_token.h"
#include "app/utils/reactive/subscription.h"

#include <QWidget>

#include <map>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace tavrin {

class QuantWorkbenchSelect;

// The page "环境与设置" of the quant dashboard: the Python environment's
// state, the built-in environments, the SDK export and release check, the
// strategy binding and the engine connection, over its widget-free state.
class QuantEnvironmentSettings final : public QWidget {
    Q_OBJECT

public:
    // The dashboard's configuration: the built-in catalog reader over the
    // runtime the bootstrap's service uses (else the bundle's beside the
    // program), the release hosts of the settings, the current picker.
    static QuantEnvironmentSettingsState::Config productConfig(std::shared_ptr<QuantScreenBootstrap> bootstrap);

    // Without a picker in the configuration the page asks the current
    // file picker for the export folder.
    explicit QuantEnvironmentSettings(QuantEnvironmentSettingsState::Config config, QWidget *parent = nullptr);
    ~QuantEnvironmentSettings() override;

    QuantEnvironmentSettingsState &state() noexcept { return *state_; }
    // The button of an action key ("configure", "export-sdk", ...).
    QPushButton *button(const QString &key) const;
    QLabel *message() const noexcept { return message_; }
    // Back to the page's opening state, as if it were made anew.
    void startOver();

protected:
    void changeEvent(QEvent *event) override;

private:
    QPushButton *actionButton(const QString &label, const QString &key, std::function<QCoro::Task<void>()> action,
                              bool primary, QWidget *parent);
    void refresh();
    void refreshCatalog();
    void refreshStrategies();
    void showDetails(const QuantEnvironmentCatalogEntry &entry);
    void confirmSelect(const QuantEnvironmentCatalogEntry &entry);

    QuantEnvironmentSettingsState::Config config_;
    std::unique_ptr<QuantEnvironmentSettingsState> state_;
    QScrollArea *scroll_ = nullptr;
    QLabel *message_ = nullptr;
    QLabel *statusValue_ = nullptr;
    QLabel *pythonValue_ = nullptr;
    QLabel *sdkValue_ = nullptr;
    QLabel *serviceMissing_ = nullptr;
    QLabel *environmentError_ = nullptr;
    QProgressBar *catalogProgress_ = nullptr;
    QLabel *catalogError_ = nullptr;
    QLabel *catalogEmpty_ = nullptr;
    QVBoxLayout *catalogRows_ = nullptr;
    QWidget *catalogBody_ = nullptr;
    QString shownCatalog_;
    QuantWorkbenchSelect *channel_ = nullptr;
    QLabel *releaseText_ = nullptr;
    QLabel *releaseMessage_ = nullptr;
    QLabel *checkedAt_ = nullptr;
    QLabel *noStrategies_ = nullptr;
    QVBoxLayout *strategySlot_ = nullptr;
    QuantWorkbenchSelect *strategy_ = nullptr;
    QList<std::pair<QString, QString>> shownStrategies_;
    QWidget *bindingDetail_ = nullptr;
    QLabel *bindingValue_ = nullptr;
    QLabel *engineMissing_ = nullptr;
    QLabel *engineError_ = nullptr;
    std::map<QString, QPushButton *> buttons_;
    std::map<QString, QString> labels_;
    Subscription watch_;
    AliveToken alive_;
};

} // namespace tavrin
