# How the game program is linked: fp_game_link(<target>).
#   Every function and object of ours is compiled into a section of its own, so the link keeps
#   only what the program reaches (-Wl,--gc-sections).
#   libstdc++ and libgcc are linked in: the game is the only user of libstdc++ in its process,
#   and the shared library is mapped whole (about 1.7 MB resident at the first frame) where the
#   program uses a few hundred KB of it. Not with the sanitizers, whose runtime must see every
#   operator new and delete.
option(FP_STATIC_LIBSTDCXX "Link libstdc++ and libgcc into the game program" ON)

if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  add_compile_options(-ffunction-sections -fdata-sections)
endif()

function(fp_game_link target)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    return()
  endif()
  target_link_options(${target} PRIVATE -Wl,--gc-sections)
  if(FP_STATIC_LIBSTDCXX AND NOT FP_SANITIZE AND NOT FP_FUZZ)
    target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc)
  endif()
endfunction()
