# Run as a script at every build: writes OUT, a header defining POGWUMP_BUILD_NUMBER
# as a decimal text. NUMBER when given (the build setting), else the number of
# commits in SOURCE's history, so it grows with each commit; 1 outside git.
# The header is rewritten only when the number changes.
if(NUMBER STREQUAL "")
  execute_process(COMMAND git -C "${SOURCE}" rev-list --count HEAD
                  OUTPUT_VARIABLE NUMBER OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE status ERROR_QUIET)
  if(NOT status EQUAL 0 OR NOT NUMBER MATCHES "^[0-9]+$")
    set(NUMBER 1)
  endif()
endif()
if(NOT NUMBER MATCHES "^[0-9]+$")
  message(FATAL_ERROR "POGWUMP_BUILD_NUMBER must be a decimal number, got '${NUMBER}'")
endif()
file(WRITE "${OUT}.new" "#pragma once\n// Written at build time by cmake/BuildNumber.cmake.\n#define POGWUMP_BUILD_NUMBER \"${NUMBER}\"\n")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different "${OUT}.new" "${OUT}")
file(REMOVE "${OUT}.new")
