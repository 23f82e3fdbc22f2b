# The placement of the code and data runs use (included by CMakeLists.txt
# for the release program with GNU compilers).
#
# link/hotcode.txt lists input sections, one a line, in the order they are
# to be placed: a section of the program's own objects by its name
# (`.text._ZN2hv6armfltE...`, each function and each object in a section of
# its own by -ffunction-sections and -fdata-sections), a section of a
# member of a static runtime library as `<archive>:<member> <section>`
# (`libc.a:memmove-avx-unaligned-erms.o .text.avx`).  From it this file
# writes a linker script that gathers those sections by their kind into
# output sections of their own: code before .text, read-only data after
# .rodata, written data at the end of .data and at the start of .bss, where
# the written data of both meets on the pages around the boundary, and at
# the start of .data.  A line `PAGE` starts the data entries after it on a
# page of their own (data read only, apart from the pages written); the
# initialised ones after `FIRST` (to the next `PAGE`) open .data instead;
# `data: <entry>` places a zero-initialised object among the initialised
# data (one a run loads before it stores to it: a first load there maps the
# pages around it too, in .bss it maps a page of zeros that the store then
# copies).  Everything not named keeps the default script's place.  A line
# that is not of those forms is left out, so a damaged list cannot break
# the link; a line that names nothing matches nothing.  The program's map
# (halvo.map in the build folder) is written beside it for link/hotcode.py,
# which remakes the list.

set(HV_HOTLIST ${CMAKE_CURRENT_LIST_DIR}/hotcode.txt)
set(HV_HOTLD ${CMAKE_BINARY_DIR}/hotcode.ld)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${HV_HOTLIST})

# Every function and every object in a section of its own, so that the
# linker can place it; code generation is the same (the sections only name
# where each goes).
target_compile_options(halvocore PRIVATE -ffunction-sections -fdata-sections)
target_compile_options(halvo PRIVATE -ffunction-sections -fdata-sections)

# A written-data output section of the list: kind data or bss, its number
# (1, 2 ...), whether it starts on a page of its own, its body.  The .data
# ones follow .data in their order, the .bss ones precede .bss in theirs.
function(hv_wsection kind n page body out)
  set(name ".${kind}.hvhot")
  if(n GREATER 1)
    set(name "${name}${n}")
  endif()
  set(align "")
  if(page)
    set(align " ALIGN(0x1000)")
  endif()
  if(kind STREQUAL "bss")
    set(where "BEFORE .bss")
  elseif(n EQUAL 1)
    set(where "AFTER .data")
  else()
    math(EXPR p "${n} - 1")
    set(where "AFTER .data.hvhot")
    if(p GREATER 1)
      set(where "${where}${p}")
    endif()
  endif()
  set(text "")
  # The C library's list of pointers it frees at a leak check (a section of
  # its own, found by the bounds the linker gives it) holds the time-zone
  # reader's, which every run that dates its output reads before it writes
  # it: it opens the zero-initialised data, on the page the loader clears
  # past the end of the file, instead of taking two faults at the far end.
  if(kind STREQUAL "bss" AND n EQUAL 1)
    set(text "SECTIONS\n{\n  __libc_freeres_ptrs :\n  {\n    *(__libc_freeres_ptrs)\n  }\n}\nINSERT BEFORE .bss;\n")
  endif()
  string(APPEND text "SECTIONS\n{\n  ${name}${align} :\n  {\n${body}  }\n}\nINSERT ${where};\n")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The output section of the list's `FIRST` run: initialised objects that
# open .data, on the page the table of the processor-picked routines'
# addresses ends on (.got.plt), which the start writes.
function(hv_wfirst body out)
  set(${out} "" PARENT_SCOPE)
  if(NOT body STREQUAL "")
    set(${out} "SECTIONS\n{\n  .data.hvfirst :\n  {\n${body}  }\n}\nINSERT BEFORE .data;\n" PARENT_SCOPE)
  endif()
endfunction()

set(hv_body "")
set(hv_rbody "")
set(hv_wscript "")
foreach(k data bss)
  set(hv_${k}_n 0)
  set(hv_${k}_body "")
  set(hv_${k}_page OFF)
