# Helpers shared by every folder's CMakeLists.txt.

function(tolvane_add_subdirectory_if_present dir)
  if(EXISTS "${CMAKE_SOURCE_DIR}/${dir}/CMakeLists.txt")
    add_subdirectory("${dir}")
  endif()
endfunction()

# Adds every CMakeLists.txt one or two levels below ROOT, so each suite or
# benchmark folder owns its own list and nothing central needs editing.
function(tolvane_add_child_lists root)
  file(GLOB lists CONFIGURE_DEPENDS
       "${CMAKE_SOURCE_DIR}/${root}/*/CMakeLists.txt"
       "${CMAKE_SOURCE_DIR}/${root}/*/*/CMakeLists.txt")
  list(SORT lists)
  foreach(list_file IN LISTS lists)
    get_filename_component(dir "${list_file}" DIRECTORY)
    file(RELATIVE_PATH rel "${CMAKE_SOURCE_DIR}" "${dir}")
    add_subdirectory("${dir}" "${CMAKE_BINARY_DIR}/${rel}")
  endforeach()
endfunction()

# A library made of every .cpp below DIR (recursively), minus EXCLUDE regexes.
# The regexes see paths relative to DIR with a leading slash ("/testing/x.cpp"),
# so the folder the checkout sits in can never match them.
function(tolvane_glob_sources out dir)
  cmake_parse_arguments(ARG "" "" "EXCLUDE" ${ARGN})
  file(GLOB_RECURSE rels CONFIGURE_DEPENDS RELATIVE "${dir}" "${dir}/*.cpp")
  list(TRANSFORM rels PREPEND "/")
  foreach(pattern IN LISTS ARG_EXCLUDE)
    list(FILTER rels EXCLUDE REGEX "${pattern}")
  endforeach()
  list(SORT rels)
  list(TRANSFORM rels PREPEND "${dir}")
  set(${out} ${rels} PARENT_SCOPE)
endfunction()

# tolvane_add_test(NAME SOURCES a.cpp b.cpp LIBS lib1 lib2)
# One GoogleTest executable; every test in it becomes a CTest test, labelled with the
# executable's name so that a run can pick whole suites (ctest -L).
function(tolvane_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "TOLVANE_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
                                  LABELS "${name}")
endfunction()

# tolvane_add_bench(NAME SOURCES a.cpp LIBS lib1)
function(tolvane_add_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
endfunction()
