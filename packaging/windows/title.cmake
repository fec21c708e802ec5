# QUIZ_TITLE: the program's name as the hub's title gives it (core/quiz.h),
# for the program's resources, the installer and the Start menu.
file(STRINGS ${PROJECT_SOURCE_DIR}/core/quiz.h title_line REGEX "kAppTitle = \"" ENCODING UTF-8)
if(NOT title_line MATCHES "kAppTitle = \"([^\"]+)\"")
  message(FATAL_ERROR "core/quiz.h: kAppTitle not found")
endif()
# The source writes its no-break space as \u00A0; the resources take the
# character itself (UTF-8 C2 A0).
string(ASCII 194 160 nbsp)
string(REPLACE "\\u00A0" "${nbsp}" QUIZ_TITLE "${CMAKE_MATCH_1}")
