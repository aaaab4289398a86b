# Warnings belong to the project's own targets, not to the whole directory tree, so
# a target imported or built from outside code keeps its own flags. They are added
# after every target exists, so a new folder gets them without asking.
set(POGWUMP_WARNING_FLAGS -Wall -Wextra)
if(POGWUMP_WERROR)
  list(APPEND POGWUMP_WARNING_FLAGS -Werror)
endif()

function(pogwump_add_warnings dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      target_compile_options(${target} PRIVATE ${POGWUMP_WARNING_FLAGS})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir ${subdirs})
    pogwump_add_warnings(${subdir})
  endforeach()
endfunction()
