# Windows: the program carries the faces it draws with (see ui/own_look.h),
# taken from Debian's font packages.
set(QUIZ_FONT_DIR /usr/share/fonts/truetype CACHE PATH "Where the embedded fonts are read from")
set(QUIZ_EMBEDDED_FONTS
  # The default interface face, and the stand-in for "Arial Black".
  dejavu/DejaVuSans.ttf
  dejavu/DejaVuSans-Bold.ttf
  dejavu/DejaVuSans-BoldOblique.ttf
  # The stand-ins for "Arial Narrow" and "MS Sans Serif".
  liberation/LiberationSansNarrow-Regular.ttf
  liberation/LiberationSansNarrow-Bold.ttf
  liberation/LiberationSans-Regular.ttf
  liberation/LiberationSans-Bold.ttf
)
set(font_files)
foreach(font IN LISTS QUIZ_EMBEDDED_FONTS)
  if(NOT EXISTS ${QUIZ_FONT_DIR}/${font})
    message(FATAL_ERROR "${QUIZ_FONT_DIR}/${font} is missing (fonts-dejavu-core, "
                        "fonts-dejavu-extra and fonts-liberation bring the embedded fonts)")
  endif()
  list(APPEND font_files ${QUIZ_FONT_DIR}/${font})
  # rcc names the file by its base name under the prefix.
  get_filename_component(name ${font} NAME)
  set_source_files_properties(${QUIZ_FONT_DIR}/${font} PROPERTIES QT_RESOURCE_ALIAS ${name})
endforeach()
target_sources(quiz_ui PRIVATE own_look.cpp own_look.h)
qt_add_resources(quiz_ui embedded_fonts PREFIX /fonts FILES ${font_files})
