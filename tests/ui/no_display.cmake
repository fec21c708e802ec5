# Runs the program where it cannot show its windows: no display named,
# DISPLAY naming one that is not there, or a platform named in
# QT_QPA_PLATFORM that cannot start. It must say which on stderr and exit
# with status 1, not crash.
if(DEFINED DEAD_DISPLAY)
  set(ENV{DISPLAY} ${DEAD_DISPLAY})
else()
  unset(ENV{DISPLAY})
endif()
unset(ENV{WAYLAND_DISPLAY})
if(DEFINED PLATFORM)
  set(ENV{QT_QPA_PLATFORM} ${PLATFORM})
  set(want "^veldran-quiz: [^\n]*\"${PLATFORM}\" named in QT_QPA_PLATFORM could not be started\n")
else()
  unset(ENV{QT_QPA_PLATFORM})
  set(want "^veldran-quiz: нет графического дисплея / no graphical display available[^\n]*\n$")
endif()
execute_process(COMMAND ${PROGRAM} RESULT_VARIABLE status OUTPUT_VARIABLE out
                ERROR_VARIABLE err TIMEOUT 20)
if(NOT status EQUAL 1)
  message(FATAL_ERROR "exit status ${status}, want 1; stderr: ${err}")
endif()
if(NOT err MATCHES "${want}")
  message(FATAL_ERROR "unexpected stderr: ${err}")
endif()
if(err MATCHES "no graphical display" AND DEFINED PLATFORM)
  message(FATAL_ERROR "blames the display for the platform: ${err}")
endif()
