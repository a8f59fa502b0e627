# Every target of ours compiles with warnings as errors.
add_library(skarrow_options INTERFACE)
target_compile_options(skarrow_options INTERFACE
  -Wall -Wextra -Wpedantic -Werror
  -Wshadow=local -Wnon-virtual-dtor -Woverloaded-virtual -Wcast-align
  -Wno-missing-field-initializers)
if(SKARROW_SANITIZE)
  # GCC's flow analysis under the sanitizers reports uninitialised reads inside the standard
  # library (std::regex, std::function) that are not there; the normal build keeps the warning.
  target_compile_options(skarrow_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all
    -Wno-maybe-uninitialized)
  target_link_options(skarrow_options INTERFACE -fsanitize=address,undefined)
endif()
