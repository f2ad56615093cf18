# Shared helpers for the targets of the tree.

# morvik_static_library(name DIR dir LIBS ...): every .cpp under dir (recursively).
function(morvik_static_library name)
  cmake_parse_arguments(ARG "" "DIR" "LIBS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
    list(LENGTH srcs n)
    if(n GREATER_EQUAL 8)
      morvik_precompile_std(${name})
    endif()
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_LIBS})
  endif()
endfunction()

# morvik_shared_library(name FILE filename (DIR dir | SOURCES ...) EXPORTS versionscript LIBS ...):
# the library file named exactly `filename`.so, exporting only what the version script lists.
function(morvik_shared_library name)
  cmake_parse_arguments(ARG "" "DIR;FILE;EXPORTS" "LIBS;SOURCES" ${ARGN})
  set(srcs ${ARG_SOURCES})
  if(NOT srcs)
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  endif()
  add_library(${name} SHARED ${srcs})
  set_target_properties(${name} PROPERTIES PREFIX "" OUTPUT_NAME ${ARG_FILE} SUFFIX ".so")
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  target_link_options(${name} PRIVATE -Wl,--version-script=${ARG_EXPORTS} -Wl,--exclude-libs,ALL)
  # In the fuzz tree the sanitizer runtime lives in the programs, not in the library.
  if(NOT MORVIK_FUZZ)
    target_link_options(${name} PRIVATE -Wl,-z,defs)
  endif()
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${ARG_EXPORTS})
endfunction()

# In CI's build type a library of many files precompiles the standard headers that most
# of them include: parsing those is most of what compiling one such file costs.
set(MORVIK_STD_HEADERS string cstdint vector memory string_view algorithm cmath map functional cstddef
  mutex utility cstring charconv cstdio array limits filesystem atomic unordered_map optional)
function(morvik_precompile_std target)
  if(CMAKE_BUILD_TYPE STREQUAL "CI")
    set(headers)
    foreach(h ${MORVIK_STD_HEADERS})
      list(APPEND headers "$<$<COMPILE_LANGUAGE:CXX>:<${h}>>")
    endforeach()
    target_precompile_headers(${target} PRIVATE ${headers})
  endif()
endfunction()
