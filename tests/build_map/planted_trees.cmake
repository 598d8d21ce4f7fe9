# Planted trees for the include-direction check, one a case:
#   planted_case(<name> PASS|FAIL FILES "<path>: <include> ..." ...
#                [EXPECT <text the check must print> ...])
# Paths are below the planted project folder; each file holds the quoted
# includes listed after its colon.

set(PLANTED_CASES)
macro(planted_case name outcome)
  cmake_parse_arguments(PLANTED_ARG "" "" "FILES;EXPECT" ${ARGN})
  list(APPEND PLANTED_CASES ${name})
  set(PLANTED_${name}_OUTCOME ${outcome})
  set(PLANTED_${name}_FILES ${PLANTED_ARG_FILES})
  set(PLANTED_${name}_EXPECT ${PLANTED_ARG_EXPECT})
endmacro()

# Every kind of allowed include: down the arrows, into the own library,
# relative to the file, from a test to its fixture, the test support and the
# stand-in back end its executable links, and the program's main.
planted_case(CleanTreePasses PASS
  FILES
    "src/app/utils/low/low.h:"
    "src/app/services/account/session.h: app/utils/low/low.h"
    "src/app/data/client.h: app/services/account/session.h"
    "src/theme/colors.h: app/utils/low/low.h"
    "src/app/modules/home/controllers/home_controller.h: app/data/client.h theme/colors.h"
    "src/app/widgets/high/high.h: app/modules/home/controllers/home_controller.h"
    "src/app/widgets/high/high.cpp: high.h ../../utils/low/low.h"
    "src/main.cpp: app/widgets/high/high.h"
    "peers/backend/server.h: app/utils/low/low.h"
    "tests/support/test_support.h: app/utils/low/low.h"
    "tests/app/widgets/high/fixture.h: app/widgets/high/high.h"
    "tests/app/widgets/high/high_test.cpp: fixture.h support/test_support.h"
    "tests/app/data/client_test.cpp: app/data/client.h backend/server.h"
  EXPECT "13 files follow the build map")

# A foundation header that reaches up to the widgets, by its project path
# and by a relative one.
planted_case(UpwardIncludeFails FAIL
  FILES
    "src/app/utils/low/low.h: app/widgets/high/high.h"
    "src/app/utils/low/low.cpp: ../../widgets/high/high.h"
    "src/app/widgets/high/high.h:"
  EXPECT
    "src/app/utils/low/low.h: includes \"app/widgets/high/high.h\" of widget_kit, which foundation may not use"
    "src/app/utils/low/low.cpp: includes \"../../widgets/high/high.h\" of widget_kit, which foundation may not use"
    "2 include(s) against the build map's direction in 3 files")

# A controller deep below app/modules/home is the home shell's logic (a
# `**` row that is longer than the widgets' app/modules/home): it may not
# use a screen's widget.
planted_case(ControllerIncludingAWidgetFails FAIL
  FILES
    "src/app/modules/home/deep/controllers/pick_controller.h: app/modules/home/pick_view.h"
    "src/app/modules/home/pick_view.h: app/modules/home/deep/controllers/pick_controller.h"
  EXPECT
    "src/app/modules/home/deep/controllers/pick_controller.h: includes \"app/modules/home/pick_view.h\" of widgets, which home_shell_logic may not use"
    "1 include(s)")

# The page table is a file of the home shell inside the routes' folder: it
# names every page, while the routes beside it stay below the screens.
planted_case(FileGivenToAHigherRowKeepsTheFolderBelow FAIL
  FILES
    "src/app/routes/app_pages.cpp: app/modules/home/views/home_view.h"
    "src/app/routes/route_navigator.cpp: app/modules/home/views/home_view.h"
    "src/app/modules/home/views/home_view.h:"
  EXPECT
    "src/app/routes/route_navigator.cpp: includes \"app/modules/home/views/home_view.h\" of widgets, which widget_kit may not use"
    "1 include(s) against the build map's direction in 3 files")

# Library code never uses a test's header.
planted_case(LibraryIncludingATestHeaderFails FAIL
  FILES
    "src/app/utils/low/low.cpp: app/utils/low/low_fixture.h"
    "tests/app/utils/low/low_fixture.h:"
  EXPECT "src/app/utils/low/low.cpp: includes \"app/utils/low/low_fixture.h\", a header of the foundation tests")

# A test keeps to its library's arrows, and only executables that link the
# stand-in back end use it.
planted_case(TestReachingAboveItsLibraryFails FAIL
  FILES
    "src/app/services/account/session.h:"
    "peers/backend/server.h:"
    "tests/app/utils/low/low_test.cpp: app/services/account/session.h backend/server.h"
  EXPECT
    "tests/app/utils/low/low_test.cpp: includes \"app/services/account/session.h\" of session, which foundation may not use"
    "tests/app/utils/low/low_test.cpp: includes \"backend/server.h\" of tavrin_backend_lib, which foundation may not use")

planted_case(FileOutsideTheMapFails FAIL
  FILES "src/app/unmapped/thing.h:"
  EXPECT "src/app/unmapped/thing.h: belongs to no row of the build map")
