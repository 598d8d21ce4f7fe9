# The files that are compiled on their own in unity builds (see
# cmake/unity_build.cmake), one path below the project folder a line, in
# name order.
#
# Unity builds are the default of every Debug build (`make build`, `make
# test`, CI), so a file that clashes with another of its group fails the
# first build of whoever adds it, never only in CI. Name a file here when
# the unity build fails on it with a clash that the file alone does not
# have: "redefinition of", "conflicting declaration", "ambiguating new
# declaration", "call of overloaded ... is ambiguous", "defined but not
# used" (another file's helper of the same name was taken instead), an
# error in code that names a helper or constant of another file. The
# compiler's message names the unity file (build/.../Unity/unity_<group>_cxx.cxx)
# and the file it is in, which is the later of the two in the group: list
# that one. A new file moves the files after it into other groups, so the
# clash may name two files that are both older than the new one; list the
# later one all the same. To find every clash at once:
#   cmake --build build -- -k 0 2>&1 | grep -E '^/.*\.cpp:[0-9]+:[0-9]+: error:'
# then add the files, configure again, and repeat until the build passes.
# Configuring fails on a name here that no longer exists, so that the list
# stays true, and on a file of a group that leaves a macro defined (see
# tavrin_unity_check_macros).
set(TAVRIN_UNITY_EXCLUDED
  peers/backend/demo/content_support_desk.cpp
  peers/backend/demo/demo_order.cpp
  peers/backend/demo/demo_reference_data.cpp
  peers/backend/demo/demo_trading_account.cpp
  peers/backend/demo/social_state.cpp
  peers/backend/endpoints/community/support_endpoints.cpp
  peers/backend/endpoints/sdk_release_feed_endpoints.cpp
  peers/backend/websocket/market_push.cpp
  peers/quant_engine/chart/chart_session.cpp
  peers/quant_engine/chart/chart_sessions.cpp
  peers/quant_engine/strategy/signal_sessions.cpp
  peers/quant_engine/strategy/strategy_model.cpp
  peers/quant_engine/studies/running_average.cpp
  peers/quant_engine/studies/running_bars.cpp
  peers/quant_engine/studies/study_runner.cpp
  src/app/dataSdk/ws/ws_keep_alive_monitor.cpp
  src/app/modules/account/otp/views/otp_sheet.cpp
  src/app/modules/home/views/desktop_nav_item.cpp
  src/app/modules/home/views/full_desktop_market_dashboard/full_desktop_market_dashboard.cpp
  src/app/modules/home/views/full_desktop_oms_dashboard/full_desktop_oms_dashboard.cpp
  src/app/modules/home/widgets/bars/full_desktop_bottom_status_bar.cpp
  src/app/modules/home/widgets/bars/top_bar_brand_block.cpp
  src/app/modules/home/widgets/bars/top_bar_connection_chip.cpp
  src/app/modules/home/widgets/dialogs/full_desktop_asset_position_dialog.cpp
  src/app/modules/home/widgets/dialogs/full_desktop_funding_dialog.cpp
  src/app/modules/home/widgets/marketplace/market_discussion_list.cpp
  src/app/modules/home/widgets/settings_dialog/full_desktop_settings_dialog.cpp
  src/app/modules/home/widgets/tape/quote_time_sales.cpp
  src/app/modules/home/widgets/workspace/dock_placeholder_content.cpp
  src/app/modules/kyc/views/kyc_step_view.cpp
  src/app/modules/market/list/detail/desktop/detail_depth_panel.cpp
  src/app/modules/market/list/detail/desktop/detail_trader_panel.cpp
  src/app/modules/market/list/detail/desktop/detail_workspace_header.cpp
  src/app/modules/market/widgets/real_time_price_card.cpp
  src/app/modules/settings/editors/views/image_upload_sheet.cpp
  src/app/modules/settings/widgets/settings_card_section.cpp
  src/app/modules/settings/widgets/settings_card_tile.cpp
  src/app/modules/settings/widgets/settings_desktop_action_tile.cpp
  src/app/modules/settings/widgets/settings_desktop_confirm_dialog.cpp
  src/app/modules/settings/widgets/settings_desktop_panel.cpp
  src/app/modules/settings/widgets/settings_desktop_shell.cpp
  src/app/modules/settings/widgets/settings_dialog_button.cpp
  src/app/quant/backtest/cash/rules/quant_backtest_fee.cpp
  src/app/quant/backtest/cash/rules/quant_margin_sizing.cpp
  src/app/quant/contracts/strict_json.cpp
  src/app/quant/market/quant_csv_reader.cpp
  src/app/quant/market/quant_plain_bar_check.cpp
  src/app/quant/persistence/quant_canonical_text.cpp
  src/app/quant/persistence/quant_encoding.cpp
  src/app/utils/container/dependency_container.cpp
  src/app/utils/date/datetime_util.cpp
  src/app/utils/desktop/shortcuts/desktop_shortcut_registry.cpp
  src/app/widgets/alerts/clock_badge.cpp
  src/app/widgets/alerts/close_icon_button.cpp
  src/app/widgets/alerts/kyc_verify_button.cpp
  src/app/widgets/alerts/market_close_banner.cpp
  src/app/widgets/alerts/market_close_card.cpp
  src/app/widgets/badge/badge_label.cpp
  src/app/widgets/chart/chart_picker_box.cpp
  src/app/widgets/chart/financial_chart_toolbar.cpp
  src/app/widgets/chart/financial_indicator_chip.cpp
  src/app/widgets/desktop_kit/desktop_empty_state.cpp
  src/app/widgets/notice_popup/notice_popup_dialog.cpp
  src/app/widgets/paint_cache/shaped_line_cache.cpp
  src/app/widgets/toast/toast_host.cpp
  src/candlegraph/entity/professional_configuration.cpp
  src/candlegraph/utils/chart_study_columns.cpp
  src/candlegraph/utils/double_text.cpp
  src/candlegraph/utils/number_util.cpp
  tests/app/data/model/social/older_social_view_models_test.cpp
  tests/app/data/model/trade/older_trade_models_test.cpp
  tests/app/data/providers/api_provider_demo_backend_test.cpp
  tests/app/dataSdk/model/holders_test.cpp
  tests/app/dataSdk/models/notice/cms_announcement_list_item_test.cpp
  tests/app/dataSdk/models/pilot/pilot_models_test.cpp
  tests/app/dataSdk/models/rewards/rewards_models_test.cpp
  tests/app/localization/desktop_text/desktop_text_lookup_test.cpp
  tests/app/modules/home/views/full_desktop_market_dashboard/controllers/market_panels_state_test.cpp
  tests/app/modules/home/views/full_desktop_oms_dashboard/controllers/risk_monitor_rows_test.cpp
  tests/app/modules/home/views/full_desktop_oms_dashboard/positions/controllers/position_row_cells_test.cpp
  tests/app/modules/home/views/full_desktop_oms_dashboard/ticket/controllers/order_ticket_submission_test.cpp
  tests/app/modules/home/widgets/ladder/controllers/recent_quote_ladder_test.cpp
  tests/app/modules/home/workbench/workspace/workspace_test_definitions.cpp
  tests/app/modules/market/list/detail/controllers/market_detail_logic_test.cpp
  tests/app/modules/market/list/detail/controllers/market_detail_orders_test.cpp
  tests/app/modules/market/widgets/kline/controllers/k_line_logic_chart_orders_test.cpp
  tests/app/modules/market/widgets/kline/controllers/k_line_logic_test.cpp
  tests/app/modules/market/widgets/kline/controllers/k_line_logic_vwap_history_test.cpp
  tests/app/modules/market/widgets/kline/controllers/kline_bar_time_test.cpp
  tests/app/modules/market/widgets/kline/controllers/kline_vwap_history_test.cpp
  tests/app/modules/settings/widgets/settings_desktop_action_tile_test.cpp
  tests/app/quant/adapters/service/quant_strategy_start_test.cpp
  tests/app/quant/contracts/quant_contract_decimal_test.cpp
  tests/app/quant/contracts/schema_validator_test.cpp
  tests/app/services/page/page_service_backend_test.cpp
  tests/app/services/page/page_service_test.cpp
  tests/app/utils/format/amount_format_test.cpp
  tests/app/utils/model/utc_str_to_epoch_ms_test.cpp
  tests/app/utils/model/utc_str_to_local_test.cpp
  tests/app/utils/tween/decimal_tween_test.cpp
  tests/app/widgets/chart/financial_chart_settings_dialog_test.cpp
  tests/app/widgets/chart/financial_indicator_shortcuts_test.cpp
  tests/app/widgets/chart/professional_indicator_manager_test.cpp
  tests/app/widgets/chart/view_models/financial_chart_settings_test.cpp
  tests/app/widgets/chart/view_models/financial_indicator_parameters_test.cpp
  tests/app/widgets/chart/view_models/financial_indicator_shortcut_rules_test.cpp
  tests/app/widgets/chart/view_models/financial_professional_selection_test.cpp
  tests/app/widgets/numbers/up_down_num_widget_test.cpp
  tests/app/widgets/reward/reward_notification_host_test.cpp
  tests/candlegraph/renderer/chart_ink_batch_test.cpp
  tests/candlegraph/renderer/chart_painter_overlays_test.cpp
  tests/candlegraph/renderer/chart_painter_test.cpp
  tests/candlegraph/renderer/chart_trade_marker_layer_test.cpp
  tests/candlegraph/renderer/main_renderer_test.cpp
  tests/candlegraph/renderer/secondary_header_text_test.cpp
  tests/candlegraph/renderer/secondary_range_collector_test.cpp
  tests/candlegraph/renderer/vol_renderer_test.cpp
  tests/support/test_folders.cpp
)
