# The build map: which folder belongs to which library, what each library
# links, and which test executable gathers its tests. The build
# (src/, tests/, peers/) and the include-direction check both read this one
# table.
#
# A row's folders are relative to src/ (or to the ROOT it names); its tests
# mirror them below tests/ (tests/peers/... for ROOT peers). A file belongs
# to the row whose folder matches the longest part of its path, so a
# sub-folder given to another library needs no exclusion here. A folder
# segment may be `*` (any one folder) or `**` (any number of folders, also
# none).
#
# Rows stand in dependency order: a library links only rows above it, and a
# file may include headers of its own library and of those it links, directly
# or through others. A library without sources yet is skipped; those that
# link it then link what it would have linked.

include("${CMAKE_CURRENT_LIST_DIR}/build_map_rows.cmake")

tavrin_map_library(foundation
  DIRS app/utils app/config
  LINKS Qt6::Core Qt6::Concurrent Qt6::Network QCoro6::Core PkgConfig::GMPXX)

# The theme's role colours that the chart engine and the optimisation
# surface draw with: constant tables by scheme brightness, below the
# libraries that paint without the colour scheme.
tavrin_map_library(theme_roles
  DIRS theme/roles
  LINKS foundation)

# The application icon's badge; on Linux the launcher-entry signal on the
# session bus.
tavrin_map_library(app_badge
  DIRS app/utils/app_badge
  LINKS foundation Qt6::DBus)

# The chat media cache: copies and re-encoded images in the temporary
# folder (image codecs are Qt Gui's).
tavrin_map_library(media_cache
  DIRS app/utils/media_cache
  LINKS foundation Qt6::Gui
  TESTS screen_logic_tests)

# Keyboard shortcuts: the command catalogue, key chords from key events
# (Qt Gui's), the bindings file and the process's current bindings.
tavrin_map_library(desktop_shortcuts
  DIRS app/utils/desktop/shortcuts
  LINKS foundation Qt6::Gui
  TESTS screen_logic_tests)

# Antialiased thin strokes blended straight into a raster image's pixels,
# which the chart and the optimisation surface share.
tavrin_map_library(raster_strokes
  DIRS app/utils/raster_strokes
  LINKS foundation Qt6::Gui
  TESTS candle_paint_tests)

# Keyboard control: the text-input channel and the focused widget.
tavrin_map_library(keyboard_control
  DIRS app/utils/function_util/keyboard
  LINKS foundation Qt6::Widgets
  TESTS widgets_tests)

# Order sizing, margin and market access: the product's trading rules over
# foundation's decimals, which the services, the screens and their logic
# share.
tavrin_map_library(trading_rules
  DIRS app/trading_rules
  LINKS foundation
  TESTS foundation_tests)

# The stored user, tokens, account scope and session stamp: what the HTTP
# layer needs of the services above it.
tavrin_map_library(session
  DIRS app/services/account app/services/user app/services/credentials
  LINKS foundation Qt6Keychain::Qt6Keychain)

# HTTP clients, API models and enums.
tavrin_map_library(api
  DIRS app/dataSdk app/data
  LINKS session Qt6::Network QCoro6::Network)

# Which tickers the terminal wants live data for, per market channel: plain
# logic the realtime sender reads and the market screens change.
tavrin_map_library(market_registry
  DIRS app/dataSdk/market_registry
  LINKS api
  TESTS realtime_tests)

# The realtime channel: WebSocket connection, frames and handlers, bus
# events, the market-data sender, chat frames and the chat store they write.
tavrin_map_library(realtime
  DIRS app/dataSdk/ws app/events app/data/chat_store
  LINKS market_registry app_badge Qt6::WebSockets QCoro6::WebSockets SQLite::SQLite3)

# Translation-key table and desktop text catalogue: data and lookups.
tavrin_map_library(localization
  DIRS app/localization
  LINKS foundation)

# App-wide services and the per-login lifecycle.
tavrin_map_library(services
  DIRS app/services
  LINKS realtime localization trading_rules)

# The quant engine's values and contracts: exact decimals, the contract
# shapes and their strict JSON, timestamps, and the encodings and digests
# its stores write (digests through OpenSSL's libcrypto). No network.
tavrin_map_library(quant_contracts
  DIRS app/quant/backtest app/quant/contracts app/quant/persistence
  LINKS foundation OpenSSL::Crypto
  TESTS quant_core_tests)

