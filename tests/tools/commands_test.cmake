# The two commands of a checkout, `tools/run.sh` and `tools/test.sh`, run one
# after the other in either order, configure build/ once and compile each
# source once; a build folder configured without warnings as errors is
# configured again by the test command, with them. The scripts run over a
# checkout of a few lines (one source, one test, the locale the test command
# looks for), without installing packages. A build folder configured by hand
# with make takes the arguments it is given too.
# Usage: cmake -DTOOLS=<tools folder> -DWORK=<scratch folder> -P commands_test.cmake
file(REMOVE_RECURSE "${WORK}")

function(checkout dir)
  file(MAKE_DIRECTORY "${dir}/tools" "${dir}/src")
  foreach(script build.sh run.sh test.sh)
    file(COPY "${TOOLS}/${script}" DESTINATION "${dir}/tools")
  endforeach()
  file(WRITE "${dir}/tools/deps.sh" "#!/usr/bin/env bash\n")
  file(WRITE "${dir}/src/main.cpp" "int main() { return 0; }\n")
  file(WRITE "${dir}/CMakeLists.txt" [=[
cmake_minimum_required(VERSION 3.25)
project(checkout LANGUAGES CXX)
option(TRESKO_WERROR "" OFF)
if(TRESKO_WERROR)
  add_compile_options(-Werror)
endif()
file(APPEND "${CMAKE_BINARY_DIR}/configured" "${TRESKO_WERROR}\n")
add_executable(tresko src/main.cpp)
set_target_properties(tresko PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/src")
file(WRITE "${CMAKE_BINARY_DIR}/locale/it_IT.UTF-8/LC_NUMERIC" "")
enable_testing()
add_test(NAME suite COMMAND "${CMAKE_COMMAND}" -E true)
]=])
endfunction()

function(run dir script)
  execute_process(COMMAND bash "${dir}/tools/${script}" ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out
                  ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${script} failed (${rc}):\n${out}${err}")
  endif()
endfunction()

# How often build/ was configured (with TRESKO_WERROR as given) and the
# source compiled.
function(expect dir configured compiled)
  file(STRINGS "${dir}/build/configured" c)
  file(STRINGS "${dir}/build/.ninja_log" log REGEX "main\\.cpp\\.o")
  list(LENGTH log n)
  if(NOT c STREQUAL "${configured}" OR NOT n EQUAL compiled)
    message(FATAL_ERROR "${dir}: configured as ${c} (expected ${configured}), compiled ${n} times (expected ${compiled})")
  endif()
endfunction()

checkout("${WORK}/run-then-test")
run("${WORK}/run-then-test" run.sh --root x)
run("${WORK}/run-then-test" test.sh)
expect("${WORK}/run-then-test" "ON" 1)

checkout("${WORK}/test-then-run")
run("${WORK}/test-then-run" test.sh)
run("${WORK}/test-then-run" run.sh)
expect("${WORK}/test-then-run" "ON" 1)

checkout("${WORK}/plain")
run("${WORK}/plain" build.sh -DTRESKO_WERROR=OFF)
run("${WORK}/plain" run.sh)
run("${WORK}/plain" test.sh)
expect("${WORK}/plain" "OFF;ON" 2)

# A build folder configured by hand with make, without warnings as errors:
# the test command configures it again with them all the same.
checkout("${WORK}/make")
execute_process(COMMAND "${CMAKE_COMMAND}" -S "${WORK}/make" -B "${WORK}/make/build" -G "Unix Makefiles"
                        -DTRESKO_WERROR=OFF RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the make build folder could not be configured (${rc})")
endif()
run("${WORK}/make" test.sh)
file(STRINGS "${WORK}/make/build/configured" c)
if(NOT c STREQUAL "OFF;ON")
  message(FATAL_ERROR "make: configured as ${c} (expected OFF;ON)")
endif()

file(REMOVE_RECURSE "${WORK}")
