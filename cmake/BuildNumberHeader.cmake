# pogwump_build_number_header(<target> <header>): <target> gets the generated
# header <header> defining POGWUMP_BUILD_NUMBER (cmake/BuildNumber.cmake), refreshed
# at every build and rewritten only when the number changes.
function(pogwump_build_number_header target header)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/generated/${header})
  add_custom_target(${target}_build_number
    COMMAND ${CMAKE_COMMAND} -DNUMBER=${POGWUMP_BUILD_NUMBER} -DSOURCE=${PROJECT_SOURCE_DIR}
            -DOUT=${out} -P ${PROJECT_SOURCE_DIR}/cmake/BuildNumber.cmake
    BYPRODUCTS ${out}
    VERBATIM)
  add_dependencies(${target} ${target}_build_number)
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/generated)
endfunction()
