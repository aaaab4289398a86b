# A static library from the given sources; while a layer has no sources yet it is
# built from one empty file so that everything linking it still configures.
function(pogwump_static_library name)
  set(sources ${ARGN})
  if(NOT sources)
    set(placeholder ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${placeholder} "")
    set(sources ${placeholder})
  endif()
  add_library(${name} STATIC ${sources})
endfunction()
