# Checks that every C++ file of the given folders is written as clang-format
# writes it in the style of .clang-format (tables between "clang-format off"
# and "clang-format on" keep their own columns). The major version is pinned:
# another release formats some lines otherwise.
# Usage: cmake -DFORMAT=<clang-format-14> -DSTYLE=<.clang-format> -DDIRS="<folder>|<folder>" -P check-format.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT FORMAT OR NOT STYLE OR NOT DIRS)
  message(FATAL_ERROR "usage: cmake -DFORMAT=<clang-format> -DSTYLE=<.clang-format> -DDIRS=<folders> -P check-format.cmake")
endif()
string(REPLACE "|" ";" dirs "${DIRS}")
set(files)
foreach(dir IN LISTS dirs)
  file(GLOB_RECURSE found LIST_DIRECTORIES false "${dir}/*.cpp" "${dir}/*.h")
  list(APPEND files ${found})
endforeach()
list(SORT files)
if(NOT files)
  message(FATAL_ERROR "no C++ file in ${DIRS}")
endif()
# The style file is named explicitly, so that a copy of the files elsewhere
# is judged by the same rules.
execute_process(COMMAND "${FORMAT}" --dry-run --Werror --style=file:${STYLE} ${files}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  string(REGEX MATCHALL "[^\n]*: error: code should be clang-formatted" wrong "${err}")
  set(named)
  foreach(line IN LISTS wrong)
    string(REGEX REPLACE ":[0-9]+:[0-9]+: error: code should be clang-formatted" "" path "${line}")
    list(APPEND named "${path}")
  endforeach()
  list(REMOVE_DUPLICATES named)
  list(JOIN named "\n  " listed)
  message(FATAL_ERROR "not in the style of .clang-format (run `${FORMAT} -i` on them, or `git clang-format` on a "
                      "change):\n  ${listed}\n${err}")
endif()
