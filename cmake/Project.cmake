# Shared compile settings and the helper every module target uses.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

set(LINEGAME_ROOT ${CMAKE_SOURCE_DIR})

add_library(linegame_options INTERFACE)
target_compile_options(linegame_options INTERFACE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
if(LINEGAME_WERROR)
  target_compile_options(linegame_options INTERFACE -Werror)
endif()
if(LINEGAME_SANITIZE)
  target_compile_options(linegame_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(linegame_options INTERFACE -fsanitize=address,undefined)
  # Every program of this build carries the leak suppressions and the sanitizer options, so tests,
  # the programs they start and programs run by hand all check the same way, leaks included.
  set(suppressions ${CMAKE_SOURCE_DIR}/scripts/lsan-suppressions.txt)
  set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${suppressions})
  file(READ ${suppressions} LINEGAME_LSAN_SUPPRESSIONS)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/SanitizerDefaults.cpp.in ${CMAKE_BINARY_DIR}/SanitizerDefaults.cpp @ONLY)
  target_sources(linegame_options INTERFACE
                 $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:${CMAKE_BINARY_DIR}/SanitizerDefaults.cpp>)
endif()
# The test build links some fifty programs, each of which would otherwise carry its own copy of the
# whole game (several hundred megabytes each with the sanitizers on); as shared objects the game's
# libraries are written once and every program links in seconds.
option(LINEGAME_SHARED_LIBS "Build the project's own libraries as shared objects" OFF)
if(LINEGAME_SHARED_LIBS)
  set(LINEGAME_LIBRARY_TYPE SHARED)
else()
  set(LINEGAME_LIBRARY_TYPE STATIC)
endif()
# mold links the large sanitizer-build test programs about four times faster than ld.
option(LINEGAME_MOLD "Link with mold when it is installed" ON)
if(LINEGAME_MOLD)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=mold LINEGAME_HAVE_MOLD)
  if(LINEGAME_HAVE_MOLD)
    # mold's default child process still holds the output mapped when the parent returns: a test
    # program run for discovery right after its link then fails with "Text file busy".
    string(APPEND CMAKE_EXE_LINKER_FLAGS " -fuse-ld=mold -Wl,--no-fork")
    string(APPEND CMAKE_SHARED_LINKER_FLAGS " -fuse-ld=mold -Wl,--no-fork")
    string(APPEND CMAKE_MODULE_LINKER_FLAGS " -fuse-ld=mold -Wl,--no-fork")
  endif()
endif()
# Asserts stay on in test builds: they guard programming errors.
target_compile_options(linegame_options INTERFACE -UNDEBUG)
target_compile_definitions(linegame_options INTERFACE LINEGAME_SOURCE_DIR="${CMAKE_SOURCE_DIR}")

# linegame_module(NAME SOURCES... [DEPS targets...])
# Makes target engine_NAME (alias engine::NAME). Public headers sit in the module folder and are
# included as "engine/NAME/X.h"; anything under the module's src/ folder is private to it.
function(linegame_module name)
  cmake_parse_arguments(M "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(engine_${name} ${LINEGAME_LIBRARY_TYPE} ${M_SOURCES})
  add_library(engine::${name} ALIAS engine_${name})
  target_include_directories(engine_${name} PUBLIC ${LINEGAME_ROOT} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
  target_link_libraries(engine_${name} PUBLIC linegame_options ${M_DEPS} PRIVATE ${M_PRIVATE_DEPS})
endfunction()

# linegame_test(NAME SOURCES... DEPS targets...)
function(linegame_test name)
  cmake_parse_arguments(T "" "" "SOURCES;DEPS" ${ARGN})
  if(NOT TARGET linegame_test_support)
    add_library(linegame_test_support OBJECT ${LINEGAME_ROOT}/tests/support/OwnDataFolder.cpp)
    target_link_libraries(linegame_test_support PRIVATE linegame_options)
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE linegame_options linegame_test_support GTest::gtest GTest::gmock
                                        GTest::gtest_main ${T_DEPS})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "LINEGAME_ASSETS=${LINEGAME_ROOT}/assets")
endfunction()
