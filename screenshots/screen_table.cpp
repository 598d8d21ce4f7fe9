/*
 * Builds the ordered list of screens to be pictured. An entry pairs a name with a function that
 * makes the widget from a ScreenContext, and may add window sizes and a second function. Start
 * screen entries come from a helper that holds the animation at a given moment; other entries
 * point straight at a gallery function or wrap one in a lambda that drops the context or adds an
 * argument. Further groups, from the quant data screens to the marketplace, are appended after the
 * written-out rows. Order is part of the data, because the screens share one process and one back
 * end and some of them change its state.
 */
#include "screenshots/screen_table.h"

#include "app/config/app_config_file.h"
#include "app/modules/start/views/start_view.h"
#include "app/widgets/layout/desktop_root_frame.h"
#include "screenshots/account_alerts_gallery.h"
#include "screenshots/assets_destination_gallery.h"
#include "screenshots/assets_gallery.h"
#include "screenshots/account_dialog_gallery.h"
#include "screenshots/account_flows_gallery.h"
#include "screenshots/chart_widgets_gallery.h"
#include "screenshots/account_inputs_gallery.h"
#include "screenshots/calendar_gallery.h"
#include "screenshots/chart_overlays_gallery.h"
#include "screenshots/chart_view_gallery.h"
#include "screenshots/code_editor_gallery.h"
#include "screenshots/debug_console_gallery.h"
#include "screenshots/delete_account_gallery.h"
#include "screenshots/rows_gallery.h"
#include "screenshots/desktop_kit_gallery.h"
#include "screenshots/docking_workspace_gallery.h"
#include "screenshots/form_fields_gallery.h"
#include "screenshots/home_gallery.h"
#include "screenshots/login_gallery.h"
#include "screenshots/market_alerts_gallery.h"
#include "screenshots/market_dashboard_gallery.h"
#include "screenshots/kline_chart_gallery.h"
#include "screenshots/trade_chart_gallery.h"
#include "screenshots/trade_ticket_gallery.h"
#include "screenshots/trade_form_gallery.h"
#include "screenshots/positions_gallery.h"
#include "screenshots/market_panels_gallery.h"
#include "screenshots/market_views_gallery.h"
#include "screenshots/position_dialog_gallery.h"
#include "screenshots/quote_views_gallery.h"
#include "screenshots/bottom_bar_gallery.h"
#include "screenshots/funding_dialog_gallery.h"
#include "screenshots/top_bar_gallery.h"
#include "screenshots/rewards_gallery.h"
#include "screenshots/settings_dialog_gallery.h"
#include "screenshots/settings_frame_gallery.h"
#include "screenshots/settings_pages_gallery.h"
#include "screenshots/settings_security_gallery.h"
#include "screenshots/standard_shell_gallery.h"
#include "screenshots/text_views_gallery.h"
#include "screenshots/trade_pages_gallery.h"
#include "screenshots/media_web_gallery.h"
#include "screenshots/indicator_editors_gallery.h"
#include "screenshots/kyc_gallery.h"
#include "screenshots/market_detail_gallery.h"
#include "screenshots/news_gallery.h"
#include "screenshots/quant_data_gallery.h"
#include "screenshots/marketplace_gallery.h"
#include "screenshots/quant_dashboard_gallery.h"
#include "screenshots/quant_sample_panels_gallery.h"
#include "screenshots/composition_editor_gallery.h"
#include "screenshots/composition_setup_gallery.h"
#include "screenshots/source_workspace_gallery.h"
#include "screenshots/visual_strategy_gallery.h"
#include "screenshots/strategy_templates_gallery.h"
#include "screenshots/environment_gallery.h"
#include "screenshots/optimization_surface_gallery.h"
#include "screenshots/result_panels_gallery.h"
#include "screenshots/replay_setup_gallery.h"
#include "screenshots/replay_view_gallery.h"
#include "screenshots/playback_gallery.h"

#include <chrono>

