# Include roots per layer. A target sees a layer's headers only when it links that
# layer: each layer publishes a root of its own in the build tree, holding a link
# to its folder and nothing else, instead of the project root. So engine/ cannot
# include zidoda/, zidoda/ cannot include the game, and nothing below a host can
# include platform/ headers; tests/layers proves it.
set(POGWUMP_LAYER_ROOTS ${CMAKE_BINARY_DIR}/layer_roots)

# pogwump_layer_root(<target> <folder>): <folder> (relative to the project root,
# e.g. "engine" or "platform/desktop") becomes includable as "<folder>/Name.h" by
# the target and by everything that links it.
function(pogwump_layer_root target folder)
  set(root ${POGWUMP_LAYER_ROOTS}/${target})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${root})
endfunction()
