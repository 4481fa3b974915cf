# How the game program is linked: fp_game_link(<target>).
#   Every function and object of ours is compiled into a section of its own, so the link keeps
#   only what the program reaches (-Wl,--gc-sections).
#   libstdc++ and libgcc are linked in: the game is the only user of libstdc++ in its process,
#   and the shared library is mapped whole (about 1.7 MB resident at the first frame) where the
#   program uses a few hundred KB of it. Not with the sanitizers, whose runtime must see every
#   operator new and delete.
#   Code that runs once or now and then (building scenes and panels, the ad, analytics and
#   promotion code, settings, the command line, the menus, the level's logic) is optimised for
#   size in Release: -Os makes it about half as big, and the program's pages are mapped as they
#   are reached. What draws and plays every frame (the rasterizer, the renderer, the engine,
#   tweens, sound) keeps -O3. Nothing is built with fast-math: the game plays and draws the same.
#   fp_optimize_cold_code_for_size() after the libraries are defined.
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

set(FP_SIZE_OPTIMIZED_LIBS fp_scenes fp_app fp_sdk fp_ads fp_net fp_prefs fp_promo fp_menu fp_flow fp_result
    fp_core fp_device fp_level)
function(fp_optimize_cold_code_for_size)
  foreach(t ${FP_SIZE_OPTIMIZED_LIBS})
    if(TARGET ${t})
      target_compile_options(${t} PRIVATE $<$<CONFIG:Release>:-Os>)
    endif()
  endforeach()
endfunction()
