# Runs leak_rounds(ROUNDS) in Octave under valgrind, with the plug-ins of
# PLUGINS on the path, and fails when a definitely lost record holds ROUNDS
# blocks or more: a leak on every call. Octave's own losses at exit are a
# block or a few per record and pass.
#   cmake -DVALGRIND=... -DOCTAVE=... -DPLUGINS=dir -DROUNDS=n -P octave_leak_check.cmake
get_filename_component(here ${CMAKE_CURRENT_LIST_FILE} DIRECTORY)
execute_process(
  COMMAND ${VALGRIND} --leak-check=full --num-callers=12 ${OCTAVE} --norc --no-history
          --eval "addpath('${PLUGINS}', '${here}'); leak_rounds(${ROUNDS});"
  RESULT_VARIABLE result ERROR_VARIABLE log OUTPUT_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Octave under valgrind failed (${result}):\n${output}\n${log}")
endif()
if(NOT log MATCHES "LEAK SUMMARY")
  message(FATAL_ERROR "valgrind wrote no leak summary:\n${log}")
endif()

# A record: "==pid== 800 bytes in 50 blocks are definitely lost in loss
# record ..." (with "(8 direct, 16 indirect)" after the first number when it
# holds other blocks), followed by its stack up to an empty "==pid==" line.
string(REGEX MATCHALL "[0-9,]+ (\\([^)]*\\) )?bytes in [0-9,]+ blocks are definitely lost[^\n]*(\n==[0-9]+==    [^\n]+)*"
       records "${log}")
set(leaks "")
foreach(record IN LISTS records)
  string(REGEX MATCH "bytes in ([0-9,]+) blocks" ignored "${record}")
  string(REPLACE "," "" blocks "${CMAKE_MATCH_1}")
  if(blocks GREATER_EQUAL ROUNDS)
    string(APPEND leaks "${record}\n\n")
  endif()
endforeach()
if(leaks)
  message(FATAL_ERROR "A plug-in call leaks on every call (${ROUNDS} rounds):\n${leaks}")
endif()
list(LENGTH records count)
message(STATUS "${count} definitely lost records, none of ${ROUNDS} blocks or more.")