# The backtest's cash book over those values: the book and its bar steps,
# the state deltas and their codec, the audits, the protection groups, the
# report and the backtest account's rules.
tavrin_map_library(quant_cash_book
  DIRS app/quant/backtest/cash
  LINKS quant_contracts
  TESTS quant_core_tests)

# The rest of the quant engine's core on the cash book: the market data and
# datasets, the host, the journals and stores, the replay and the run
# drivers and the application service. No network.
tavrin_map_library(quant_core
  DIRS app/quant
  LINKS quant_cash_book)

# The chart engine's values and its study hand-off to the quant engine:
# Qt Core only, no painting. The locale names of its label sets are the
# translation table's.
tavrin_map_library(candle_model
  DIRS candlegraph
  LINKS localization theme_roles)

# The painter's frame: pane rectangles, the index and view mappings under
# zoom and scroll, and the value ranges of the panes. Pure geometry that the
# painter only draws; Qt Gui for its rectangles and points.
tavrin_map_library(candle_paint
  DIRS candlegraph/renderer
  LINKS candle_model raster_strokes Qt6::Gui
  TEST_APP gui)

# The interactive chart view: the painter on a widget, its gestures (drag,
# fling, wheel and pinch zoom, long press, keys, hover) and the info window.
tavrin_map_library(candle_view
  DIRS candlegraph/view
  LINKS candle_paint Qt6::Widgets
  TEST_APP widgets)

# The result model of a parameter optimisation: axes, points, metrics and
# the result set the surface and the rankings read.
tavrin_map_library(optimization_model
  DIRS app/modules/home/workbench/optimization
  LINKS foundation theme_roles)

# The optimisation surface without widgets: the projection, shading,
# markers, labels and hit test on any painter, and the view's turn, tilt,
# zoom and hover state.
tavrin_map_library(optimization_surface
  DIRS app/modules/home/workbench/optimization/surface
  LINKS optimization_model localization raster_strokes Qt6::Gui
  TEST_APP gui)

# What a backtest replay plays, without widgets: the log entries, the
# per-bar performance series and its result view, the chart periods and
# the equity terrain.
tavrin_map_library(quant_replay_model
  DIRS app/quant/presentation/replay
  LINKS quant_core candle_model optimization_model)

# The native quant engine: its pipe protocol and client, the bundle check,
# the bounded engine JSON reader and the chart studies backend.
tavrin_map_library(quant_engine_client
  DIRS app/quant/ziv
  LINKS quant_core candle_model optimization_model quant_replay_model)

# The broker's market data for dataset imports: markets, instruments and
# candle downloads through the application API client, written in the CSV
# importer's formats.
tavrin_map_library(quant_broker
  DIRS app/quant/adapters/broker
  LINKS api quant_core)

# Docked workspace model.
tavrin_map_library(workbench_model
  DIRS app/modules/home/workbench/layout app/modules/home/workbench/workspace
       app/modules/home/workbench/registry app/modules/home/workbench/persistence
  LINKS foundation)

# Strategy composition model and compiler, the strategy drafts, their
# project files and stores (in the account's storage), the Python
# generator, the source checker and the app-private Python runtime.
tavrin_map_library(strategy_model
  DIRS app/modules/home/workbench/strategy
       app/modules/home/workbench/runtime
  LINKS quant_core candle_model session quant_engine_client)

# The strategy marketplace's client: its HTTP API, the per-account store
# with acquisition and publishing, and the card and display values.
tavrin_map_library(marketplace_model
  DIRS app/modules/home/workbench/marketplace
  LINKS strategy_model api localization)

# What screens show and do, without widgets: controllers, view models and
# list models, in rows by module with their arrows one way. Qt Gui, never
# Qt Widgets. Their tests are one executable.
#
# At the bottom the colour and text schemes with the icon table, and the
# rules of the kit's fields (phone entry, country table, date ranges, login
# types) that several modules' logic reads.
tavrin_map_library(kit_logic
  DIRS theme
       app/widgets/phone_field/rules app/widgets/select_field/rules
       app/widgets/other/rules
  LINKS services localization desktop_shortcuts theme_roles Qt6::Gui
  WITHOUT Qt6::Widgets
  TESTS screen_logic_tests
  TEST_APP gui)

