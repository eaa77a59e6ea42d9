# ww_library(NAME DIR DEPS...): one static library per folder, built from every .cpp in it
# (subfolders included). Its include root is the repository root, so code includes
# "engine/core/Object.h"; it links only the targets named, so a wrong-way .cpp dependency fails
# to link (scripts/check-includes holds the include order itself). A folder without a .cpp yet
# has no target; the target appears with the folder's first source.
function(ww_library name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC ww_options ${ARGN})
endfunction()

# ww_group(NAME PARTS...): one interface target for a layer's libraries that exist so far.
function(ww_group name)
  add_library(${name} INTERFACE)
  foreach(part ${ARGN})
    if(TARGET ${part})
      target_link_libraries(${name} INTERFACE ${part})
    endif()
  endforeach()
endfunction()

# ww_test(NAME DIR DEPS...): one GoogleTest program per test folder.
function(ww_test name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT sources)
    return()
  endif()
  # Every program starts each test in directories of its own, from a new process's state for the
  # layers it links (tests/support/ProcessState.cpp).
  set(layer 0)
  foreach(dep ${ARGN})
    if(dep MATCHES "^(app|game)$")
      set(rank 6)
    elseif(dep MATCHES "^services")
      set(rank 5)
    elseif(dep MATCHES "^platform")
      set(rank 4)
    elseif(dep STREQUAL "engine")
      set(rank 3)
    elseif(dep MATCHES "^engine_(storage|render|audio|physics|ui)$")
      set(rank 2)
    elseif(dep MATCHES "^engine_")
      set(rank 1)
    else()
      set(rank 0)
    endif()
    if(rank GREATER layer)
      set(layer ${rank})
    endif()
  endforeach()
  add_executable(${name} ${sources} "${CMAKE_SOURCE_DIR}/tests/support/ProcessState.cpp")
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE WW_ASSET_DIR="${WW_ASSET_DIR}"
                                             WW_FIXTURE_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures"
                                             WW_TEST_LAYER=${layer})
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()
