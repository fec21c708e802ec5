# The Windows program (included by app/): a windowed program without a
# console, with the icon, the version, the copyright and the application
# manifest in its resources, for Windows 10 and later.
enable_language(RC)
find_program(QUIZ_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(QUIZ_ICOTOOL icotool REQUIRED)

set(icon_dir ${CMAKE_CURRENT_BINARY_DIR}/icon)
set(icon ${icon_dir}/veldran-quiz.ico)
# The sizes Windows draws at 100 % to 250 % scaling (20 and 40 px for the
# small icons at 125 % and 250 %); the 256 px one is kept as PNG, as Windows
# reads it, not as a bitmap ten times its size.
set(icon_pngs)
foreach(size 16 20 24 32 40 48 64 256)
  set(png ${icon_dir}/veldran-quiz-${size}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${QUIZ_RSVG_CONVERT} -w ${size} -h ${size} -o ${png}
            ${PROJECT_SOURCE_DIR}/app/data/veldran-quiz.svg
    DEPENDS ${PROJECT_SOURCE_DIR}/app/data/veldran-quiz.svg
    VERBATIM)
  list(APPEND icon_pngs ${png})
endforeach()
list(POP_BACK icon_pngs icon_256)
add_custom_command(OUTPUT ${icon}
  COMMAND ${QUIZ_ICOTOOL} --create --output=${icon} ${icon_pngs} --raw=${icon_256}
  DEPENDS ${icon_pngs} ${icon_256}
  VERBATIM)

include(${CMAKE_CURRENT_LIST_DIR}/title.cmake)
set(QUIZ_ICON ${icon})
set_target_properties(veldran-quiz PROPERTIES QUIZ_ICON ${icon})
# The copyright of the program's own files, as debian/copyright gives it.
file(STRINGS ${PROJECT_SOURCE_DIR}/debian/copyright copyright REGEX "^Copyright: " LIMIT_COUNT 1)
string(REGEX REPLACE "^Copyright: " "" copyright "${copyright}")
set(QUIZ_COPYRIGHT "Copyright © ${copyright}. GPL-3.0-or-later")
set(QUIZ_MANIFEST ${CMAKE_CURRENT_BINARY_DIR}/veldran-quiz.manifest)
configure_file(${CMAKE_CURRENT_LIST_DIR}/veldran-quiz.manifest ${QUIZ_MANIFEST} @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/veldran-quiz.rc.in
               ${CMAKE_CURRENT_BINARY_DIR}/veldran-quiz.rc @ONLY)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/veldran-quiz.rc
  PROPERTIES OBJECT_DEPENDS "${icon};${QUIZ_MANIFEST}")
target_sources(veldran-quiz PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/veldran-quiz.rc)
set_target_properties(veldran-quiz PROPERTIES WIN32_EXECUTABLE ON)
# The subsystem and OS versions in the header: Windows 8 (6.2) at least,
# not the linker's default of Windows XP (5.2).
target_link_options(veldran-quiz PRIVATE
  -Wl,--major-subsystem-version,6,--minor-subsystem-version,2
  -Wl,--major-os-version,6,--minor-os-version,2)