# The start screen, the debug console, the account flows (sign-in, sign-up,
# codes, passwords), the settings with their editors, the identity check
# and the community news: the settings reuse the account flows' navigation,
# the identity check the settings' profile image.
tavrin_map_library(account_logic
  DIRS app/modules/start/**/controllers app/modules/start/**/view_models
       app/modules/debug/**/controllers app/modules/debug/**/view_models
       app/modules/account/**/controllers app/modules/account/**/view_models
       app/modules/settings/**/controllers app/modules/settings/**/view_models
       app/modules/kyc/**/controllers app/modules/kyc/**/view_models
       app/modules/community/**/controllers app/modules/community/**/view_models
  LINKS kit_logic
  WITHOUT Qt6::Widgets
  TESTS screen_logic_tests)

# The market and trade pages' logic: quote lists and details, the candle
# chart's controllers and view models, the one depth book, the order
# follow, the trade lists and history. A module's page needs a few pieces
# of the shell, which stand in the home's folders: the page index holder,
# the market data owner keys, the shell's feed values, the quote feed
# the depth book subscribes through and the quotes a hidden view catches
# up from, which the candle chart follows as the dashboards' states do.
tavrin_map_library(market_logic
  DIRS app/modules/market/**/controllers app/modules/market/**/view_models
       app/modules/market/**/list_models app/modules/market/mixins
       app/modules/trade/**/controllers app/modules/trade/**/view_models
       app/modules/trade/**/list_models
       app/widgets/chart/view_models
       app/widgets/order_follow/controllers app/widgets/depth_book/controllers
  FILES app/modules/home/controllers/home_controller.h app/modules/home/controllers/home_controller.cpp
        app/modules/home/controllers/market_data_owner_key.h
        app/modules/home/controllers/market_data_owner_key.cpp
        app/modules/home/widgets/standard_shell/controllers/standard_shell_feeds.h
        app/modules/home/widgets/ladder/controllers/quote_feed.h
        app/modules/home/widgets/ladder/controllers/quote_feed.cpp
        app/modules/home/views/full_desktop_market_dashboard/controllers/latest_market_quotes.h
        app/modules/home/views/full_desktop_market_dashboard/controllers/latest_market_quotes.cpp
        app/modules/home/views/full_desktop_market_dashboard/controllers/shown_quote_listener.h
        app/modules/home/views/full_desktop_market_dashboard/controllers/shown_quote_listener.cpp
  LINKS kit_logic candle_model
  WITHOUT Qt6::Widgets
  TESTS screen_logic_tests)

# The desktop destinations' dashboards' logic: the trade desk (ticket,
# order book, positions, watchlist, news), the market dashboard (indices,
# sectors, screener, depth), the assets and their positions with the
# position action the position dialog takes, the price ladder and the time
# and sales.
tavrin_map_library(desktop_dashboard_logic
  DIRS app/modules/home/views/full_desktop_oms_dashboard/**/controllers
       app/modules/home/views/full_desktop_oms_dashboard/**/view_models
       app/modules/home/views/full_desktop_market_dashboard/**/controllers
       app/modules/home/views/full_desktop_market_dashboard/**/view_models
       app/modules/home/views/full_desktop_assets_dashboard/**/controllers
       app/modules/home/views/full_desktop_assets_positions/**/controllers
       app/modules/home/widgets/ladder/**/controllers
       app/modules/home/widgets/tape/**/controllers
  FILES app/modules/home/widgets/dialogs/controllers/asset_position_action.h
        app/modules/home/widgets/dialogs/controllers/asset_position_action.cpp
  LINKS market_logic
  WITHOUT Qt6::Widgets
  TESTS screen_logic_tests)

# The home shell's logic: the window's state, destinations and workspaces,
# the bars, the docking workspace's drag and sizing, the standard shell's
# pages, the account and funding dialogs, the settings dialog and the
# shortcut editor. It reads the settings, the market lists and the
# dashboards' states.
tavrin_map_library(home_shell_logic
  DIRS app/modules/home/**/controllers app/modules/home/**/view_models
       app/modules/home/**/list_models
  LINKS account_logic desktop_dashboard_logic workbench_model
  WITHOUT Qt6::Widgets
  TESTS screen_logic_tests)

