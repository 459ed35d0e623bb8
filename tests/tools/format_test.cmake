# The format check fails, naming the file, on a copy of a source whose
# includes are out of their blocks and whose line is not broken at 120.
# Usage: cmake -DFORMAT=<clang-format> -DSTYLE=<.clang-format> -DCHECK=<check-format.cmake> -DWORK=<scratch> -P format_test.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/src")
file(WRITE "${WORK}/src/fine.cpp" "#include <string>\n\nint answer() { return 42; }\n")
file(WRITE "${WORK}/src/wrong.cpp" "#include \"store/text.h\"\n#include <string>\n\nint  answer() { return 42; }\n")
execute_process(COMMAND "${CMAKE_COMMAND}" -DFORMAT=${FORMAT} -DSTYLE=${STYLE} -DDIRS=${WORK}/src -P "${CHECK}"
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(rc EQUAL 0)
  message(FATAL_ERROR "the format check passed a file out of style")
endif()
string(FIND "${err}" "wrong.cpp" at)
string(FIND "${err}" "fine.cpp" fine)
if(at EQUAL -1 OR NOT fine EQUAL -1)
  message(FATAL_ERROR "the format check did not name only wrong.cpp:\n${err}")
endif()
file(REMOVE "${WORK}/src/wrong.cpp")
execute_process(COMMAND "${CMAKE_COMMAND}" -DFORMAT=${FORMAT} -DSTYLE=${STYLE} -DDIRS=${WORK}/src -P "${CHECK}"
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the format check refused a file in style:\n${err}")
endif()
file(REMOVE_RECURSE "${WORK}")
