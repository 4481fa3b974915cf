# FP_FUZZ: a clang build instrumented for libFuzzer, with the address and undefined-behaviour
# sanitizers, that builds the targets under fuzz/ (scripts/fuzz.sh drives it).
option(FP_FUZZ "Build the libFuzzer targets (clang only)" OFF)
if(FP_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "FP_FUZZ needs clang (CXX=clang++-14)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