# The quant destination's logic: the application host and its services,
# the datasets and imports, the workbench forms, the backtest setup, the
# Python environment, the engine's results, the playback, the replay and
# the dashboard's sections, workspaces and strategy list. The replay's chart
# takes the market chart's settings and indicator data.
tavrin_map_library(quant_dashboard_logic
  DIRS app/quant/presentation/controllers
       app/quant/presentation/*/controllers
       app/quant/ziv/results/controllers
       app/quant/ziv/playback
       app/modules/home/views/full_desktop_quant_dashboard/**/controllers
       app/modules/home/views/full_desktop_backtest_replay/**/controllers
       app/modules/home/widgets/quant_replay/**/controllers
       app/modules/home/widgets/quant_monitor/**/controllers
  LINKS market_logic workbench_model strategy_model quant_broker quant_engine_client
  WITHOUT Qt6::Widgets
  TESTS screen_logic_tests)

# The strategy editors' logic: the composition editor and its labels, the
# source and code editors, the visual strategy and the templates. The code
# editor lists the dashboard's strategies.
tavrin_map_library(quant_editor_logic
  DIRS app/modules/home/widgets/quant/**/controllers
       app/modules/home/widgets/quant/**/view_models
       app/modules/home/widgets/quant/composition_labels
  LINKS quant_dashboard_logic
  WITHOUT Qt6::Widgets
  TESTS screen_logic_tests)

# The layers under a live run, without widgets: its journal and recovery,
# the model order records and order pages, the market feed and the engine
# calls, and the monitors of a run: the chart's order marks (a source of the
# candle controllers'), the log and the equity curve. Its tests read pages
# from the local back end through the broker download's signed-in fixture.
tavrin_map_library(quant_live
  DIRS app/quant/presentation/live
  LINKS services strategy_model quant_broker market_logic)
tavrin_map_tests(quant_live_tests LIBS tavrin_backend_lib quant_broker)

# The widget kit: every view that more than one module's screens show
# (texts, dialog frames, images, switches, glyphs, lists, the uniform rows
# that fill their ground in the chart painter's row bands), the theme's
# widget side and the page routes. A module's screens use it and never each
# other's views unless their row links that module. The few views below
# are shown by both the home shell's destinations and the quant screens;
# the home's slot tables (which a module fills and the shell reads) and the
# key on which a destination mounts its toolbar are what a module's
# destination needs of the shell. They still stand in the home's folders.
# The kit's larger parts that only some screens show are rows of their own
# above it: the charts, the docking workspace, the alerts and the media
# players.
tavrin_map_library(widget_kit
  DIRS app/widgets app/routes
  FILES app/widgets/shell/app_lifecycle_bridge.h app/widgets/shell/app_lifecycle_bridge.cpp
        app/modules/home/widgets/bars/sideways_tab_strip.h app/modules/home/widgets/bars/sideways_tab_strip.cpp
        app/modules/home/widgets/dialogs/asset_position_dialog_route.h
        app/modules/home/widgets/dialogs/asset_position_dialog_route.cpp
        app/modules/home/views/full_desktop_assets_dashboard/elided_static_text.h
        app/modules/home/views/full_desktop_assets_dashboard/elided_static_text.cpp
        app/modules/home/views/home_page_slots.h app/modules/home/views/home_page_slots.cpp
        app/modules/home/views/full_desktop_home_slots.h
        app/modules/home/views/full_desktop_workspace_key.h
  LINKS home_shell_logic desktop_dashboard_logic quant_editor_logic media_cache quant_engine_client candle_paint Qt6::Widgets Qt6::Svg Qt6::Multimedia QScintilla::QScintilla
  TESTS widgets_tests)

# The chart widgets over the chart engine's view: the candle chart with its
# toolbars, drawing tools, indicator dialogs and overlays.
tavrin_map_library(chart_widgets
  DIRS app/widgets/chart
  LINKS widget_kit candle_view
  TESTS widgets_tests)

# The docking workspace with its panel frames, which the home shell's
# destinations and the quant dashboard show.
tavrin_map_library(docking_workspace
  DIRS app/modules/home/widgets/workspace
  LINKS widget_kit
  TESTS widgets_tests)

# The account and market alerts (identity check, account opening, market
# close: dialogs, banners and cards) and the notice pop-up.
tavrin_map_library(alert_widgets
  DIRS app/widgets/alerts app/widgets/notice_popup
  LINKS widget_kit
  TESTS widgets_tests)

# The media views: the photo and video viewers, the media collection with
# its tiles and the glyph buttons they share.
tavrin_map_library(media_widgets
  DIRS app/widgets/media
  LINKS widget_kit
  TESTS widgets_tests)