namespace tavrin {

namespace {

using namespace std::chrono_literals;

// The start screen holding one frame of its animation, in silence.
std::unique_ptr<StartView> startScreenAt(std::chrono::milliseconds elapsed)
{
    // The view takes its company name from the application's configuration, as a constructor
    // argument, and a default-constructed factory stands where a sound playback one would go.
    // Nothing is kept between calls: the three timed rows and start_framed each get a view of
    // their own, so a frame set on one does not carry over to another.
    auto view = std::make_unique<StartView>(AppConfigFile::load(QString()).companyName(), SoundPlaybackFactory());
    // The moment is set here, before the view is handed out, so a caller receives it already at
    // its frame and has no timing of its own to do. The same elapsed time is meant to give the
    // same picture: start_2800ms and start_framed both ask for 2800 ms and differ in the frame
    // around the view.
    view->showFrameAt(elapsed);
    // Ownership leaves with the pointer, and the two callers treat it differently. The lambda in
    // startScreenRow() passes it on as a pointer to QWidget, which deletes correctly because
    // QWidget's destructor is virtual. The start_framed row releases it to the DesktopRootFrame
    // instead.
    return view;
}

// Makes a row from a name and a moment, leaving the entry's sizes and second function at their
// defaults. The name has to be Latin-1, as it is converted with fromLatin1(). A further moment of
// the animation needs just one more call in the table: startScreenRow("start_0400ms", 400ms) is
// the whole row for the frame at 0.4 seconds.
ScreenEntry startScreenRow(const char *name, std::chrono::milliseconds elapsed)
{
    // The elapsed time is captured by value because the lambda outlives this call: it is stored in
    // the table and run later, when a captured reference to the parameter would dangle. The
    // written return type turns the StartView pointer into a QWidget one inside the lambda. No
    // view exists until the entry's function is called, so making the row needs no QApplication,
    // while running it does, as for any widget. The context goes unused, since the start screen
    // asks nothing of the back end here.
    return {QString::fromLatin1(name),
            [elapsed](const ScreenContext &) -> std::unique_ptr<QWidget> { return startScreenAt(elapsed); }};
}

} // namespace

// The entries are meant to be run in list order. A new row belongs after the one that prepares its
// data and before the first one that alters what it shows. For example, a new view of the demo
// account's balances goes above assets_funds_history, which adds a year of ledger, and a view of
// the imported CSV goes below the rows of quantDataScreens(). A screen that needs the review
// records as the back end first had them goes before kyc_unsubmitted or after kyc_verified, which
// puts them back.
const QList<ScreenEntry> &screenTable()
{
    // The list is made by a lambda called on the spot, because rows has to grow by += while table
    // itself is const. C++ runs this initialiser once, at the first call, and makes other threads
    // wait until it is done; later calls skip it. The functions that supply the appended rows run
    // inside it, so none of them may call screenTable(): entering a local static's initialisation
    // again from within is undefined behaviour. In a row, trailing fields may be left out, and an
    // empty {} holds the place of the sizes when a function follows, as in kyc_step_web_page.
    static const QList<ScreenEntry> table = [] {
    QList<ScreenEntry> rows{
        startScreenRow("start_0400ms", 400ms),
        startScreenRow("start_1500ms", 1500ms),
        startScreenRow("start_2800ms", 2800ms),
        // First, so that its sign-in runs before any other screen has put a
        // user record in the process.
        {QStringLiteral("trade_workspace_chart"), &tradeWorkspaceChartScreen},
        {QStringLiteral("trade_result_dialog_states"), &tradeResultDialogStates},
        {QStringLiteral("trade_ticket_errors"), &tradeTicketErrors},
        {QStringLiteral("trade_order_entry_dialog"), &tradeOrderEntryDialog},
        {QStringLiteral("trade_form_market"), &tradeFormMarketScreen},
        {QStringLiteral("trade_form_limit_dialog"), &tradeFormLimitDialogScreen},
        {QStringLiteral("trade_form_info_dialogs"), &tradeFormInfoDialogsScreen},
        {QStringLiteral("trade_workspace_crypto"), &tradeWorkspaceCryptoScreen},
        {QStringLiteral("trade_workspace_stock"), &tradeWorkspaceStockScreen},
        {QStringLiteral("trade_positions_panel"), &positionsPanelScreen},
        {QStringLiteral("market_workspace_stock"), &marketWorkspaceStockScreen},
        {QStringLiteral("market_workspace_forex"), &marketWorkspaceForexScreen},
        {QStringLiteral("market_workspace_crypto"), &marketWorkspaceCryptoScreen},
        {QStringLiteral("market_workspace_search"), &marketWorkspaceSearchScreen},
        {QStringLiteral("market_workspace_favorites"), &marketWorkspaceFavoritesScreen},
        {QStringLiteral("market_screener_panel"), &marketScreenerScreen},
        {QStringLiteral("market_sectors_panel"), &marketSectorsScreen},
        {QStringLiteral("start_framed"),
         [](const ScreenContext &) -> std::unique_ptr<QWidget> {
             // The frame takes a raw pointer and becomes the owner of the view, so the unique_ptr
             // has to give it up with release(). With get() the temporary unique_ptr would delete
             // the view at the end of this statement and leave the frame holding a dangling
             // pointer. The frame itself goes back in a unique_ptr, so the caller still holds a
             // single owner for the whole tree.
             return std::make_unique<DesktopRootFrame>(startScreenAt(2800ms).release());
         }},
        {QStringLiteral("rows_gallery"), [](const ScreenContext &) { return buildRowsGallery(); }},
        {QStringLiteral("desktop_kit"), [](const ScreenContext &) { return desktopKitGallery(); }},
        {QStringLiteral("rewards_gallery"), &rewardsGallery},
        {QStringLiteral("text_views"), [](const ScreenContext &) { return textViewsGallery(); }},
        {QStringLiteral("account_alerts"), &accountAlertsGallery},
        {QStringLiteral("debug_console"), &debugConsoleGallery},
        {QStringLiteral("form_fields"), [](const ScreenContext &) { return formFieldsGallery(); }},
        {QStringLiteral("media_web_gallery"), &mediaWebGallery},
        {QStringLiteral("market_alerts"), [](const ScreenContext &) { return marketAlertsGallery(); }},
        {QStringLiteral("account_inputs"), &accountInputsGallery},
        {QStringLiteral("account_signup"), &signupScreen},
        {QStringLiteral("account_otp_sheet"), &otpSheetScreen},
        {QStringLiteral("account_forget_password_code"), &forgetPasswordCodeScreen},
        {QStringLiteral("account_forget_password_question"), &forgetPasswordQuestionScreen},
        {QStringLiteral("account_reset_password"), &resetPasswordScreen},
        {QStringLiteral("account_question_otp"), &questionOtpScreen},
        {QStringLiteral("settings_frame"), [](const ScreenContext &) { return settingsFrameGallery(); }},
        {QStringLiteral("settings_cards"), [](const ScreenContext &) { return settingsCardsGallery(); }},
        {QStringLiteral("settings_notice"), &noticePageScreen, {QSize(900, 700)}},
        {QStringLiteral("settings_social"), &socialPageScreen, {QSize(900, 700)}},
        {QStringLiteral("settings_centre"), &settingsCentreScreen, {QSize(900, 700)}},
        {QStringLiteral("settings_security"), &securityPageScreen, {QSize(900, 700)}},
        {QStringLiteral("settings_change_password"), &changePasswordScreen, {QSize(900, 700)}},
        {QStringLiteral("settings_system"), &systemPageScreen, {QSize(900, 700)}},
        {QStringLiteral("settings_language"), &languagePageScreen, {QSize(900, 700)}},
        {QStringLiteral("settings_about"), &aboutPageScreen, {QSize(900, 700)}},
        // 1205 and 1206 leave the main area 819 and 820 wide.
        {QStringLiteral("settings_personal"), &personalPageScreen, {QSize(900, 700), QSize(1205, 800), QSize(1206, 800)}},
        {QStringLiteral("settings_delete_account"), &deleteAccountScreen, {QSize(900, 700)}},
        {QStringLiteral("settings_delete_account_code"), &deleteAccountCodeScreen, {QSize(900, 700)}},
        {QStringLiteral("settings_delete_account_confirm_desktop"), &deleteAccountCodeScreen, {},
         &deleteAccountConfirmDesktopPicture},
        {QStringLiteral("settings_delete_account_confirm_compact"), &deleteAccountCodeScreen, {QSize(900, 700)},
         &deleteAccountConfirmCompactPicture},
        {QStringLiteral("settings_delete_account_reason"), &deleteAccountReasonScreen, {QSize(900, 700)}},
        {QStringLiteral("settings_delete_account_tip"), &deleteAccountTipScreen, {QSize(900, 700)}},
        {QStringLiteral("settings_delete_account_balance"), &deleteAccountBalanceScreen, {QSize(900, 700)},
         &deleteAccountBalancePicture},
        {QStringLiteral("settings_delete_account_success"), &deleteAccountSuccessScreen, {QSize(900, 700)}},
        {QStringLiteral("settings_cancel_account_success"), &cancelAccountSuccessScreen, {QSize(900, 700)}},
        {QStringLiteral("settings_editor_text"), &textEditorScreen, {QSize(900, 700)}},
        {QStringLiteral("settings_editor_select"), &selectEditorScreen, {QSize(900, 700)}},
        {QStringLiteral("settings_editor_phone"), &phoneEditorScreen, {QSize(900, 700)}},
        {QStringLiteral("settings_editor_image"), &imageEditorScreen, {QSize(900, 700)}},
        {QStringLiteral("login"), &loginPageScreen, {QSize(1100, 700)}},
        {QStringLiteral("login_chooser"), &loginChooserScreen},
        {QStringLiteral("login_signup_dialog"), &loginSignupDialogScreen},
        {QStringLiteral("home_desktop_dialog"), &desktopDialogScreen},
        {QStringLiteral("home_standard_shell"), &standardShellScreen},
        {QStringLiteral("home_compact"), &compactHomeScreen, {QSize(420, 820)}},
        {QStringLiteral("home_full_desktop"), &fullDesktopHomeScreen},
        {QStringLiteral("news_page"), &newsPageScreen},
        {QStringLiteral("docking_workspace"), [](const ScreenContext &) { return dockingWorkspaceScreen(); }},
        {QStringLiteral("docking_workspace_drag"), [](const ScreenContext &) { return dockingWorkspaceDragScreen(); }},
        {QStringLiteral("docking_workspace_empty"), [](const ScreenContext &) { return dockingWorkspaceEmptyScreen(); }},
        {QStringLiteral("docking_workspace_preset_name"),
         [](const ScreenContext &) { return dockingWorkspacePresetNameScreen(); }},
        {QStringLiteral("docking_workspace_layout_menu"),
         [](const ScreenContext &) { return dockingWorkspaceLayoutMenuScreen(); }},
        {QStringLiteral("market_views"), [](const ScreenContext &) { return marketViewsGallery(); }},
        {QStringLiteral("kline_chart"), [](const ScreenContext &) { return klineChartGallery(); }},
        {QStringLiteral("chart_view"), [](const ScreenContext &) { return chartViewGallery(); }},
        {QStringLiteral("chart_overlays"), [](const ScreenContext &) { return chartOverlaysGallery(); }},
        {QStringLiteral("chart_widgets"), [](const ScreenContext &) { return chartWidgetsGallery(); }},
        {QStringLiteral("indicator_macd_editor"), &macdEditorScreen},
        {QStringLiteral("indicator_oscillator_editor"), &oscillatorEditorScreen},
        {QStringLiteral("indicator_overlay_editor"), &overlayEditorScreen},
        {QStringLiteral("indicator_rsi_parameters"), &rsiParametersScreen},
        {QStringLiteral("indicator_picker"), &indicatorPickerScreen},
        {QStringLiteral("chart_settings"), &chartSettingsScreen},
        {QStringLiteral("chart_indicator_tools"), &chartIndicatorToolsScreen},
        {QStringLiteral("quote_views"), [](const ScreenContext &) { return quoteViewsGallery(); }},
        {QStringLiteral("bottom_bar"), [](const ScreenContext &) { return bottomBarGallery(); }},
        {QStringLiteral("home_position_close"), &positionCloseScreen},
        {QStringLiteral("home_position_take_profit"), &positionTakeProfitScreen},
        {QStringLiteral("home_position_stop_loss_refused"), &positionStopLossRefusedScreen},
        {QStringLiteral("home_position_submitting"), &positionSubmittingScreen},
        {QStringLiteral("home_position_done"), &positionDoneScreen},
        {QStringLiteral("home_position_unconfirmed"), &positionUnconfirmedScreen},
        {QStringLiteral("home_account_dialog"), &accountDialogScreen},
        {QStringLiteral("home_account_two_factor"), &accountTwoFactorScreen},
        {QStringLiteral("settings_dialog_general"), [](const ScreenContext &c) { return settingsDialogScreen(c, 0); }},
        {QStringLiteral("settings_dialog_appearance"), [](const ScreenContext &c) { return settingsDialogScreen(c, 1); }},
        {QStringLiteral("settings_dialog_language"), [](const ScreenContext &c) { return settingsDialogScreen(c, 2); }},
        {QStringLiteral("settings_dialog_market"), [](const ScreenContext &c) { return settingsDialogScreen(c, 3); }},
        // 900 px leaves the editor below 800 px: the compact layout.
        {QStringLiteral("settings_dialog_shortcuts"), [](const ScreenContext &c) { return settingsDialogScreen(c, 4); },
         {QSize(900, 700)}},
        {QStringLiteral("settings_dialog_shortcut_capture"), &shortcutCaptureScreen, {QSize(900, 700)}},
        {QStringLiteral("standard_trade_header"), &standardTradeHeaderScreen, {QSize(1439, 900), QSize(1560, 900)}},
        {QStringLiteral("market_detail_crypto"), &marketDetailCryptoScreen},
        {QStringLiteral("market_detail_forex"), &marketDetailForexScreen},
        {QStringLiteral("market_detail_stock"), &marketDetailStockScreen},
        {QStringLiteral("market_detail_crypto_compact"), &marketDetailCryptoCompactScreen},
        {QStringLiteral("market_detail_forex_compact"), &marketDetailForexCompactScreen},
        {QStringLiteral("market_detail_stock_compact"), &marketDetailStockCompactScreen},
        // The calendars: both timelines (today, scrolled, a picked date) and
        // a day's page, desktop and compact.
        {QStringLiteral("calendar_economic"), &calendarEconomicScreen},
        {QStringLiteral("calendar_economic_scrolled"), &calendarEconomicScrolledScreen},
        {QStringLiteral("calendar_economic_picked"), &calendarEconomicPickedScreen},
        {QStringLiteral("calendar_financial"), &calendarFinancialScreen},
        {QStringLiteral("calendar_day"), &calendarDayScreen},
        {QStringLiteral("calendar_economic_compact"), &calendarEconomicCompactScreen},
        {QStringLiteral("calendar_financial_scrolled_compact"), &calendarFinancialScrolledCompactScreen},
        {QStringLiteral("calendar_day_compact"), &calendarDayCompactScreen},
        // The trade pages, also in the compact face's window.
        {QStringLiteral("trade_page"), &tradePageScreen, {QSize(393, 851)}, &countedTradePage},
        {QStringLiteral("trade_orders_open"), &tradeOrdersOpenScreen, {QSize(393, 851)}},
        {QStringLiteral("trade_orders_limit"), &tradeOrdersLimitScreen, {QSize(393, 851)}},
        {QStringLiteral("trade_orders_closed"), &tradeOrdersClosedScreen, {QSize(393, 851)}},
        {QStringLiteral("trade_close_view"), &tradeCloseViewScreen, {QSize(393, 851)}},
        {QStringLiteral("trade_modify_view"), &tradeModifyViewScreen, {QSize(393, 851)}},
        {QStringLiteral("trade_focus_list"), &tradeFocusListScreen, {QSize(393, 851)}},
        {QStringLiteral("trade_history"), &tradeHistoryScreen, {QSize(393, 851)}},
        {QStringLiteral("trade_history_search"), &tradeHistorySearchScreen, {QSize(393, 851)}},
        {QStringLiteral("top_bar"), &topBarGallery},
        {QStringLiteral("funding_dialog"), &fundingDialogGallery},
        {QStringLiteral("funding_dialog_missing"), &fundingDialogMissingGallery},
        // The assets views; the funds history adds a year of ledger to the
        // demo account, so they come after every screen that shows its balances.
        {QStringLiteral("assets_panels"), &assetsPanelsScreen},
        {QStringLiteral("assets_funds_history"), &assetsFundsHistoryScreen},
        {QStringLiteral("assets_funds_history_empty"), &assetsFundsHistoryEmptyScreen},
        // The workbench's assets destination in each section, its dialog and
        // the loading and failed states.
        {QStringLiteral("assets_destination_overview"), &assetsDestinationOverviewScreen, {}, &assetsDestinationPicture},
        {QStringLiteral("assets_destination_positions"), &assetsDestinationPositionsScreen, {}, &assetsDestinationPicture},
        {QStringLiteral("assets_destination_history"), &assetsDestinationHistoryScreen, {}, &assetsDestinationPicture},
        {QStringLiteral("assets_destination_close_dialog"), &assetsDestinationCloseDialogScreen, {},
         &assetsDestinationPicture},
        {QStringLiteral("assets_destination_loading"), &assetsDestinationLoadingScreen, {}, &assetsDestinationPicture},
        {QStringLiteral("assets_destination_failed"), &assetsDestinationFailedScreen, {}, &assetsDestinationPicture},
        {QStringLiteral("assets_positions_loading"), &assetsPositionsLoadingScreen, {}, &assetsDestinationPicture},
        {QStringLiteral("assets_positions_failed"), &assetsPositionsFailedScreen, {}, &assetsDestinationPicture},
        // The last rows: they set the demo account's review records, and the
        // verified one puts the back end's own back.
        {QStringLiteral("kyc_unsubmitted"), &kycUnsubmittedScreen, {QSize(900, 700)}},
        {QStringLiteral("kyc_identity_review"), &kycIdentityReviewScreen, {QSize(900, 700)}},
        {QStringLiteral("kyc_identity_failed"), &kycIdentityFailedScreen, {QSize(900, 700)}},
        {QStringLiteral("kyc_account_returned"), &kycAccountReturnedScreen, {QSize(900, 700)}},
        {QStringLiteral("kyc_step_web_page"), &kycStepWebPageScreen, {}, &kycStepWebPagePicture},
        {QStringLiteral("kyc_verified"), &kycVerifiedScreen, {QSize(900, 700)}},
        // Last: its orders would change what the desk screens above show.
        {QStringLiteral("trade_workspace_chart_orders"), &tradeWorkspaceChartOrdersScreen},
    };
    // After every market screen: they set the back end's empty and failing
    // instrument markets.
    rows += quantDataScreens();
    // The quant dashboard after the data screens' datasets.
    rows += quantDashboardScreens();
    // The dashboard's sample panels of the base registry.
    rows += quantSamplePanelsScreens();
    // The composition editor's rows stand before those of its setup, which work over the CSV
    // imported by the data screens. These calls run while the table is being built and append
    // whole lists, keeping the order inside each one; moving a line therefore moves its whole
    // group. A group that relies on data left by another has to stay below it, and the builders in
    // the rows do their work later, when the entries are run.
    rows += compositionEditorScreens();
    // The editor's setup over the data screens' imported CSV.
    rows += compositionSetupScreens();
    // The code workspace after real checks and sample runs.
    rows += sourceWorkspaceScreens();
    // The older Python editor with its generated and edited documents.
    rows += codeEditorScreens();
    // The visual strategy editor on the example legacy draft.
    rows += visualStrategyScreens();
    // The template gallery and a template's rules preview.
    rows += strategyTemplateScreens();
    // The environment page, bar and dialog after a real set-up and export.
    rows += environmentScreens();
    // The optimisation surface over the bundled engine's sweep and the
    // demonstration set.
    rows += optimizationSurfaceScreens();
    // The engine results panels over a backtest and an optimisation of the
    // bundled engine, and the execution panel.
    rows += resultPanelsScreens();
    // The replay set-up's editors on the built-in example strategy.
    rows += replaySetupScreens();
    // The replay workspace's panels: idle, executing, a finished run half-way,
    // its stop dialog and, beside the overview, its compact toolbar.
    rows += replayViewScreens();
    // A project's replay panels over its engine playback, and local research.
    rows += playbackScreens();
    // The marketplace catalogue over the demo listings.
    rows += marketplaceScreens();
    // The finished list moves into the static table without a copy of its entries, as rows is a
    // local of the lambda. After this point the table is const, so a screen cannot be added or
    // taken out while the program runs; a new one has to be written among the rows above or come
    // from one of the appended lists.
    return rows;
    }();
    // The reference stays valid until the statics are destroyed at exit, and since the list does
    // not change, a caller may keep references to its entries. Entries are told apart by name and
    // not by builder: deleteAccountCodeScreen serves three rows. settings_delete_account_code
    // gives it a 900 by 700 window, the compact confirmation adds a second function to that same
    // size, and the desktop confirmation leaves the sizes empty and has a function of its own.
    // Names are not compared here, so whoever adds a row has to choose one not yet in use.
    return table;
}

} // namespace tavrin
