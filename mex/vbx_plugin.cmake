# How a plug-in is built, for the main build (mex/CMakeLists.txt) and the
# fuzz targets' own project (fuzz/CMakeLists.txt). The sources come from
# plugin_sources.txt, which make_vbx.m reads as well. The target `ftransform`
# must exist.

# An edit of the list configures the build again.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${CMAKE_CURRENT_LIST_DIR}/plugin_sources.txt)

# The sources of the plug-in `name` (vbx_direct, vbx_filter) as full paths.
function(vbx_plugin_sources name out)
  set(list_file ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/plugin_sources.txt)
  file(STRINGS ${list_file} lines REGEX "^${name}:")
  list(LENGTH lines found)
  if(NOT found EQUAL 1)
    message(FATAL_ERROR "${list_file} must list the plug-in ${name} once.")
  endif()
  string(REGEX REPLACE "^${name}:" "" files "${lines}")
  separate_arguments(files UNIX_COMMAND "${files}")
  list(TRANSFORM files PREPEND ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/)
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# The gateway, for the tests to link: every plug-in source but the
# plug-ins' own mexFunction files (the first of each list).
function(vbx_gateway_sources out)
  set(gateway)
  foreach(name vbx_direct vbx_filter)
    vbx_plugin_sources(${name} files)
    list(REMOVE_AT files 0)
    list(APPEND gateway ${files})
  endforeach()
  list(REMOVE_DUPLICATES gateway)
  set(${out} ${gateway} PARENT_SCOPE)
endfunction()

# The plug-in `name` as a host loads it, into `output_dir`: a module with
# the F-transform library linked in statically that exports mexFunction and
# nothing else. The host's headers and library the caller adds.
function(vbx_add_plugin target name output_dir)
  vbx_plugin_sources(${name} sources)
  set(exports ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/exports.map)
  add_library(${target} MODULE ${sources})
  target_link_libraries(${target} PRIVATE ftransform)
  set_target_properties(${target} PROPERTIES
    PREFIX ""
    OUTPUT_NAME ${name}
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    LIBRARY_OUTPUT_DIRECTORY ${output_dir}
    LINK_DEPENDS ${exports})
  target_link_options(${target} PRIVATE -Wl,--version-script=${exports})
endfunction()
