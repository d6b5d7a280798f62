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

# The test program of the current folder's top folder under tests/ (tests/counter/cart adds to
# tavoro_counter_tests, made on first use): every test class of a feature, of the kit or of the
# foundation in one program, compiled in batches of sources, with the shared main of
# tests/support that runs the class named first on its command line (test_registry.h). The
# program lies in build/tests/<top folder>/; its sources include what the other test folders
# share from the top of tests/ ("support/await_task.h", "products/scan/…"). Adds SOURCES and
# LIBS to it and sets <var> to its target name. The program reuses the shared precompiled
# header of tests/CMakeLists.txt unless the folder sets TAVORO_TEST_NO_SHARED_PCH.
function(tavoro_test_program var)
  cmake_parse_arguments(P "" "" "SOURCES;LIBS;WHOLE" ${ARGN})
  file(RELATIVE_PATH area ${CMAKE_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX REPLACE "/.*" "" area "${area}")
  set(program tavoro_${area}_tests)
  if(NOT TARGET ${program})
    add_executable(${program})
    target_link_libraries(${program} PRIVATE tavoro_test_main Qt6::Test)
    target_include_directories(${program} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support ${CMAKE_SOURCE_DIR}/tests)
    # Test code is compiled without optimisation and with line tables only, in about half the
    # time of -O2 -g; a failing test still shows a backtrace with lines.
    target_compile_options(${program} PRIVATE -O0 -g1)
    set_target_properties(${program} PROPERTIES
      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/${area}
      BUILD_RPATH "${TAVORO_BUNDLE_LIB_DIR};${TAVORO_BUNDLE_DATA_DIR}"
      UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16
      # The program loads data/app.so when it starts, so a change inside the app needs no new
      # link of it; a change to what the program compiles against rebuilds its objects anyway.
      LINK_DEPENDS_NO_SHARED ON)
    if(TARGET tavoro_test_pch AND NOT TAVORO_TEST_NO_SHARED_PCH)
      target_precompile_headers(${program} REUSE_FROM tavoro_test_pch)
      # The test files include their own moc output, so the program's moc unit is empty: loading
      # the header there would only cost time.
      set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${program}_autogen/mocs_compilation.cpp
        PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
  endif()
  target_sources(${program} PRIVATE ${P_SOURCES})
  if(P_LIBS)
    target_link_libraries(${program} PRIVATE ${P_LIBS})
  endif()
  # A program with the kit (directly or through a feature) installs its keyboard conventions on
  # its application, as the app does (tests/support/kit_app_setup.cpp).
  foreach(lib ${P_LIBS} ${P_WHOLE})
    get_target_property(kit_setup ${program} TAVORO_KIT_APP_SETUP)
    if(NOT kit_setup AND lib MATCHES "^tavoro_"
       AND NOT lib MATCHES "^tavoro_(foundation|test_support|bus_tree|engine|runner_core|app)$")
      target_sources(${program} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/kit_app_setup.cpp)
      set_target_properties(${program} PROPERTIES TAVORO_KIT_APP_SETUP ON)
    endif()
  endforeach()
  # Libraries taken whole: the test needs what only a static registration of theirs installs
  # (a page's builder, checkout's way in from the counter), which nothing else would pull in.
  foreach(lib ${P_WHOLE})
    target_link_libraries(${program} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
  endforeach()
  set(${var} ${program} PARENT_SCOPE)
endfunction()

# A test class of the area's test program, registered with CTest under its file's name. ENV
# entries are NAME=VALUE pairs; the default platform is offscreen unless the test asks for the X
# server (XCB). LIBS are linked as usual, WHOLE taken whole (see tavoro_test_program).
function(tavoro_add_test name)
  cmake_parse_arguments(T "XCB" "TIMEOUT" "SOURCES;LIBS;WHOLE;ENV;ARGS" ${ARGN})
  tavoro_test_program(program SOURCES ${T_SOURCES} LIBS ${T_LIBS} WHOLE ${T_WHOLE})
  add_test(NAME ${name} COMMAND ${program} ${name} ${T_ARGS})
  set(env ${T_ENV} "TAVORO_BUNDLE_DIR=${TAVORO_BUNDLE_DIR}" "TAVORO_TEST_BIN_DIR=${CMAKE_BINARY_DIR}/tests")
  if(NOT T_XCB)
    list(APPEND env QT_QPA_PLATFORM=offscreen)
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT ${T_TIMEOUT})
endfunction()

# Test code is compiled without optimisation and with line tables only, in about half the time
# of -O2 -g; a failing test still shows a backtrace with lines. For the targets of a folder (the
# test programs get it where they are made).
function(tavoro_quick_test_code dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      target_compile_options(${target} PRIVATE -O0 -g1)
    endif()
  endforeach()
endfunction()

# What every library of the app shares: batches of sources (the Qt, QCoro and JSON headers read
# once per batch; names at namespace scope must therefore be unique within the library) and the
# foundation's precompiled Qt headers.
function(tavoro_app_part target)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
  if(TAVORO_PCH AND NOT target STREQUAL "tavoro_foundation")
    target_precompile_headers(${target} REUSE_FROM tavoro_foundation)
  endif()
endfunction()

# The sources of a folder and its subfolders, but for subfolders with a CMakeLists.txt of their
# own (features of their own).
function(tavoro_folder_sources var dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  file(GLOB_RECURSE nested CONFIGURE_DEPENDS ${dir}/*/CMakeLists.txt)
  foreach(file ${nested})
    get_filename_component(sub ${file} DIRECTORY)
    set(kept)
    foreach(source ${sources})
      string(FIND "${source}" "${sub}/" at)
      if(NOT at EQUAL 0)
        list(APPEND kept ${source})
      endif()
    endforeach()
    set(sources ${kept})
  endforeach()
  set(${var} ${sources} PARENT_SCOPE)
endfunction()

# A feature of the app (client/screens/…): the current folder as the static, position-independent
# library tavoro_<name>, built on the router, the kit and the foundation. DEPENDS names the other
# features it uses (without the tavoro_ prefix), linked privately, so they do not reach its users;
# PUBLIC_DEPENDS those whose types its public headers show, linked publicly; PUBLIC_HEADERS the
# headers of this folder that other features may include. scripts/check-layers holds every include
# across features to all three.
function(tavoro_feature name)
  cmake_parse_arguments(F "" "" "DEPENDS;PUBLIC_DEPENDS;PUBLIC_HEADERS" ${ARGN})
  tavoro_folder_sources(sources ${CMAKE_CURRENT_SOURCE_DIR})
  set(target tavoro_${name})
  add_library(${target} STATIC ${sources})
  target_link_libraries(${target} PUBLIC tavoro_router)
  foreach(dep ${F_DEPENDS})
    target_link_libraries(${target} PRIVATE tavoro_${dep})
  endforeach()
  foreach(dep ${F_PUBLIC_DEPENDS})
    target_link_libraries(${target} PUBLIC tavoro_${dep})
  endforeach()
  tavoro_app_part(${target})
  set_property(GLOBAL APPEND PROPERTY TAVORO_FEATURES ${target})
endfunction()

# The subfolders of a test folder that have a CMakeLists.txt: their tests join the folder's program.
function(tavoro_test_folders)
  file(GLOB lists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(list ${lists})
    get_filename_component(dir ${list} DIRECTORY)
    add_subdirectory(${dir})
  endforeach()
endfunction()

# moc through cmake/moc-without-system-includes for every target below `dir` that runs it; called
# once at the end of the top-level list. -DTAVORO_MOC_SYSTEM_INCLUDES=ON gives moc every folder.
option(TAVORO_MOC_SYSTEM_INCLUDES "Let moc follow the compiler's own include folders" OFF)
function(tavoro_moc_without_system_includes dir)
  if(TAVORO_MOC_SYSTEM_INCLUDES)
    return()
  endif()
  set(_wrapper ${CMAKE_BINARY_DIR}/moc-without-system-includes)
  get_target_property(TAVORO_REAL_MOC Qt6::moc IMPORTED_LOCATION)
  set(_patterns)
  foreach(_dir IN LISTS CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
    list(APPEND _patterns "'-I${_dir}'")
  endforeach()
  list(JOIN _patterns " | " TAVORO_MOC_DROPPED)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/moc-without-system-includes.in ${_wrapper} @ONLY
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
                                  WORLD_EXECUTE)
  get_property(_targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(_target IN LISTS _targets)
    get_target_property(_automoc ${_target} AUTOMOC)
    if(_automoc)
      set_target_properties(${_target} PROPERTIES AUTOMOC_EXECUTABLE ${_wrapper})
    endif()
  endforeach()
  get_property(_subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(_subdir IN LISTS _subdirs)
    tavoro_moc_without_system_includes(${_subdir})
  endforeach()
endfunction()