endforeach()
set(hv_page OFF)
set(hv_data_pend "")
set(hv_data_real OFF)
set(hv_first OFF)
set(hv_first_body "")
# The kind's current output section (if any) added to the script.
macro(hv_close kind)
  if(hv_${kind}_n GREATER 0)
    hv_wsection(${kind} ${hv_${kind}_n} ${hv_${kind}_page} "${hv_${kind}_body}" hv_sect)
    string(APPEND hv_wscript "${hv_sect}")
  endif()
  if("${kind}" STREQUAL "data")
    set(hv_data_pend "")
    set(hv_data_real OFF)
  endif()
endmacro()
set(hv_kept 0)
set(hv_left 0)
if(EXISTS ${HV_HOTLIST})
  file(STRINGS ${HV_HOTLIST} hv_lines)
  foreach(line IN LISTS hv_lines)
    string(STRIP "${line}" line)
    if(line STREQUAL "" OR line MATCHES "^#")
      continue()
    endif()
    if(line STREQUAL "PAGE")
      set(hv_page ON)
      set(hv_first OFF)
      continue()
    endif()
    if(line STREQUAL "FIRST")
      set(hv_first ON)
      continue()
    endif()
    set(hv_asdata OFF)
    if(line MATCHES "^data: +(.*)$")
      set(line "${CMAKE_MATCH_1}")
      set(hv_asdata ON)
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
    elseif(hv_sec MATCHES "^\\.(data|bss)" AND NOT hv_sec MATCHES "^\\.data\\.rel\\.ro")
      # A .data object stays with the initialised data (among the
      # zero-initialised ones it would give the records after it room in
      # the file); a zero-initialised one goes there when the list says
      # `data:` (it is written to the file as zeros).  `PAGE` closes the
      # kind's current output section and opens the next.
      set(k bss)
      if(hv_sec MATCHES "^\\.data" OR hv_asdata)
        set(k data)
      endif()
      if(hv_first AND hv_sec MATCHES "^\\.data")
        string(APPEND hv_first_body "    ${hv_in}\n")
        math(EXPR hv_kept "${hv_kept} + 1")
        continue()
      endif()
      if(hv_page OR hv_${k}_n EQUAL 0)
        hv_close(${k})
        math(EXPR hv_${k}_n "${hv_${k}_n} + 1")
        set(hv_${k}_body "")
        set(hv_${k}_page ${hv_page})
        set(hv_page OFF)
      endif()
      # An output section takes its kind from its first input: the
      # zero-initialised objects of a data section wait for its first
      # initialised one (those of a section that has none stay in .bss).
      if(k STREQUAL "data" AND hv_sec MATCHES "^\\.bss" AND NOT hv_data_real)
        string(APPEND hv_data_pend "    ${hv_in}\n")
      else()
        string(APPEND hv_${k}_body "    ${hv_in}\n")
        if(k STREQUAL "data" AND hv_sec MATCHES "^\\.data")
          string(APPEND hv_data_body "${hv_data_pend}")
          set(hv_data_pend "")
          set(hv_data_real ON)
        endif()
      endif()
      math(EXPR hv_kept "${hv_kept} + 1")
    else()
      math(EXPR hv_left "${hv_left} + 1")
    endif()
  endforeach()
endif()
hv_close(data)
hv_close(bss)
hv_wfirst("${hv_first_body}" hv_sect)
string(APPEND hv_wscript "${hv_sect}")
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
@WRITTEN@")
string(REPLACE "@TEXT@" "${hv_body}" hv_script "${hv_shape}")
string(REPLACE "@DATA@" "${hv_rbody}" hv_script "${hv_script}")
string(REPLACE "@WRITTEN@" "${hv_wscript}" hv_script "${hv_script}")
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
# Two written-data sections of each kind, the second on a page of its own.
set(hv_pw "")
foreach(k data bss)
  foreach(n 1 2)
    set(pg OFF)
    if(n EQUAL 2)
      set(pg ON)
    endif()
    hv_wsection(${k} ${n} ${pg} "    *(.${k}.hvprobe${n})\n" hv_sect)
    string(APPEND hv_pw "${hv_sect}")
  endforeach()
endforeach()
hv_wfirst("    *(.data.hvprobe0)\n" hv_sect)
string(APPEND hv_pw "${hv_sect}")
string(REPLACE "@WRITTEN@" "${hv_pw}" hv_pscript "${hv_pscript}")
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
