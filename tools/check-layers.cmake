# Checks the #include lines of the sources against the layers of the program:
#   platform < store < archive < shell (with its page kit and windows) and the
#   print kit < the subsystems < app (the program's top).
# A file may include its own layer or a lower one, never a higher one; logic
# (outside ui/ folders, the page kit and app) includes no windows; and a
# subsystem includes a header of another only where that header is listed
# below for it, with why.
# Both forms of #include are read, "..." and <...>, and a path relative to the
# including file ("../shell/archives.h", "pagetools.h") counts as the file it
# reaches, as the compiler finds it.
# Usage: cmake -DSRC=<src folder> -P check-layers.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT SRC)
  message(FATAL_ERROR "usage: cmake -DSRC=<src folder> -P check-layers.cmake")
endif()
file(REAL_PATH "${SRC}" SRC)

# The headers of another subsystem a subsystem may include, "from>header|reason",
# one header a line: listing a header opens only that header, so a new use of
# another subsystem is a new line here. Keep it short: a subsystem uses another
# only for that one's behaviour, never for a record layout.
set(allowed_includes
  "m770>header/commitment.h|the 770 commitment print is the CU commitment's: its intermediary and type texts, output path and text size"
  "m770>header/ui/impecu.h|the 770 commitment window is the CU commitment's: its boxes and frames")

# The layer of a path under src/ (a folder name or an #include text).
function(layer_of path out)
  if(path MATCHES "^platform/")
    set(r 0)
  elseif(path MATCHES "^store/")
    set(r 1)
  elseif(path MATCHES "^archive/")
    set(r 2)
  elseif(path MATCHES "^shell/" OR path MATCHES "^print/kit/")
    set(r 3)
  elseif(path MATCHES "^(header|registry|taxdata|telematic|print/ordinary|print/summary|family|employment|m770)/")
    set(r 4)
  elseif(path MATCHES "^app/" OR path STREQUAL "main.cpp")
    set(r 5)
  else()
    set(r -1)
  endif()
  set(${out} ${r} PARENT_SCOPE)
endfunction()

# The subsystem a path lies in, or empty.
function(subsystem_of path out)
  if(path MATCHES "^(header|registry|taxdata|telematic|print/ordinary|print/summary|family|employment|m770)/")
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

function(is_window path out)
  if(path MATCHES "(^|/)ui/" OR path MATCHES "^shell/kit/" OR path MATCHES "^app/" OR path STREQUAL "main.cpp")
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

# The path under src/ an #include of `file` reaches. A quoted name is looked
# up beside the including file first, then from src/ (the include folder); a
# bracketed one from src/ only. A path that leaves src/ comes back as is.
function(resolve_include file form inc out)
  get_filename_component(dir "${file}" DIRECTORY)
  set(beside "${inc}")
  if(dir)
    set(beside "${dir}/${inc}")
  endif()
  cmake_path(SET beside NORMALIZE "${beside}")
  cmake_path(SET rooted NORMALIZE "${inc}")
  if(form STREQUAL "\"" AND (inc MATCHES "^\\.\\.?/" OR EXISTS "${SRC}/${beside}"))
    set(${out} "${beside}" PARENT_SCOPE)
  else()
    set(${out} "${rooted}" PARENT_SCOPE)
  endif()
endfunction()

set(allowed "")
foreach(entry ${allowed_includes})
  string(REGEX REPLACE "\\|.*" "" use "${entry}")
  list(APPEND allowed "${use}")
endforeach()
set(used "")

file(GLOB_RECURSE sources RELATIVE "${SRC}" "${SRC}/*.h" "${SRC}/*.cpp")
set(faults 0)
foreach(f ${sources})
  layer_of("${f}" own)
  if(own EQUAL -1)
    message("${f}: lies in no layer")
    math(EXPR faults "${faults} + 1")
    continue()
  endif()
  is_window("${f}" own_window)
  subsystem_of("${f}" own_subsystem)
  file(STRINGS "${SRC}/${f}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  foreach(line ${includes})
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*([\"<])([^\">]*)[\">]")
      message("${f}: an #include that cannot be read: ${line}")
      math(EXPR faults "${faults} + 1")
      continue()
    endif()
    set(form "${CMAKE_MATCH_1}")
    set(text "${CMAKE_MATCH_2}")
    resolve_include("${f}" "${form}" "${text}" inc)
    layer_of("${inc}" theirs)
    if(theirs EQUAL -1)
      continue()  # a library's header
    endif()
    if(theirs GREATER own)
      message("${f}: includes ${inc}, a higher layer")
      math(EXPR faults "${faults} + 1")
    endif()
    is_window("${inc}" their_window)
    if(their_window AND NOT own_window)
      message("${f}: logic includes the window header ${inc}")
      math(EXPR faults "${faults} + 1")
    endif()
    subsystem_of("${inc}" their_subsystem)
    if(own_subsystem AND their_subsystem AND NOT own_subsystem STREQUAL their_subsystem)
      set(use "${own_subsystem}>${inc}")
      if(use IN_LIST allowed)
        list(APPEND used "${use}")
      else()
        message("${f}: includes ${inc}, from ${own_subsystem} into ${their_subsystem}, a header not in the list")
        math(EXPR faults "${faults} + 1")
      endif()
    endif()
  endforeach()
endforeach()
# A listed header nothing includes any longer would let the next include
# through unseen: the list says only what the tree does.
foreach(use ${allowed})
  if(NOT use IN_LIST used)
    message("the header ${use} is listed but no include uses it")
    math(EXPR faults "${faults} + 1")
  endif()
endforeach()
if(faults GREATER 0)
  message(FATAL_ERROR "${faults} include(s) against the layers")
endif()
