# Include scopes and one-way levels.
#
# Every library sees only the headers of its own level and of the levels it links: its scope is a
# folder of links under build/scopes/<target>/ mirroring src/ (e.g. scopes/lastbell_player/player/
# PlayerController.h), and its include path is that folder plus the scopes of what it links. A
# header of a level above is simply not there, so a wrong-way #include fails to compile; the
# libraries link PRIVATE with no rescanned group, so a wrong-way call fails to link.

set(LASTBELL_SCOPES_DIR ${CMAKE_BINARY_DIR}/scopes)

# Links `path` (relative to src/, a file or a whole folder) into the scope of `target`.
function(lastbell_scope_link target path)
  set(link ${LASTBELL_SCOPES_DIR}/${target}/${path})
  get_filename_component(parent ${link} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(NOT EXISTS ${link} AND NOT IS_SYMLINK ${link})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${path} ${link} SYMBOLIC)
  endif()
endfunction()

# Sets the include path of `target`: its own scope and the scopes carried by `below`.
function(lastbell_scope_includes target)
  set(scopes ${LASTBELL_SCOPES_DIR}/${target})
  foreach(dep ${ARGN})
    if(TARGET ${dep})
      get_target_property(carried ${dep} LASTBELL_SCOPES)
      if(carried)
        list(APPEND scopes ${carried})
      endif()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES scopes)
  set_target_properties(${target} PROPERTIES LASTBELL_SCOPES "${scopes}")
  get_target_property(kind ${target} TYPE)
  if(kind STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${scopes})
  else()
    target_include_directories(${target} PUBLIC ${scopes})
  endif()
endfunction()

# lastbell_level(<target> FILES <stems relative to src/> BELOW <targets> [LIBS <other libraries>])
# A stem names a header and/or source without extension (player/PlayerController). The target
# links BELOW and LIBS PRIVATE; its headers may include the headers of BELOW (carried to users).
function(lastbell_level target)
  cmake_parse_arguments(ARG "" "" "FILES;BELOW;LIBS" ${ARGN})
  set(sources "")
  foreach(stem ${ARG_FILES})
    set(found FALSE)
    foreach(ext h cpp)
      if(EXISTS ${CMAKE_SOURCE_DIR}/src/${stem}.${ext})
        set(found TRUE)
        if(ext STREQUAL "h")
          lastbell_scope_link(${target} ${stem}.h)
        else()
          list(APPEND sources ${CMAKE_SOURCE_DIR}/src/${stem}.cpp)
        endif()
      endif()
    endforeach()
    if(NOT found)
      message(FATAL_ERROR "${target}: no src/${stem}.h or src/${stem}.cpp")
    endif()
  endforeach()
  file(MAKE_DIRECTORY ${LASTBELL_SCOPES_DIR}/${target})
  set(LASTBELL_LEVEL_STEMS ${LASTBELL_LEVEL_STEMS} ${ARG_FILES} PARENT_SCOPE)
  set(LASTBELL_GAMEPLAY_LEVELS ${LASTBELL_GAMEPLAY_LEVELS} ${target} PARENT_SCOPE)
  if(sources)
    add_library(${target} STATIC ${sources})
    target_link_libraries(${target} PRIVATE ${ARG_BELOW} ${ARG_LIBS} lastbell_warnings)
  else()
    add_library(${target} INTERFACE)
    target_link_libraries(${target} INTERFACE ${ARG_BELOW} ${ARG_LIBS})
  endif()
  lastbell_scope_includes(${target} ${ARG_BELOW})
endfunction()

# A library built from every source of one folder (frontend, content), whose scope is that whole
# folder.
function(lastbell_folder_library name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp)
  lastbell_scope_link(${name} ${dir})
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC ${ARGN})
  target_link_libraries(${name} PRIVATE lastbell_warnings)
  lastbell_scope_includes(${name} ${ARGN})
endfunction()

# One engine service (platform/<service>). The engine layer shares one scope, src/platform: its
# services depend on each other one way by linking, and nothing above the engine is visible to it.
function(lastbell_engine_library name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp)
  lastbell_scope_link(lastbell_engine platform)
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC ${ARGN})
  target_link_libraries(${name} PRIVATE lastbell_warnings)
  target_include_directories(${name} PUBLIC ${LASTBELL_SCOPES_DIR}/lastbell_engine)
  set_target_properties(${name} PROPERTIES LASTBELL_SCOPES ${LASTBELL_SCOPES_DIR}/lastbell_engine)
endfunction()
