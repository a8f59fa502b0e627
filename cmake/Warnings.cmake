# Every target of ours compiles with warnings as errors.
add_library(skarrow_options INTERFACE)
target_compile_options(skarrow_options INTERFACE
  -Wall -Wextra -Wpedantic -Werror
  -Wshadow=local -Wnon-virtual-dtor -Woverloaded-virtual -Wcast-align
  -Wno-missing-field-initializers)
if(SKARROW_SANITIZE)
  target_compile_options(skarrow_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  target_link_options(skarrow_options INTERFACE -fsanitize=address,undefined)
endif()
