# The game's own components: one library per game folder, layered. A library
# may include the headers of the folders it declares and no others: each
# library's include path is a folder of links to its own headers only, so a
# header of an undeclared folder is not found and the build fails.
#
# The graph, bottom first (platform/ is below all of them):
#
#   game_flow          wallet, preference keys, impact sounds, MissionHub
#                      (the one door into the mission controller)
#   player             game_flow
#   world              player game_flow
#   progression        game_flow
#   analytics          game_flow
#   ads                analytics game_flow
#   missions           world player progression ads game_flow
#                      (implements MissionHub; every rule tied to a mission index)
#   screens            progression ads analytics game_flow
#                      (game_flow/screens: boot, loading, menus, daily reward)
#   utilities          (platform only)
#
# A library is an object library, as the engine modules are: executables link
# every object, so components that register themselves from static
# initialisers are always present. Sources are globbed: a new file needs a CMake
# re-run, no edit here.

set(TF_GAME_LIBS "")
set(TF_GAME_INCLUDE_ROOT ${CMAKE_BINARY_DIR}/game_include)

# tf_game_library(<name> DIR <folder> [EXCLUDE <sub-folder>...] [DEPS <game library>...])
function(tf_game_library name)
  cmake_parse_arguments(G "" "DIR" "EXCLUDE;DEPS" ${ARGN})
  file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}
       ${CMAKE_SOURCE_DIR}/${G_DIR}/*.cpp ${CMAKE_SOURCE_DIR}/${G_DIR}/*.h)
  foreach(excluded IN LISTS G_EXCLUDE)
    list(FILTER files EXCLUDE REGEX "^${excluded}/")
  endforeach()
  list(SORT files)

  # The include path: links to this library's headers, at their paths from
  # the repository root ("player/StatusC.h").
  set(include_dir ${TF_GAME_INCLUDE_ROOT}/${name})
  file(REMOVE_RECURSE ${include_dir})
  set(sources "")
  foreach(file IN LISTS files)
    list(APPEND sources ${CMAKE_SOURCE_DIR}/${file})
    if(file MATCHES "\\.h$")
      get_filename_component(parent ${include_dir}/${file} DIRECTORY)
      file(MAKE_DIRECTORY ${parent})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${file} ${include_dir}/${file} SYMBOLIC)
    endif()
  endforeach()

  set(target game_${name})
  set(deps "")
  foreach(dep IN LISTS G_DEPS)
    list(APPEND deps game_${dep})
  endforeach()
  if(sources MATCHES "\\.cpp")
    add_library(${target} OBJECT ${sources})
    target_include_directories(${target} PUBLIC ${include_dir})
    target_link_libraries(${target} PUBLIC ${TF_PLATFORM_LIBS} ${deps})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${include_dir})
    target_link_libraries(${target} INTERFACE ${TF_PLATFORM_LIBS} ${deps})
  endif()
  set(TF_GAME_LIBS ${TF_GAME_LIBS} ${target} PARENT_SCOPE)
endfunction()

tf_game_library(game_flow DIR game_flow EXCLUDE game_flow/screens)
tf_game_library(player DIR player DEPS game_flow)
tf_game_library(world DIR world DEPS player game_flow)
tf_game_library(progression DIR progression DEPS game_flow)
tf_game_library(analytics DIR analytics DEPS game_flow)
tf_game_library(ads DIR ads DEPS analytics game_flow)
tf_game_library(missions DIR missions DEPS world player progression ads game_flow)
tf_game_library(screens DIR game_flow/screens DEPS progression ads analytics game_flow)
tf_game_library(utilities DIR utilities)

# Every game library at once, for the executables, tests and benchmarks.
add_library(game INTERFACE)
target_link_libraries(game INTERFACE ${TF_GAME_LIBS})

# Links every engine module and every game library into an executable.
function(tf_link_all target)
  target_link_libraries(${target} PRIVATE ${TF_PLATFORM_LIBS} ${TF_GAME_LIBS})
endfunction()
