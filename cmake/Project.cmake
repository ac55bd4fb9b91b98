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
endif()
# Asserts stay on in test builds: they guard programming errors.
target_compile_options(linegame_options INTERFACE -UNDEBUG)
target_compile_definitions(linegame_options INTERFACE LINEGAME_SOURCE_DIR="${CMAKE_SOURCE_DIR}")

# linegame_module(NAME SOURCES... [DEPS targets...])
# Makes target engine_NAME (alias engine::NAME). Public headers sit in the module folder and are
# included as "engine/NAME/X.h"; anything under the module's src/ folder is private to it.
function(linegame_module name)
  cmake_parse_arguments(M "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(engine_${name} STATIC ${M_SOURCES})
  add_library(engine::${name} ALIAS engine_${name})
  target_include_directories(engine_${name} PUBLIC ${LINEGAME_ROOT} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
  target_link_libraries(engine_${name} PUBLIC linegame_options ${M_DEPS} PRIVATE ${M_PRIVATE_DEPS})
endfunction()

# linegame_test(NAME SOURCES... DEPS targets...)
function(linegame_test name)
  cmake_parse_arguments(T "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE linegame_options GTest::gtest GTest::gmock GTest::gtest_main ${T_DEPS})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "LINEGAME_ASSETS=${LINEGAME_ROOT}/assets")
endfunction()