# The optimisation surface's view, which the replay, the engine results
# and the quant dashboard show: its toolbar, pointer handling and the
# frames its workers paint.
tavrin_map_library(optimization_view
  DIRS app/modules/home/workbench/optimization/view
  LINKS optimization_surface widget_kit Qt6::Concurrent
  TEST_APP widgets)

# One row per module's screens, in the order their includes allow: the
# start screen and the debug console at the bottom, the account flows
# (which show the boot logo and the debug button) above them.
tavrin_map_library(start_screens
  DIRS app/modules/start
  LINKS widget_kit
  TESTS widgets_tests)

tavrin_map_library(debug_screens
  DIRS app/modules/debug
  LINKS widget_kit
  TESTS widgets_tests)

tavrin_map_library(account_screens
  DIRS app/modules/account
  LINKS start_screens debug_screens alert_widgets media_widgets
  TESTS widgets_tests)

tavrin_map_library(community_screens
  DIRS app/modules/community
  LINKS widget_kit
  TESTS widgets_tests)

# The settings pages reuse the account flows' pages (passwords, codes,
# account deletion).
tavrin_map_library(settings_screens
  DIRS app/modules/settings
  LINKS account_screens
  TESTS widgets_tests)

# Identity checks are shown inside the settings pages' frame.
tavrin_map_library(kyc_screens
  DIRS app/modules/kyc
  LINKS settings_screens
  TESTS widgets_tests)

tavrin_map_library(market_screens
  DIRS app/modules/market
  LINKS chart_widgets alert_widgets
  TESTS widgets_tests)

# The trade pages: the order list with its close and modify views, the
# trade page, the favourites and the trade history. The favourites page
# shows the market module's quote lists.
tavrin_map_library(trade_screens
  DIRS app/modules/trade
  LINKS market_screens
  TESTS widgets_tests)

# The quant screens, in five rows. At the bottom the views that several of
# them show: the workbench's fields, selects, fee and sizing editors and
# look, the dataset views (the dashboard's data page and the shell's data
# workspace), the replay surface and console, the dashboard's glyphs and its
# empty-list placeholder. The panels dock in the workspace's frames.
tavrin_map_library(quant_screen_kit
  DIRS app/quant/presentation
       app/quant/presentation/workbench
       app/modules/home/widgets/quant_replay
  FILES app/modules/home/views/full_desktop_quant_dashboard/quant_dashboard_glyph.h
        app/modules/home/views/full_desktop_quant_dashboard/quant_dashboard_glyph.cpp
        app/modules/home/views/full_desktop_quant_dashboard/quant_empty_strategies.h
        app/modules/home/views/full_desktop_quant_dashboard/quant_empty_strategies.cpp
  LINKS docking_workspace optimization_view candle_paint
  TESTS widgets_tests)

# The strategy editors: the composition editor, the source and code
# editors, the visual strategy, the templates, and the engine's result
# panels the composition editor shows.
tavrin_map_library(quant_editor_screens
  DIRS app/modules/home/widgets/quant
       app/quant/ziv/results
  LINKS quant_screen_kit chart_widgets
  TESTS widgets_tests)

# The strategy marketplace: catalogue, model detail, discussion, notices
# and the publish dialog.
tavrin_map_library(quant_marketplace_screens
  DIRS app/modules/home/widgets/marketplace
  LINKS quant_screen_kit marketplace_model
  TESTS widgets_tests)

# The live run's monitor panels: market chart, positions, orders, equity,
# logs and the local runtime card.
tavrin_map_library(quant_monitor_screens
  DIRS app/modules/home/widgets/quant_monitor
  LINKS quant_screen_kit quant_live chart_widgets
  TESTS widgets_tests)

# The quant destination's dashboard on top of them: its sections and
# dialogs, the backtest setup, replay and playback, and the Python
# environment. It fills the home's quant slot and mounts on the home's key;
# it never includes the shell.
tavrin_map_library(quant_dashboard_screens
  DIRS app/modules/home/views/full_desktop_quant_dashboard
       app/modules/home/views/full_desktop_backtest_replay
       app/quant/ziv/playback_panels
       app/quant/presentation/setup
       app/quant/presentation/environment
  LINKS quant_editor_screens quant_marketplace_screens quant_monitor_screens
  TESTS widgets_tests)

