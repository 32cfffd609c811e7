# The code's layers, lowest first: which folders each holds and which layers its files may
# include from. The build's targets follow LAYER_*_PATHS, and check_layers.cmake fails the build
# on any project #include outside LAYER_*_USES. An entry is a folder, or under core/ also a file
# stem (core/globals stands for core/globals.h and core/globals.cpp).

set(LAYERS platform core_base game app tests bench)

# Our own layer in place of the engine and the phone platform; knows nothing of the game.
set(LAYER_platform_PATHS platform)
set(LAYER_platform_USES platform)

# Core's base: the helpers and controllers every subsystem uses, which know of no subsystem.
set(LAYER_core_base_PATHS
    core/ease core/transform core/draw core/fx core/audio core/camera
    core/globals core/script core/settings core/pending_kinds)
set(LAYER_core_base_USES platform core_base)

# The game: art, core's top (which orchestrates the subsystems) and the subsystems, which use
# each other by design.
set(LAYER_game_PATHS
    art core/master core/save core/room core/analytics core/game_entry
    actors starsystems ui online screens)
set(LAYER_game_USES platform core_base game)

set(LAYER_app_PATHS app)
set(LAYER_app_USES platform core_base game app)

set(LAYER_tests_PATHS tests)
set(LAYER_tests_USES ${LAYERS})
set(LAYER_bench_PATHS bench)
set(LAYER_bench_USES ${LAYERS})

# The top folders the layers cover: an include path that starts with one of them is ours.
set(LAYER_TOP_DIRS platform core art actors starsystems ui online screens app tests bench)

# The layer that holds a path relative to the source root, or "" for none.
function(layer_of path out_var)
  foreach(layer ${LAYERS})
    foreach(entry ${LAYER_${layer}_PATHS})
      string(LENGTH "${entry}" n)
      string(SUBSTRING "${path}/" 0 ${n} head)
      if(head STREQUAL entry)
        string(SUBSTRING "${path}/" ${n} 1 next)
        if(next STREQUAL "/" OR next STREQUAL ".")
          set(${out_var} ${layer} PARENT_SCOPE)
          return()
        endif()
      endif()
    endforeach()
  endforeach()
  set(${out_var} "" PARENT_SCOPE)
endfunction()

# The .cpp files of a layer, for its target.
function(layer_sources layer out_var)
  set(sources "")
  foreach(entry ${LAYER_${layer}_PATHS})
    file(GLOB_RECURSE in_dir CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${entry}/*.cpp)
    file(GLOB as_file CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${entry}.cpp)
    list(APPEND sources ${in_dir} ${as_file})
  endforeach()
  set(${out_var} ${sources} PARENT_SCOPE)
endfunction()
