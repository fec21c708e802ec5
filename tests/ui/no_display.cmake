# Runs the program with no display (none named, or DISPLAY naming one that is
# not there): it must say so on one line of stderr and exit with status 1,
# not crash.
if(DEFINED DEAD_DISPLAY)
  set(ENV{DISPLAY} ${DEAD_DISPLAY})
else()
  unset(ENV{DISPLAY})
endif()
unset(ENV{WAYLAND_DISPLAY})
unset(ENV{QT_QPA_PLATFORM})
execute_process(COMMAND ${PROGRAM} RESULT_VARIABLE status OUTPUT_VARIABLE out
                ERROR_VARIABLE err TIMEOUT 20)
if(NOT status EQUAL 1)
  message(FATAL_ERROR "exit status ${status}, want 1; stderr: ${err}")
endif()
if(NOT err MATCHES "^veldran-quiz: нет графического дисплея / no graphical display available[^\n]*\n$")
  message(FATAL_ERROR "unexpected stderr: ${err}")
endif()
