# Cross-building for 64-bit Windows with Debian's MinGW-w64 (the POSIX
# threads flavour, which has std::thread and std::mutex).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(QUIZ_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${QUIZ_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QUIZ_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${QUIZ_MINGW}-windres)

# Libraries, headers and packages come from the MinGW tree and the prefixes
# given in CMAKE_FIND_ROOT_PATH, never from the build machine; programs
# (moc, rcc, the emulator) from the build machine.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${QUIZ_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# pkg-config looks only in the MinGW tree, so that the build machine's
# libraries cannot leak in.
set(ENV{PKG_CONFIG_LIBDIR} /usr/${QUIZ_MINGW}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

# Self-contained programs: the compiler's runtime and the threads library
# are linked in, so that they import only Windows' own DLLs; no link time
# stamp, so that two builds give the same bytes.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -Wl,--no-insert-timestamp")
