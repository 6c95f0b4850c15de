# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Zarvo developers
#
# The Windows build (MinGW-w64, from tools/windows/build): the program as a
# window program with its icon and manifest, the unit and window tests from
# the same test sources, run under Wine by CTest, and the folder of
# everything the program needs to run (bin/), which the setup program and
# the zip carry.

set(ZARVO_ID uz.zarvo.Zarvo)
target_compile_definitions(zarvo PRIVATE ZARVO_DESKTOP_ID="${ZARVO_ID}")
set_target_properties(zarvo PROPERTIES WIN32_EXECUTABLE ON)

# SDL's headers would rename main() to SDL_main() on Windows: Qt starts
# the programs.
target_compile_definitions(zarvo_sound PUBLIC SDL_MAIN_HANDLED)

# The icon (the PNG sizes in one .ico) and the manifest: common controls 6,
# sharp on scaled screens (per-monitor DPI), UTF-8 as the program's code
# page, Windows 10 and 11.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(icon_pngs)
foreach(size 16 32 48 256)
  list(APPEND icon_pngs ${CMAKE_SOURCE_DIR}/screens/pictures/icon/zarvo-${size}.png)
endforeach()
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/zarvo.ico
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/windows/ico.py
    ${CMAKE_BINARY_DIR}/zarvo.ico ${icon_pngs}
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/windows/ico.py ${icon_pngs})
# A target of its own, since a source's dependencies are known only in its
# own folder: zarvo-decks, made in tools/decks, would otherwise race the
# icon's making.
add_custom_target(zarvo_icon DEPENDS ${CMAKE_BINARY_DIR}/zarvo.ico)
# zarvo-decks.exe has the same manifest: its command line, its messages
# and its file names in UTF-8.
function(zarvo_resources target exe manifest_id description)
  configure_file(${CMAKE_SOURCE_DIR}/tools/windows/zarvo.manifest.in
    ${CMAKE_BINARY_DIR}/${exe}.manifest @ONLY)
  configure_file(${CMAKE_SOURCE_DIR}/tools/windows/zarvo.rc.in ${CMAKE_BINARY_DIR}/${exe}.rc @ONLY)
  set_source_files_properties(${CMAKE_BINARY_DIR}/${exe}.rc PROPERTIES
    OBJECT_DEPENDS "${CMAKE_BINARY_DIR}/zarvo.ico;${CMAKE_BINARY_DIR}/${exe}.manifest")
  target_sources(${target} PRIVATE ${CMAKE_BINARY_DIR}/${exe}.rc)
  add_dependencies(${target} zarvo_icon)
endfunction()
zarvo_resources(zarvo zarvo ${ZARVO_ID} "Zarvo, a Business English tutorial for speakers of Uzbek")
zarvo_resources(zarvo-decks zarvo-decks ${ZARVO_ID}.Decks
  "zarvo-decks, the phrase pairs of Zarvo's lessons as decks for Anki, KWordQuiz and Parley")

# What the programs need beside them to run: Qt's libraries and plugins,
# SDL2, the MinGW run-time, the free stand-in fonts. Copied at configure
# time into bin/, where every program of this build is made.
get_filename_component(qt_prefix "${Qt6_DIR}/../../.." ABSOLUTE)
set(bin ${CMAKE_BINARY_DIR}/bin)
foreach(library Core Gui Widgets Test)
  file(COPY ${qt_prefix}/bin/Qt6${library}.dll DESTINATION ${bin})
endforeach()
file(COPY ${qt_prefix}/plugins/platforms/qwindows.dll ${qt_prefix}/plugins/platforms/qoffscreen.dll
  DESTINATION ${bin}/platforms)
