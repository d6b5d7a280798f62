# Shared build helpers.

# Precompiled Qt headers for a target that compiles enough sources to profit from them. Off with
# -DTAVORO_PCH=OFF: objects built without them can be shared by several build trees through ccache.
option(TAVORO_PCH "Precompile the Qt headers" ON)
function(tavoro_precompile target)
  if(NOT TAVORO_PCH)
    return()
  endif()
  target_precompile_headers(${target} PRIVATE
    <QtCore/QtCore>
    <QtGui/QtGui>
    <QtWidgets/QtWidgets>
    <functional> <memory> <optional> <string> <vector>)
endfunction()

# A plugin library beside the program (lib/), registered by the runner through its C entry.
function(tavoro_add_plugin name)
  cmake_parse_arguments(P "STATIC" "" "SOURCES;LIBS" ${ARGN})
  if(P_STATIC)
    add_library(${name} STATIC ${P_SOURCES})
  else()
    add_library(${name} SHARED ${P_SOURCES})
    set_target_properties(${name} PROPERTIES
      LIBRARY_OUTPUT_DIRECTORY ${TAVORO_BUNDLE_LIB_DIR}
      CXX_VISIBILITY_PRESET hidden
      VISIBILITY_INLINES_HIDDEN ON
      BUILD_RPATH "$ORIGIN"
      INSTALL_RPATH "$ORIGIN")
  endif()
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include)
  target_link_libraries(${name} PUBLIC tavoro_engine PRIVATE ${P_LIBS})
endfunction()

# A QtTest executable registered with CTest. ENV entries are NAME=VALUE pairs; the default
# platform is offscreen unless the test asks for the X server (XCB).
function(tavoro_add_test name)
  cmake_parse_arguments(T "XCB" "TIMEOUT" "SOURCES;LIBS;ENV;ARGS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${T_LIBS})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
  set_target_properties(${name} PROPERTIES BUILD_RPATH "${TAVORO_BUNDLE_LIB_DIR};${TAVORO_BUNDLE_DATA_DIR}")
  add_test(NAME ${name} COMMAND ${name} ${T_ARGS})
  set(env ${T_ENV} "TAVORO_BUNDLE_DIR=${TAVORO_BUNDLE_DIR}" "TAVORO_TEST_BIN_DIR=${CMAKE_BINARY_DIR}/tests")
  if(NOT T_XCB)
    list(APPEND env QT_QPA_PLATFORM=offscreen)
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT ${T_TIMEOUT})
endfunction()
