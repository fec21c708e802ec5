# The release history, read from debian/changelog: the one place where a
# release's version, date and notes are written. Stops the configure unless
# the newest entry is the project's version, and sets
#   QUIZ_RELEASE_DATE   the newest release's date, YYYY-MM-DD
#   QUIZ_RELEASES_XML   the <release> elements of the AppStream metainfo,
#                       newest first, with each release's notes as a list
# Entries of one upstream version (Debian revisions 1, 2, ...) make one
# release: their notes together, dated by the first of them.
set(changelog ${PROJECT_SOURCE_DIR}/debian/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelog})

# Semicolons and square brackets, which have a meaning in CMake's lists,
# stand in as control characters until the XML is written.
file(READ ${changelog} text)
string(ASCII 1 semicolon)
string(ASCII 2 open)
string(ASCII 3 close)
string(REPLACE ";" "${semicolon}" text "${text}")
string(REPLACE "[" "${open}" text "${text}")
string(REPLACE "]" "${close}" text "${text}")
string(REPLACE "\n" ";" lines "${text}")

set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
set(releases "")   # upstream versions, newest first
set(version "")    # the release being read
foreach(line IN LISTS lines)
  if(line MATCHES "^[a-z0-9.+-]+ \\(([0-9]+:)?([^)]+)\\) ")
    # The upstream version is the version without epoch and Debian revision.
    string(REGEX REPLACE "-[^-]*$" "" upstream "${CMAKE_MATCH_2}")
    if(NOT upstream STREQUAL version)
      set(version ${upstream})
      list(APPEND releases ${version})
      set(notes_${version} "")
    endif()
  elseif(line MATCHES "^  \\* (.*)$")
    list(APPEND notes_${version} "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^    +(.*)$" AND NOT "${notes_${version}}" STREQUAL "")
    # A continuation line of the last note.
    list(POP_BACK notes_${version} last)
    list(APPEND notes_${version} "${last} ${CMAKE_MATCH_1}")
  elseif(line MATCHES "^ -- .*  [A-Z][a-z][a-z], +([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) ")
    set(year ${CMAKE_MATCH_3})
    list(FIND months ${CMAKE_MATCH_2} month)
    math(EXPR month "${month} + 1")
    string(REGEX REPLACE "^0" "" day ${CMAKE_MATCH_1})
    foreach(part month day)
      if(${part} LESS 10)
        set(${part} "0${${part}}")
      endif()
    endforeach()
    # Entries come newest first: the last one read is the release's first.
    set(date_${version} "${year}-${month}-${day}")
  endif()
endforeach()

list(GET releases 0 newest)
if(NOT newest STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR
    "debian/changelog: the newest entry is version ${newest}, the project's is ${PROJECT_VERSION}")
endif()
set(QUIZ_RELEASE_DATE ${date_${newest}})

set(QUIZ_RELEASES_XML "")
foreach(version IN LISTS releases)
  if(NOT date_${version})
    message(FATAL_ERROR "debian/changelog: the entry of version ${version} has no date")
  endif()
  string(APPEND QUIZ_RELEASES_XML
    "    <release version=\"${version}\" date=\"${date_${version}}\">\n"
    "      <description>\n"
    "        <ul>\n")
  foreach(note IN LISTS notes_${version})
    string(REPLACE "&" "&amp;" note "${note}")
    string(REPLACE "<" "&lt;" note "${note}")
    string(REPLACE ">" "&gt;" note "${note}")
    string(REPLACE "${semicolon}" ";" note "${note}")
    string(REPLACE "${open}" "[" note "${note}")
    string(REPLACE "${close}" "]" note "${note}")
    string(APPEND QUIZ_RELEASES_XML "          <li>${note}</li>\n")
  endforeach()
  string(APPEND QUIZ_RELEASES_XML
    "        </ul>\n"
    "      </description>\n"
    "    </release>\n")
endforeach()
string(REGEX REPLACE "\n$" "" QUIZ_RELEASES_XML "${QUIZ_RELEASES_XML}")
