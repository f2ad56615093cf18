# The proxy that the formatting and packaging libraries link; it holds no registry.
add_library(fontslib STATIC fontslib.cpp)
set_target_properties(fontslib PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_include_directories(fontslib PUBLIC ${PROJECT_SOURCE_DIR})
# Callers use the fonts it hands out, so the font interface comes along.
target_link_libraries(fontslib PUBLIC fntfonts commons)

# LibMorvikFnt.so: the registry and its C interface; only the listed exports are seen.
add_library(LibMorvikFnt SHARED libmain.cpp fontsettings.cpp ripfiles.cpp)
set_target_properties(LibMorvikFnt PROPERTIES PREFIX "" OUTPUT_NAME LibMorvikFnt SUFFIX ".so")
target_include_directories(LibMorvikFnt PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(LibMorvikFnt PRIVATE fntfonts commons)
target_link_options(LibMorvikFnt PRIVATE
  -Wl,--version-script=${CMAKE_CURRENT_SOURCE_DIR}/LibMorvikFnt.map -Wl,--exclude-libs,ALL)
# In the fuzz tree the sanitizer runtime lives in the programs, not in the library.
if(NOT MORVIK_FUZZ)
  target_link_options(LibMorvikFnt PRIVATE -Wl,-z,defs)
endif()
set_property(TARGET LibMorvikFnt APPEND PROPERTY LINK_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/LibMorvikFnt.map)
