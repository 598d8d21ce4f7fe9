# The files that are compiled on their own in unity builds (see
# cmake/unity_build.cmake), one path below the project folder a line, in
# name order.
#
# Name a file here when the unity build fails on it with a clash that the
# file alone does not have: "redefinition of", "conflicting declaration",
# "ambiguous", a macro of another file changing it. The compiler's message
# names the unity file (build/.../Unity/unity_<group>_cxx.cxx) and the two
# files; list the newer one of the two. Configuring fails on a name here that
# no longer exists, so that the list stays true.
set(TAVRIN_UNITY_EXCLUDED
  peers/backend/demo/content_support_desk.cpp
  peers/backend/demo/demo_order.cpp
  peers/backend/demo/demo_reference_data.cpp
  peers/backend/demo/demo_trading_account.cpp
  peers/backend/demo/social_state.cpp
  peers/backend/websocket/market_push.cpp
  src/app/dataSdk/ws/ws_keep_alive_monitor.cpp
  src/app/quant/backtest/cash/rules/quant_backtest_fee.cpp
  src/app/quant/backtest/cash/rules/quant_margin_sizing.cpp
  src/app/quant/market/quant_csv_reader.cpp
  src/app/quant/market/quant_plain_bar_check.cpp
  src/app/utils/date/datetime_util.cpp
  src/app/utils/desktop/shortcuts/desktop_shortcut_registry.cpp
  src/candlegraph/entity/professional_configuration.cpp
  tests/app/data/model/social/older_social_view_models_test.cpp
  tests/app/data/model/trade/older_trade_models_test.cpp
  tests/app/dataSdk/model/holders_test.cpp
  tests/app/dataSdk/models/pilot/pilot_models_test.cpp
  tests/app/dataSdk/models/rewards/rewards_models_test.cpp
)