# The desktop destinations' dashboards: the market, the trade desk (chart,
# ticket, order book, ladder, time and sales, positions, watchlist, news),
# the assets and their positions, with the funding and position dialogs
# they open and the bar glyphs the funding dialog shares with the shell's
# bars.
tavrin_map_library(desktop_dashboard_screens
  DIRS app/modules/home/views/full_desktop_oms_dashboard
       app/modules/home/views/full_desktop_market_dashboard
       app/modules/home/views/full_desktop_assets_dashboard
       app/modules/home/views/full_desktop_assets_positions
       app/modules/home/widgets/ladder
       app/modules/home/widgets/tape
  FILES app/modules/home/widgets/dialogs/full_desktop_funding_dialog.h
        app/modules/home/widgets/dialogs/full_desktop_funding_dialog.cpp
        app/modules/home/widgets/dialogs/funding_dialog_route.h
        app/modules/home/widgets/dialogs/funding_dialog_route.cpp
        app/modules/home/widgets/dialogs/embedded_web_page_factory.h
        app/modules/home/widgets/dialogs/full_desktop_asset_position_dialog.h
        app/modules/home/widgets/dialogs/full_desktop_asset_position_dialog.cpp
        app/modules/home/widgets/bars/desktop_bar_glyph.h
        app/modules/home/widgets/bars/desktop_bar_glyph.cpp
  LINKS market_screens docking_workspace media_widgets
  TESTS widgets_tests)

# The home shell on top: the desktop destinations' frame, bars, menus and
# dialogs, the window and its start-up, and the page table that names every
# module's pages. The destination body that builds a workspace (it knows
# the dashboards) and the quant data-management workspace made with it are
# the shell's. The screens' tests are one executable that
# drives the whole window, so they may use every screen.
tavrin_map_library(widgets
  DIRS app/modules/home app/widgets/shell
  FILES app/routes/app_pages.h app/routes/app_pages.cpp
        app/modules/home/widgets/workspace/docking_destination_body.h
        app/modules/home/widgets/workspace/docking_destination_body.cpp
        app/quant/presentation/quant_data_management_workspace.h
        app/quant/presentation/quant_data_management_workspace.cpp
  LINKS account_screens kyc_screens trade_screens community_screens desktop_dashboard_screens quant_dashboard_screens
  TEST_APP widgets)

# The in-app web page on Qt WebEngine: a row of its own, so that Chromium
# stays out of the other screens and their tests.
tavrin_map_library(web_view
  DIRS app/widgets/web_view
  LINKS widgets Qt6::WebEngineWidgets
  TEST_APP web)

# The terminal as its program composes it: the start-up with the services
# that need the web view. Its tests walk the whole terminal against the
# local back end, as a trader would.
tavrin_map_library(terminal
  DIRS app/terminal
  LINKS widgets web_view
  TEST_APP web)

tavrin_map_program(tavrin-trader
  SOURCES main.cpp
  LINKS terminal)

# The loopback stand-in for the operator's services (built by peers/; its
# executable's main.cpp is left out of the library there).
tavrin_map_library(tavrin_backend_lib
  ROOT peers
  DIRS backend
  LINKS foundation Qt6::Network Qt6::HttpServer Qt6::WebSockets QCoro6::Network PkgConfig::SODIUM
  TESTS backend_tests)

# The misbehaving engine peer that the engine client's tests start (built
# by peers/ as an executable; never bundled).
tavrin_map_library(quant_engine_fault
  ROOT peers
  DIRS quant_engine_fault
  LINKS quant_engine_client
  TESTS quant_engine_client_tests)

# The bundled quant engine peer (built by peers/; its executable's main.cpp
# is left out of the library there): exact chart studies over GMP.
tavrin_map_library(tavrin_quant_engine_lib
  ROOT peers
  DIRS quant_engine
  LINKS foundation PkgConfig::GMPXX
  TESTS quant_engine_tests)

# The program that writes the marketplace demo listings' project files and
# their backtest records (the engine's own backtest over fixed bars) with
# the terminal's encoder at build time (built and run by peers/).
tavrin_map_library(marketplace_demo_projects
  ROOT peers
  DIRS backend/endpoints/marketplace/demo_projects
  LINKS strategy_model marketplace_model tavrin_quant_engine_lib)

# The tests' main and helpers (built by tests/, once per kind of application
# object). Every test file may include it.
tavrin_map_library(tavrin_test_support
  ROOT tests
  DIRS support
  LINKS foundation)
