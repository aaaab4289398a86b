# The game's folders include one another in one direction only: a file may
# include headers of its own folder and of folders of a lower rank, never of its
# own rank or above. SOURCE_DIR is the game's include root (source/). The ranks,
# from the bottom (docs/architecture.md draws them):
cmake_minimum_required(VERSION 3.25)
set(game_folder_ranks
  core=0 globals=0
  sound=1 save=1 achievements=1
  ads=2 online=2
  play=3 popups=3
  items=4
  boss=5
  scenes=6
  app=7)

foreach(entry ${game_folder_ranks})
  string(REPLACE "=" ";" pair "${entry}")
  list(GET pair 0 folder)
  list(GET pair 1 rank)
  set(rank_of_${folder} ${rank})
  list(APPEND known_folders ${folder})
endforeach()

file(GLOB folders LIST_DIRECTORIES true RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*)
set(faults "")
foreach(folder ${folders})
  if(NOT IS_DIRECTORY ${SOURCE_DIR}/${folder})
    continue()
  endif()
  if(NOT folder IN_LIST known_folders)
    string(APPEND faults "\n  ${folder}/ has no rank in the table")
    continue()
  endif()
  file(GLOB files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  foreach(file ${files})
    file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "^#include \"[a-z]+/")
    foreach(line ${includes})
      string(REGEX REPLACE "^#include \"([a-z]+)/([^\"]+)\".*" "\\1;\\2" target "${line}")
      list(GET target 0 other)
      list(GET target 1 header)
      if(other STREQUAL folder OR NOT other IN_LIST known_folders)
        continue()  # its own folder, or a layer below the game (engine/, zidoda/)
      endif()
      if(NOT rank_of_${other} LESS rank_of_${folder})
        string(APPEND faults "\n  ${file} includes ${other}/${header} (${folder} is rank ${rank_of_${folder}}, "
                             "${other} rank ${rank_of_${other}})")
      endif()
    endforeach()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "Game folders include upwards or sideways:${faults}")
endif()
message(STATUS "Every game folder includes only its own and lower folders")
