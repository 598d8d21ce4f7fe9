/*
 * Carries a click on the button through to a coroutine that lives as long as the dialog does.
 * showOfflineResearch reads the saved draft, tries to have a local quant service running, puts a
 * workspace over both and takes them down in a fixed order. It runs detached from the click
 * handler, so the context widget may vanish while it waits, and the store, taken by reference,
 * must outlive it. The button's own look comes from one method, run at construction and after
 * palette or language changes.
 */
#include "app/quant/ziv/playback_panels/ziv_offline_research_button.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/workbench/strategy/draft/visual_strategy_document.h"
#include "app/quant/presentation/controllers/quant_screen_service.h"
#include "app/quant/ziv/playback/ziv_offline_research_draft.h"
#include "app/quant/ziv/playback_panels/ziv_offline_research_workspace.h"
#include "app/services/account/account_local_storage.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/storage/key_value_store.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog.h"
#include "app/widgets/icons/box_icon_catalogue.h"
#include "app/widgets/theme/color_scheme_extension.h"

#include <QEvent>
#include <QPointer>
#include <QVBoxLayout>

#include <memory>

namespace tavrin {

using namespace Qt::StringLiterals;

namespace {

// The size of the laboratory flask, the science mark of local research.
constexpr int kIconSize = 17;

} // namespace

ZivOfflineResearchButton::ZivOfflineResearchButton(QWidget *parent) : QPushButton(parent)
{
    setObjectName(u"offline-research-entry"_s);
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    setIconSize(QSize(kIconSize, kIconSize));
    connect(this, &QPushButton::clicked, this, [this] {
        // The scope is taken at the click, not when the button is made, so the dialog opens on the
        // account that is current then.
        startDetached(showOfflineResearch(this, KeyValueStore::defaultContainer(), AccountLocalScope::current()),
                      u"the local research dialog"_s);
    });
    applyLook();
}

void ZivOfflineResearchButton::changeEvent(QEvent *event)
{
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::LanguageChange
        || event->type() == QEvent::LocaleChange)
        applyLook();
}

void ZivOfflineResearchButton::applyLook()
{
    // The style sheet below changes the palette again.
    if (applying_)
        return;
    // setStyleSheet can send a PaletteChange straight back through changeEvent, and this flag ends
    // that nested call.
    applying_ = true;
    const QColor accent = ColorSchemeExtension::primaryColor(this);
    setText(fullDesktopText(u"本地研究 · 无需登录"_s));
    // The icon is a pixmap already painted in the accent at this pixel ratio, so it does not
    // follow the palette unless it is made again.
    setIcon(QIcon(boxIconPixmap(Icon::researchFlask, kIconSize, accent, devicePixelRatioF())));
    const QString style = u"QPushButton { color: %1; font-weight: 600; padding: 8px 12px; text-align: left;"
                          " border: 1px solid %2; border-radius: 10px; }"_s;
    // The alpha survives into the sheet because of HexArgb: 0.45 becomes the 73 in #73RRGGBB.
    QColor border = accent;
    border.setAlphaF(0.45);
    const QString sheet = style.arg(accent.name(QColor::HexArgb), border.name(QColor::HexArgb));
    if (styleSheet() != sheet)
        setStyleSheet(sheet);
    applying_ = false;
}

QCoro::Task<void> showOfflineResearch(QWidget *context, KeyValueStore &store, AccountLocalScope scope)
{
    QPointer<QWidget> host(context);
    const AccountLocalStorage storage(store, scope);
    const std::optional<JsonValue> stored = storage.read(ZivOfflineResearchDraft::storageKey);
    // With nothing stored the document starts from an empty JSON value. The workspace holds it by
    // raw pointer, so this frame keeps it for the dialog's whole time.
    auto document = std::make_unique<VisualStrategyDocument>(stored.value_or(JsonValue()));
    // The local quant service of this scope, installed when it is not yet.
    std::shared_ptr<QuantScreenService> service;
    if (const std::shared_ptr<QuantScreenBootstrap> bootstrap = QuantScreenBootstrap::registered()) {
        if (!bootstrap->service()) {
            try {
                co_await bootstrap->install();
            } catch (const std::exception &) {
                // The data stage tells that no service runs.
            }
        }
        // Read again after the install; if that failed this stays null, and the workspace copes
        // with a null service.
        service = bootstrap->service();
    }
    // The wait for the install may have outlived the widget that asked for the dialog.
    if (!host)
        co_return;
    const int windowHeight = host->window() ? host->window()->height() : 800;
    QPointer<QWidget> body = new QWidget;
    body->setObjectName(u"offline-research-body"_s);
    body->setFixedHeight(ZivOfflineResearchDraft::bodyHeight(windowHeight));
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    // A pointer lets the save callback capture by value without copying the store. The scope is
    // captured too, so saves go where the draft was read from.
    KeyValueStore *kept = &store;
    column->addWidget(new ZivOfflineResearchWorkspace(
        document.get(),
        [kept, scope](JsonObject draft) {
            return AccountLocalStorage(*kept, scope).write(ZivOfflineResearchDraft::storageKey, std::move(draft));
        },
        service, body));
    FullDesktopDialogOptions options;
    options.subtitle = u"独立本机草稿 · 回测与历史结果无需交易账户"_s;
    options.cancelLabel = std::nullopt;
    options.maxWidth = 1240;
    options.confirmButtonKey = u"offline-research-close"_s;
    // The failure is held back so that the cleanup below runs first on either path.
    std::exception_ptr failure;
    try {
        QCoro::Task<std::optional<bool>> shown = showFullDesktopDialog<bool>(
            host, u"本地策略研究"_s, body, u"关闭研究窗口"_s, [] { return true; }, options);
        co_await std::move(shown);
    } catch (...) {
        failure = std::current_exception();
    }
    // The workspace goes before its draft.
    delete body.data();
    document.reset();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace tavrin
