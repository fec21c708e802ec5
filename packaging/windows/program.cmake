# The Windows program (included by app/): a windowed program without a
# console, with the icon and the version in its resources.
enable_language(RC)
find_program(QUIZ_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(QUIZ_ICOTOOL icotool REQUIRED)

set(icon_dir ${CMAKE_CURRENT_BINARY_DIR}/icon)
set(icon ${icon_dir}/veldran-quiz.ico)
set(icon_pngs)
foreach(size 16 24 32 48 64 256)
  set(png ${icon_dir}/veldran-quiz-${size}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${QUIZ_RSVG_CONVERT} -w ${size} -h ${size} -o ${png}
            ${PROJECT_SOURCE_DIR}/app/data/veldran-quiz.svg
    DEPENDS ${PROJECT_SOURCE_DIR}/app/data/veldran-quiz.svg
    VERBATIM)
  list(APPEND icon_pngs ${png})
endforeach()
add_custom_command(OUTPUT ${icon}
  COMMAND ${QUIZ_ICOTOOL} --create --output=${icon} ${icon_pngs}
  DEPENDS ${icon_pngs}
  VERBATIM)

include(${CMAKE_CURRENT_LIST_DIR}/title.cmake)
set(QUIZ_ICON ${icon})
set_target_properties(veldran-quiz PROPERTIES QUIZ_ICON ${icon})
configure_file(${CMAKE_CURRENT_LIST_DIR}/veldran-quiz.rc.in
               ${CMAKE_CURRENT_BINARY_DIR}/veldran-quiz.rc @ONLY)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/veldran-quiz.rc
  PROPERTIES OBJECT_DEPENDS ${icon})
target_sources(veldran-quiz PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/veldran-quiz.rc)
set_target_properties(veldran-quiz PROPERTIES WIN32_EXECUTABLE ON)