file(COPY ${qt_prefix}/plugins/styles/qwindowsvistastyle.dll DESTINATION ${bin}/styles)
file(GLOB image_plugins ${qt_prefix}/plugins/imageformats/*.dll)
file(COPY ${image_plugins} DESTINATION ${bin}/imageformats)
file(COPY ${qt_prefix}/bin/SDL2.dll DESTINATION ${bin})
foreach(runtime libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime}
    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  if(NOT IS_ABSOLUTE "${path}")
    message(FATAL_ERROR "The MinGW run-time ${runtime} is missing")
  endif()
  file(COPY ${path} DESTINATION ${bin})
endforeach()
if(ZARVO_WINDOWS_FONTS)
  file(COPY ${ZARVO_WINDOWS_FONTS} DESTINATION ${bin}/fonts)
endif()

# The unit and window tests, from the same sources as on Linux, on Qt's
# offscreen platform and SDL's dummy audio driver, under Wine
# (CMAKE_CROSSCOMPILING_EMULATOR). tst_phrases leaves out there the cases
# that Windows has no counterpart of (FIFOs, devices, mode bits). Left out:
# tst_sound_disk, which reads SDL's disk-audio file while SDL writes it,
# where SDL on Windows opens that file without sharing it for reading (the
# end-to-end test hears the cues through a real sound server instead).
# Wine's drive Z: is the Linux root: the tests' folders as Windows paths,
# which hold whatever the current drive.
enable_testing()
set(lessons Z:${CMAKE_SOURCE_DIR}/lessons)
file(GLOB test_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/tst_*.cpp)
list(REMOVE_ITEM test_sources ${CMAKE_SOURCE_DIR}/tests/tst_sound_disk.cpp)
# tst_prosody measures voices that espeak-ng and festival make at test time,
# which Windows has not; the measuring itself is the same code on both.
list(REMOVE_ITEM test_sources ${CMAKE_SOURCE_DIR}/tests/tst_prosody.cpp)
foreach(source ${test_sources})
  get_filename_component(name ${source} NAME_WE)
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE zarvo_windows Qt6::Test)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  # Wine hands the program no variable whose name starts with QT_, but
  # WINEQT_X as QT_X: the platform goes on the command line. QtTest on
  # Windows writes to the debugger, not to the output CTest shows, unless
  # asked to write to the console (QT_FORCE_STDERR_LOGGING).
  add_test(NAME ${name} COMMAND ${name} -platform offscreen WORKING_DIRECTORY ${bin})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;WINEQT_FORCE_STDERR_LOGGING=1;SDL_AUDIODRIVER=dummy;ZARVO_LESSONS=${lessons}"
    TIMEOUT 600)
endforeach()
target_sources(tst_shell PRIVATE ${CMAKE_SOURCE_DIR}/app/Platform.cpp)
# Takes said by the espeak-ng command, which Windows has not: those cases
# are skipped.
target_sources(tst_melodymaker PRIVATE ${CMAKE_SOURCE_DIR}/tests/SpokenTake.cpp)
# No size limit for a process's files: the full-disk cases are skipped.
target_sources(tst_recorder PRIVATE ${CMAKE_SOURCE_DIR}/tests/FileLimitWin.cpp)
target_compile_definitions(tst_pictures PRIVATE
  ZARVO_PICTURES_DIR="Z:${CMAKE_SOURCE_DIR}/screens/pictures")
set_tests_properties(tst_nosound PROPERTIES ENVIRONMENT
  "QT_QPA_PLATFORM=offscreen;WINEQT_FORCE_STDERR_LOGGING=1;SDL_AUDIODRIVER=none-at-all;ZARVO_LESSONS=${lessons}")
# A phrase file saved as "ANSI" reads in the system's code page, on a
# Western system and on a Cyrillic one (Wine takes the system's locale
# from LC_ALL). tst_phrases carries the program's manifest, whose UTF-8
# code page hides the system's from CP_ACP, as in zarvo.exe.
zarvo_resources(tst_phrases tst_phrases ${ZARVO_ID}.Tests "Zarvo's phrase-file tests")
set_tests_properties(tst_phrases PROPERTIES ENVIRONMENT
  "QT_QPA_PLATFORM=offscreen;WINEQT_FORCE_STDERR_LOGGING=1;SDL_AUDIODRIVER=dummy;ZARVO_LESSONS=${lessons};LC_ALL=en_US.UTF-8;ZARVO_ANSI_CODE_PAGE=1252")
add_test(NAME tst_phrases_cyrillic COMMAND tst_phrases -platform offscreen display
  WORKING_DIRECTORY ${bin})
set_tests_properties(tst_phrases_cyrillic PROPERTIES ENVIRONMENT
  "QT_QPA_PLATFORM=offscreen;WINEQT_FORCE_STDERR_LOGGING=1;LC_ALL=ru_RU.UTF-8;ZARVO_ANSI_CODE_PAGE=1251"
  TIMEOUT 600)

# zarvo-decks.exe against the Linux zarvo-decks' decks, where the Linux
# build has made them (tools/windows/build names them).
if(ZARVO_LINUX_DECKS)
  add_test(NAME decks_windows COMMAND ${Python3_EXECUTABLE}
    ${CMAKE_SOURCE_DIR}/tests/decks_windows.py ${CMAKE_CROSSCOMPILING_EMULATOR}
    $<TARGET_FILE:zarvo-decks> ${CMAKE_SOURCE_DIR}/lessons ${ZARVO_LINUX_DECKS}
    ${ZARVO_RELEASE_EPOCH})
  set_tests_properties(decks_windows PROPERTIES TIMEOUT 600)
endif()

# The letter preview on Windows' own platform, where GDI draws its text.
add_test(NAME tst_step2_windows_platform COMMAND tst_step2 -platform windows previewBlackOnWhite
  WORKING_DIRECTORY ${bin})
set_tests_properties(tst_step2_windows_platform PROPERTIES ENVIRONMENT
  "WINEQT_FORCE_STDERR_LOGGING=1;SDL_AUDIODRIVER=dummy;ZARVO_LESSONS=${lessons}" TIMEOUT 600)

# Windows' own scaling (125 %, 150 %, 200 %) on the Windows platform, in a
# Wine prefix of its own: the labels and pictures, and the windows' places
# on three small screens (each a private Xvfb of its size).
add_test(NAME scale_windows COMMAND ${Python3_EXECUTABLE}
  ${CMAKE_SOURCE_DIR}/tests/scale_windows.py $<TARGET_FILE:tst_scale> ${lessons}
  $<TARGET_FILE:win_styles>)
# The longest test starts first, so the others run beside it rather than
# after it.
set_tests_properties(scale_windows PROPERTIES TIMEOUT 1500 COST 10000)

# The end-to-end test's reader of the windows' Win32 styles.
add_executable(win_styles ${CMAKE_SOURCE_DIR}/tests/win_styles.cpp)
