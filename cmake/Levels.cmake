# Include scopes and one-way levels.
#
# Every library sees only the headers of its own folder and of the libraries it links: its scope is
# a folder build/scopes/<target>/ holding one link to its own folder of src/ (e.g.
# scopes/lastbell_player/player -> src/player), and its include path is that scope plus the scopes
# of what it links. A header of a level above is simply not there, so a wrong-way #include fails to
# compile; the libraries link PRIVATE with no rescanned group, so a wrong-way call fails to link.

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

# lastbell_level(<target> LEVEL <n> BELOW <targets> [LIBS <other libraries>])
# A gameplay library of level n (2..6): every source of src/<name>/, where <target> is
# lastbell_<name>. It links BELOW and LIBS PRIVATE; its headers may include the headers of BELOW
# (carried to users). A BELOW library of a higher level is refused.
function(lastbell_level target)
  cmake_parse_arguments(ARG "" "LEVEL" "BELOW;LIBS" ${ARGN})
  foreach(dep ${ARG_BELOW})
    get_target_property(dep_level ${dep} LASTBELL_LEVEL)
    if(dep_level AND dep_level GREATER ARG_LEVEL)
      message(FATAL_ERROR "${target} (level ${ARG_LEVEL}) links ${dep} of level ${dep_level}")
    endif()
  endforeach()
  string(REGEX REPLACE "^lastbell_" "" dir ${target})
  if(NOT IS_DIRECTORY ${CMAKE_SOURCE_DIR}/src/${dir})
    message(FATAL_ERROR "${target}: no folder src/${dir}")
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp)
  lastbell_scope_link(${target} ${dir})
  set(LASTBELL_GAMEPLAY_LEVELS ${LASTBELL_GAMEPLAY_LEVELS} ${target} PARENT_SCOPE)
  if(sources)
    add_library(${target} STATIC ${sources})
    target_link_libraries(${target} PRIVATE ${ARG_BELOW} ${ARG_LIBS} lastbell_warnings)
  else()
    add_library(${target} INTERFACE)
    target_link_libraries(${target} INTERFACE ${ARG_BELOW} ${ARG_LIBS})
  endif()
  set_target_properties(${target} PROPERTIES LASTBELL_LEVEL ${ARG_LEVEL})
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
