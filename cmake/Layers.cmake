# Include roots per layer. A target sees a layer's headers only when it links that
# layer: each layer publishes a root of its own in the build tree, holding a link
# to its folder and nothing else, instead of the project root. So engine/ cannot
# include zidoda/, zidoda/ cannot include the game, and nothing below a host can
# include platform/ headers; tests/layers proves it.
set(POGWUMP_LAYER_ROOTS ${CMAKE_BINARY_DIR}/layer_roots)

# pogwump_layer_root(<target> <folder> [EXCLUDE <entry>...] [SCOPE <scope>]):
# <folder> (relative to the project root, e.g. "engine" or "platform/desktop")
# becomes includable as "<folder>/Name.h" by the target and, with the default
# scope PUBLIC (INTERFACE for an interface library), by everything that links it.
# Excluded entries of the folder (a subfolder of internals) are left out: the root
# then holds a link per remaining entry, collected again when the folder changes.
function(pogwump_layer_root target folder)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "SCOPE" "EXCLUDE")
  if(NOT arg_SCOPE)
    set(arg_SCOPE PUBLIC)
  endif()
  set(root ${POGWUMP_LAYER_ROOTS}/${target})
  if(NOT arg_EXCLUDE)
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  else()
    file(REMOVE_RECURSE ${root}/${folder})
    file(MAKE_DIRECTORY ${root}/${folder})
    file(GLOB entries LIST_DIRECTORIES true CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/${folder}
         ${PROJECT_SOURCE_DIR}/${folder}/*)
    foreach(entry ${entries})
      if(NOT entry IN_LIST arg_EXCLUDE)
        file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder}/${entry} ${root}/${folder}/${entry} SYMBOLIC)
      endif()
    endforeach()
  endif()
  target_include_directories(${target} ${arg_SCOPE} ${root})
endfunction()