set(TAVRIN_MAP_TEST_SUPPORT tavrin_test_support)

# The child process of the dataset store's crash test: imports datasets
# into one store until the test kills it (built by tests/ as an executable).
tavrin_map_library(dataset_import_child
  ROOT tests
  DIRS helpers/dataset_import_child
  LINKS quant_core)

# The child process of the journal's crash test: appends to one journal
# until the test kills it (built by tests/ as an executable).
tavrin_map_library(journal_append_child
  ROOT tests
  DIRS helpers/journal_append_child
  LINKS quant_core)

# The child process of the backtest crash test: runs one backtest of a
# prepared quant host folder until the test kills it (built by tests/ as an
# executable).
tavrin_map_library(backtest_child
  ROOT tests
  DIRS helpers/backtest_child
  LINKS quant_core)

# The child process of the live journal's crash test: updates one journal
# until the test kills it (built by tests/ as an executable).
tavrin_map_library(live_journal_child
  ROOT tests
  DIRS helpers/live_journal_child
  LINKS quant_live)

# A live run's monitors over the local back end's demo account and the run
# the live tests trade, and the bundled engine answering in the process
# (built by tests/, and by bench/ for the live run's bench).
tavrin_map_library(live_backend_harness
  ROOT tests
  DIRS helpers/live_backend_harness
  LINKS quant_live tavrin_quant_engine_lib)

# The child process of the live run's crash test: one step of the live run
# against the test's back end until the test kills it (built by tests/ as
# an executable).
tavrin_map_library(live_run_child
  ROOT tests
  DIRS helpers/live_run_child
  LINKS live_backend_harness)

# The child process of the quant start-up's lease test: holds a host
# folder's storage lease like a second window (built by tests/ as an
# executable).
tavrin_map_library(quant_lease_child
  ROOT tests
  DIRS helpers/quant_lease_child
  LINKS quant_core)

# The child process of the surface view's quit test: leaves while the frame
# workers paint (built by tests/ as an executable).
tavrin_map_library(surface_quit_child
  ROOT tests
  DIRS helpers/surface_quit_child
  LINKS optimization_view)

# The child process of the marketplace acquisition's crash test: acquires
# one release until the test kills it (built by tests/ as an executable).
tavrin_map_library(marketplace_acquire_child
  ROOT tests
  DIRS helpers/marketplace_acquire_child
  LINKS marketplace_model)

# Test executables that link more than the libraries they test.
tavrin_map_tests(api_tests LIBS tavrin_backend_lib)
tavrin_map_tests(quant_live_tests LIBS live_backend_harness)
tavrin_map_tests(realtime_tests LIBS tavrin_backend_lib)
tavrin_map_tests(services_tests LIBS tavrin_backend_lib)
# The account controllers' tests send their codes to the local back end;
# the composition editor's tests have the stand-in engine preflight what
# they prepare.
tavrin_map_tests(screen_logic_tests LIBS tavrin_backend_lib tavrin_quant_engine_lib quant_engine_client)
# The back end's tests read its frames with the terminal's own decoders.
tavrin_map_tests(backend_tests LIBS realtime)
tavrin_map_tests(foundation_tests LIBS Qt6::Test)
# The broker download's tests sign in against the local back end.
tavrin_map_tests(quant_broker_tests LIBS services tavrin_backend_lib)
# The chart view's tests synthesise keys with QTest.
tavrin_map_tests(candle_view_tests LIBS Qt6::Test)
# The surface view's flow waits for its frames with QSignalSpy.
tavrin_map_tests(optimization_view_tests LIBS Qt6::Test)
# The shell's flow tests sign in against the local back end.
tavrin_map_tests(widgets_tests LIBS widgets tavrin_backend_lib Qt6::Test)
# The web page's tests serve their pages from loopback http and https peers.
tavrin_map_tests(web_view_tests LIBS Qt6::HttpServer Qt6::Test)
# The road test signs in to the local back end and drives the real window.
tavrin_map_tests(terminal_tests LIBS tavrin_backend_lib Qt6::Test)
# The marketplace client's tests talk to the local back end's marketplace.
tavrin_map_tests(marketplace_model_tests LIBS tavrin_backend_lib)
# The SDK release check's tests answer from the scripted loopback peer.
tavrin_map_tests(strategy_model_tests LIBS tavrin_backend_lib)
