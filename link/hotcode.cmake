# The placement of the code runs use (included by CMakeLists.txt for the
# release program with GNU compilers).
#
# link/hotcode.txt lists input sections, one a line, in the order they are
# to be placed: a section of the program's own objects by its name
# (`.text._ZN2hv6armfltE...`, each function in a section of its own by
# -ffunction-sections), a section of a member of a static runtime library as
# `<archive>:<member> <section>` (`libc.a:memmove-avx-unaligned-erms.o
# .text.avx`).  From it this file writes a linker script that gathers those
# sections into one output section inserted before .text; everything not
# named keeps the default script's place.  A line that is not of that form
# is left out, so a damaged list cannot break the link; a line that names
# nothing matches nothing.  The program's map (halvo.map in the build
# folder) is written beside it for link/hotcode.py, which remakes the list.

set(HV_HOTLIST ${CMAKE_CURRENT_LIST_DIR}/hotcode.txt)
set(HV_HOTLD ${CMAKE_BINARY_DIR}/hotcode.ld)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${HV_HOTLIST})

# Every function in a section of its own, so that the linker can place it;
# code generation is the same (the sections only name where each goes).
target_compile_options(halvocore PRIVATE -ffunction-sections)
target_compile_options(halvo PRIVATE -ffunction-sections)

set(hv_body "")
set(hv_rbody "")
set(hv_kept 0)
set(hv_left 0)
if(EXISTS ${HV_HOTLIST})
  file(STRINGS ${HV_HOTLIST} hv_lines)
  foreach(line IN LISTS hv_lines)
    string(STRIP "${line}" line)
    if(line STREQUAL "" OR line MATCHES "^#")
      continue()
    endif()
    set(hv_in "")
    set(hv_sec "")
    if(line MATCHES "^([A-Za-z0-9_.+*-]+(:[A-Za-z0-9_.+*-]+)?) +(\\.[A-Za-z0-9_.$*-]+)$")
      set(hv_in "*${CMAKE_MATCH_1}(${CMAKE_MATCH_3})")
      set(hv_sec "${CMAKE_MATCH_3}")
    elseif(line MATCHES "^\\.[A-Za-z0-9_.$*-]+$")
      set(hv_in "*(${line})")
      set(hv_sec "${line}")
    endif()
    if(hv_sec MATCHES "^\\.text")
      string(APPEND hv_body "    ${hv_in}\n")
      math(EXPR hv_kept "${hv_kept} + 1")
    elseif(hv_sec MATCHES "^\\.rodata")
      string(APPEND hv_rbody "    ${hv_in}\n")
      math(EXPR hv_kept "${hv_kept} + 1")
    else()
      math(EXPR hv_left "${hv_left} + 1")
    endif()
  endforeach()
endif()
if(hv_left GREATER 0)
  message(STATUS "link/hotcode.txt: ${hv_left} lines not of the list's form left out")
endif()

set(hv_shape "SECTIONS
{
  .text.hvhot :
  {
@TEXT@  }
}
INSERT BEFORE .text;
SECTIONS
{
  .rodata.hvhot :
  {
@DATA@  }
}
INSERT AFTER .rodata;
")
string(REPLACE "@TEXT@" "${hv_body}" hv_script "${hv_shape}")
string(REPLACE "@DATA@" "${hv_rbody}" hv_script "${hv_script}")
set(hv_script "/* Made by link/hotcode.cmake from link/hotcode.txt: do not edit. */\n${hv_script}")
# Written only when it changes, so that an unchanged list relinks nothing.
set(hv_old "")
if(EXISTS ${HV_HOTLD})
  file(READ ${HV_HOTLD} hv_old)
endif()
if(NOT hv_old STREQUAL hv_script)
  file(WRITE ${HV_HOTLD} "${hv_script}")
endif()

# Whether the linker takes such a script at all is asked once, of a script of
# the same shape, so that the answer does not hang on the list of the day.
set(hv_probe ${CMAKE_BINARY_DIR}/hotprobe.ld)
string(REPLACE "@TEXT@" "    *(.text.hvprobe)\n" hv_pscript "${hv_shape}")
string(REPLACE "@DATA@" "    *(.rodata.hvprobe)\n" hv_pscript "${hv_pscript}")
file(WRITE ${hv_probe} "${hv_pscript}")
include(CheckLinkerFlag)
check_linker_flag(CXX "LINKER:-T,${hv_probe},-Map=${CMAKE_BINARY_DIR}/hotprobe.map"
                  HV_LINK_HOTPLACE)
if(HV_LINK_HOTPLACE AND hv_kept GREATER 0)
  target_link_options(halvo PRIVATE "LINKER:-T,${HV_HOTLD}")
  set_property(TARGET halvo APPEND PROPERTY LINK_DEPENDS ${HV_HOTLD})
endif()
if(HV_LINK_HOTPLACE)
  target_link_options(halvo PRIVATE "LINKER:-Map=${CMAKE_BINARY_DIR}/halvo.map")
endif()
