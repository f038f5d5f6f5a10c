# The Qt-free core as Windows programs: cross-compiled with MinGW-w64 and tested under
# Wine by scripts/test-windows.sh, through the top CMakeLists.txt:
#
#   cmake -S . -B build-windows -DNUCLEO_WINDOWS=ON -DWINE=/usr/lib/wine/wine64
#         -DCMAKE_TOOLCHAIN_FILE=windows/mingw-w64-x86_64.cmake
#
# The whole program (Qt, database drivers) is built on a Windows machine from
# CMakePresets.json instead.

# The Qt-free libraries and programs, in dependency order, and the test folders. A
# test program is built here when every library it links is built here: adding a
# library to NUCLEO brings its tests along. A test folder that needs more (the
# command line, a database) keeps that part under `if(TARGET ...)`.
set(NUCLEO
  src/util
  src/leiaute
  src/efd
  src/conferencia
  src/app/amostra
)
set(NUCLEO_TESTES
  tests/unit
  tests/leiaute
  tests/conferencia
)

# This build is there to run the tests: quick to compile (and -O3 brings GCC 12's
# false -Wrestrict alarms on std::string).
set(CMAKE_CXX_FLAGS_RELEASE "-O1 -DNDEBUG")

# The test programs run under Wine: ctest puts it in front of every Windows program.
set(WINE "" CACHE FILEPATH "Wine's wine64, to run the tests")
if(WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${WINE}")
endif()

foreach(pasta IN LISTS NUCLEO)
  add_subdirectory(${pasta})
endforeach()

# GoogleTest from Debian's sources (package googletest), built with the same compiler.
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# What every test program shares (tests/common), with the Windows form of the test folder.
add_library(teste_comum STATIC ${CMAKE_SOURCE_DIR}/tests/common/ConfereArquivoEFD.cpp)
target_include_directories(teste_comum PUBLIC ${CMAKE_SOURCE_DIR}/tests)
target_compile_definitions(teste_comum PUBLIC TEST_TMP_DIR="Z:${CMAKE_BINARY_DIR}/test-tmp")
target_link_libraries(teste_comum PUBLIC efd_util GTest::gtest)

# One CTest test per program: each Wine start costs time.
function(efd_test)
  cmake_parse_arguments(T "" "NAME;LABEL" "SOURCES;LIBS" ${ARGN})
  foreach(lib IN LISTS T_LIBS)
    if(NOT TARGET ${lib})
      return()
    endif()
  endforeach()
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} teste_comum GTest::gtest_main)
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  set_tests_properties(${T_NAME} PROPERTIES LABELS ${T_LABEL} TIMEOUT 600)
endfunction()

foreach(pasta IN LISTS NUCLEO_TESTES)
  add_subdirectory(${pasta})
endforeach()
