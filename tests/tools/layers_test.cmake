# The layer check passes on the sources as they are, and fails, naming the
# file, once a back-include (in either form of #include, or by a relative
# path), a window header in logic or a header of another subsystem the check
# does not list (also beside the listed ones of that subsystem) is added to a
# copy.
# Usage: cmake -DSRC=<src> -DCHECK=<check-layers.cmake> -DWORK=<scratch folder> -P layers_test.cmake
function(run_check tree expect_ok expect_text)
  execute_process(COMMAND "${CMAKE_COMMAND}" -DSRC=${tree} -P "${CHECK}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(expect_ok AND NOT rc EQUAL 0)
    message(FATAL_ERROR "check failed on ${tree}:\n${err}")
  endif()
  if(NOT expect_ok)
    if(rc EQUAL 0)
      message(FATAL_ERROR "check passed a tree with a fault: ${expect_text}")
    endif()
    string(FIND "${err}" "${expect_text}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "check did not name \"${expect_text}\":\n${err}")
    endif()
  endif()
endfunction()

run_check("${SRC}" TRUE "")

set(cases
  "store/text.h|#include \"shell/menus.h\"|store/text.h: includes shell/menus.h"
  "archive/files.h|#include \"header/frontpages.h\"|archive/files.h: includes header/frontpages.h"
  "shell/menus.h|#include \"registry/comune.h\"|shell/menus.h: includes registry/comune.h"
  "header/recount.cpp|#include \"shell/kit/page.h\"|header/recount.cpp: logic includes the window header shell/kit/page.h"
  "archive/files.h|#include <shell/archives.h>|archive/files.h: includes shell/archives.h, a higher layer"
  "archive/files.cpp|#include \"../shell/archives.h\"|archive/files.cpp: includes shell/archives.h, a higher layer"
  "taxdata/totals.cpp|#include \"family/blocks.h\"|taxdata/totals.cpp: includes family/blocks.h, from taxdata into family, a header not in the list"
  "m770/substitute.cpp|#include \"header/pickers.h\"|m770/substitute.cpp: includes header/pickers.h, from m770 into header, a header not in the list")
foreach(c ${cases})
  string(REPLACE "|" ";" parts "${c}")
  list(GET parts 0 file)
  list(GET parts 1 line)
  list(GET parts 2 text)
  file(REMOVE_RECURSE "${WORK}")
  file(COPY "${SRC}/" DESTINATION "${WORK}")
  file(APPEND "${WORK}/${file}" "\n${line}\n")
  run_check("${WORK}" FALSE "${text}")
endforeach()
file(REMOVE_RECURSE "${WORK}")
