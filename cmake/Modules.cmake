# Each subsystem folder holds its logic (no widgets) at the top and its windows
# under ui/. Both become libraries named after the folder, so a new file only
# has to be dropped into the right place.
function(tresko_module name dir)
  cmake_parse_arguments(M "NO_UI" "" "DEPS;UI_DEPS" ${ARGN})
  file(GLOB logic_src CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  file(GLOB ui_src CONFIGURE_DEPENDS ${dir}/ui/*.cpp ${dir}/ui/*.h)
  if(logic_src)
    add_library(tresko_${name} STATIC ${logic_src})
    target_include_directories(tresko_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(tresko_${name} PUBLIC ${M_DEPS})
  else()
    add_library(tresko_${name} INTERFACE)
    target_include_directories(tresko_${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(tresko_${name} INTERFACE ${M_DEPS})
  endif()
  if(ui_src AND NOT M_NO_UI)
    add_library(tresko_${name}_ui STATIC ${ui_src})
    target_link_libraries(tresko_${name}_ui PUBLIC tresko_${name} ${M_UI_DEPS} Qt6::Widgets)
  endif()
endfunction()

# One test program per folder of tests/; every test runs headless. The
# libraries to link follow the folder; after EXCLUDE, files of the folder
# that make a program of their own.
function(tresko_tests name dir)
  cmake_parse_arguments(T "" "" "EXCLUDE" ${ARGN})
  file(GLOB test_src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  foreach(excluded ${T_EXCLUDE})
    list(REMOVE_ITEM test_src ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/${excluded})
  endforeach()
  if(NOT test_src)
    return()
  endif()
  add_executable(test_${name} ${test_src})
  target_link_libraries(test_${name} PRIVATE ${T_UNPARSED_ARGUMENTS} tresko_testsupport GTest::gtest GTest::gmock)
  gtest_discover_tests(test_${name}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
               ENVIRONMENT_MODIFICATION "LOCPATH=set:${CMAKE_BINARY_DIR}/locale"
    DISCOVERY_TIMEOUT 60)
endfunction()
