# Builds TARGET in BUILD_DIR and passes only when the build fails because HEADER
# cannot be found.
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${TARGET}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(result EQUAL 0)
  message(FATAL_ERROR "${TARGET} compiled: ${HEADER} is visible where it must not be")
endif()
# GCC and clang word it differently.
string(FIND "${output}" "${HEADER}: No such file or directory" at)
if(at EQUAL -1)
  string(FIND "${output}" "'${HEADER}' file not found" at)
endif()
if(at EQUAL -1)
  message(FATAL_ERROR "${TARGET} failed, but not on ${HEADER}:\n${output}")
endif()
message(STATUS "${TARGET}: ${HEADER} is out of reach, as it should be")
