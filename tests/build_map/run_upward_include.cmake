# Copies the project's sources to WORK_DIR, adds forbidden includes between
# the screens' libraries, between their logic's and between the quant
# core's there (each one turns a one-way arrow of the build map into a
# cycle) and runs the include-direction check (CHECK) on the
# copy: it must refuse every one of them and nothing else.
#   cmake -DSOURCE=<project folder> -DWORK_DIR=<folder> -DCHECK=<check script>
#         -P run_upward_include.cmake

cmake_minimum_required(VERSION 3.25)

# <including folder> <included folder> <row of the included header> <row of the including file>
# Folders are below src/; the first file of each (not of its sub-folders)
# is taken, so the cases follow the files as the screens change. An
# including file named by its path is one the map gives to another row than
# its folder's: the file's row holds, not the folder's.
set(cases
  "app/modules/market/widgets/kline app/modules/home/views widgets market_screens"
  "app/modules/market/widgets/kline app/modules/settings/centre/views settings_screens market_screens"
  "app/modules/settings/centre/views app/modules/kyc/views kyc_screens settings_screens"
  "app/modules/account/login/views app/modules/settings/centre/views settings_screens account_screens"
  "app/modules/start/views app/modules/account/login/views account_screens start_screens"
  "app/widgets/containers app/modules/market/widgets/kline market_screens widget_kit"
  "app/quant/ziv/results app/modules/home/views widgets quant_editor_screens"
  "app/modules/home/widgets/quant_replay app/modules/home/views widgets quant_screen_kit"
  "app/modules/home/views/full_desktop_quant_dashboard app/modules/home/widgets/standard_shell widgets quant_dashboard_screens"
  "app/modules/market/widgets/kline app/quant/presentation quant_screen_kit market_screens"
  "app/modules/home/widgets/workspace app/quant/presentation quant_screen_kit docking_workspace"
  "app/quant/presentation/workbench app/modules/home/widgets/quant/composition_editor quant_editor_screens quant_screen_kit"
  "app/quant/ziv/results app/modules/home/views/full_desktop_quant_dashboard quant_dashboard_screens quant_editor_screens"
  "app/modules/home/widgets/marketplace app/modules/home/views/full_desktop_quant_dashboard quant_dashboard_screens quant_marketplace_screens"
  "app/modules/home/widgets/quant_monitor app/modules/home/views/full_desktop_quant_dashboard quant_dashboard_screens quant_monitor_screens"
  "app/modules/home/views/full_desktop_quant_dashboard/quant_dashboard_glyph.cpp app/modules/home/views/full_desktop_quant_dashboard quant_dashboard_screens quant_screen_kit"
  "app/widgets/containers app/widgets/chart chart_widgets widget_kit"
  "app/widgets/chart app/modules/market/widgets/kline market_screens chart_widgets"
  "app/modules/home/views/full_desktop_oms_dashboard app/modules/home/widgets/standard_shell widgets desktop_dashboard_screens"
  "app/modules/home/widgets/dialogs/full_desktop_funding_dialog.cpp app/modules/home/widgets/dialogs widgets desktop_dashboard_screens"
  "app/modules/market/list/controllers app/modules/home/views/full_desktop_oms_dashboard/controllers desktop_dashboard_logic market_logic"
  "app/modules/home/views/full_desktop_oms_dashboard/controllers app/modules/home/controllers home_shell_logic desktop_dashboard_logic"
  "app/modules/home/controllers/market_data_owner_key.cpp app/modules/home/controllers home_shell_logic market_logic"
  "app/modules/settings/controllers app/modules/home/widgets/dialogs/controllers home_shell_logic account_logic"
  "app/quant/presentation/controllers app/modules/home/widgets/quant/code_editor/controllers quant_editor_logic quant_dashboard_logic"
  "app/quant/backtest/cash/book app/quant/adapters quant_core quant_cash_book"
  "app/quant/contracts app/quant/backtest/cash/book quant_cash_book quant_contracts")

file(REMOVE_RECURSE "${WORK_DIR}")
foreach(top IN ITEMS src tests peers)
  file(COPY "${SOURCE}/${top}" DESTINATION "${WORK_DIR}"
    FILES_MATCHING PATTERN "*.h" PATTERN "*.cpp")
endforeach()

function(first_file folder pattern out)
  file(GLOB found RELATIVE "${WORK_DIR}/src" "${WORK_DIR}/src/${folder}/${pattern}")
  list(SORT found)
  if(NOT found)
    message(FATAL_ERROR "no ${pattern} in src/${folder}")
  endif()
  list(GET found 0 first)
  set(${out} "${first}" PARENT_SCOPE)
endfunction()

set(expected)
foreach(case IN LISTS cases)
  string(REPLACE " " ";" case "${case}")
  list(GET case 0 from_folder)
  list(GET case 1 to_folder)
  list(GET case 2 to_row)
  list(GET case 3 from_row)
  if(from_folder MATCHES "\\.cpp$")
    set(from "${from_folder}")
  else()
    first_file("${from_folder}" "*.cpp" from)
  endif()
  first_file("${to_folder}" "*.h" to)
  file(APPEND "${WORK_DIR}/src/${from}" "\n#include \"${to}\"\n")
  list(APPEND expected "src/${from}: includes \"${to}\" of ${to_row}, which ${from_row} may not use")
endforeach()
list(LENGTH cases count)
list(APPEND expected "${count} include(s) against the build map's direction")

execute_process(
  COMMAND "${CMAKE_COMMAND}" "-DTAVRIN_CHECK_ROOT=${WORK_DIR}" -P "${CHECK}"
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
file(REMOVE_RECURSE "${WORK_DIR}")

if(result EQUAL 0)
  message(FATAL_ERROR "the check passed a copy with includes up the map:\n${output}")
endif()
# CMake wraps long messages; compare with the line breaks folded away.
string(REGEX REPLACE "[ \t\r\n]+" " " folded "${output}")
foreach(text IN LISTS expected)
  string(FIND "${folded}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the check's output lacks \"${text}\":\n${output}")
  endif()
endforeach()
