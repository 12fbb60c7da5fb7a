# The game's own components, one folder a subsystem, in one library.
set(TF_GAME_DIRS game_flow missions player world progression ads analytics utilities)
set(game_sources "")
foreach(dir IN LISTS TF_GAME_DIRS)
  file(GLOB_RECURSE dir_sources CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.h)
  list(APPEND game_sources ${dir_sources})
endforeach()

if(game_sources)
  add_library(game OBJECT ${game_sources})
  target_include_directories(game PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(game PUBLIC ${TF_PLATFORM_LIBS})
  set(TF_GAME_LIB game)
else()
  # No game components yet: an empty interface keeps the link lines uniform.
  add_library(game INTERFACE)
  target_include_directories(game INTERFACE ${CMAKE_SOURCE_DIR})
  set(TF_GAME_LIB "")
endif()

# Links every engine module and the game into an executable.
function(tf_link_all target)
  target_link_libraries(${target} PRIVATE ${TF_PLATFORM_LIBS} game)
endfunction()
