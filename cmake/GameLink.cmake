# How the game program is linked: fp_game_link(<target>).
#   Every function and object of ours is compiled into a section of its own, so the link keeps
#   only what the program reaches (-Wl,--gc-sections).
#   libstdc++ and libgcc are linked in: the game is the only user of libstdc++ in its process,
#   and the shared library is mapped whole (about 1.7 MB resident at the first frame) where the
#   program uses a few hundred KB of it. Not with the sanitizers, whose runtime must see every
#   operator new and delete.
#   Code that runs once or is light (building scenes and panels, the ad, analytics and
#   promotion code, settings, the command line, the menus, the level's logic, the engine's
#   objects and tweens, the drawings that describe each picture) is optimised for size in
#   Release: -Os makes it about half as big, and nearly all of the program's code is resident
#   (the kernel maps it around every page touched). What does the heavy lifting keeps -O3: the
#   rasterizer (art/vector), the renderer and the rest of the SDL backend, sound synthesis.
#   Nothing is built with fast-math: the game plays and draws the same.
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
    fp_core fp_device fp_level fp_engine fp_tween fp_ui fp_assets fp_physics2d)
function(fp_optimize_cold_code_for_size)
  foreach(t ${FP_SIZE_OPTIMIZED_LIBS})
    if(TARGET ${t})
      target_compile_options(${t} PRIVATE $<$<CONFIG:Release>:-Os>)
    endif()
  endforeach()
  # The drawings only describe their pictures; the rasterizer beside them in fp_art stays -O3.
  file(GLOB drawings ${PROJECT_SOURCE_DIR}/src/art/items/*.cpp)
  set_source_files_properties(${drawings} DIRECTORY ${PROJECT_SOURCE_DIR}/src/art PROPERTIES COMPILE_OPTIONS
                              "$<$<CONFIG:Release>:-Os>")
endfunction()
