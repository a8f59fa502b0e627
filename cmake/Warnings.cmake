# Warnings for every target of ours. The project's presets and CI turn them into errors
# (SKARROW_WERROR); a plain configure leaves them as warnings, so a user's build with another
# compiler or optimisation level still gives a working program.
option(SKARROW_WERROR "Treat compiler warnings as errors" OFF)

add_library(skarrow_options INTERFACE)
target_compile_options(skarrow_options INTERFACE
  -Wall -Wextra -Wpedantic
  -Wnon-virtual-dtor -Woverloaded-virtual -Wcast-align
  -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(skarrow_options INTERFACE -Wshadow=local)
endif()
if(SKARROW_WERROR)
  target_compile_options(skarrow_options INTERFACE -Werror)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12)
    # At -O3, g++ 12 reports overlapping copies inside std::string concatenation that cannot
    # happen; it stays a warning so an optimised build is not refused for it.
    target_compile_options(skarrow_options INTERFACE -Wno-error=restrict)
  endif()
endif()

if(SKARROW_SANITIZE)
  # g++ leaves float-cast-overflow out of "undefined"; an out-of-range float-to-int conversion of
  # outside data is exactly the fault we want these runs to catch.
  set(_sanitizers address,undefined,float-cast-overflow)
  # GCC's flow analysis under the sanitizers reports uninitialised reads inside the standard
  # library (std::regex, std::function) that are not there; the normal build keeps the warning.
  target_compile_options(skarrow_options INTERFACE -fsanitize=${_sanitizers} -fno-omit-frame-pointer
    -fno-sanitize-recover=all -Wno-maybe-uninitialized)
  target_link_options(skarrow_options INTERFACE -fsanitize=${_sanitizers})
endif()

if(SKARROW_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "SKARROW_FUZZ needs clang (configure with the fuzz preset)")
  endif()
  # Everything is instrumented for coverage; only the fuzz programs link libFuzzer's main.
  # clang 14's function sanitizer trips over the coroutine frames of routines, so it stays off.
  set(_fuzz_sanitizers address,undefined,float-cast-overflow)
  target_compile_options(skarrow_options INTERFACE -fsanitize=fuzzer-no-link,${_fuzz_sanitizers}
    -fno-sanitize=function -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(skarrow_options INTERFACE -fsanitize=${_fuzz_sanitizers})
endif()
